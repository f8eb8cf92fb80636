#pragma once

#include "platform/dom/Dom.h"
#include "platform/forms/Application.h"
#include "platform/forms/Geometry.h"

#include <string>

#include <vector>

namespace domforms {

// The interface's application object on a page. Its main loop is the page's
// own, so run() returns at once. The quit message ends every modal run, stops
// the timers and the music, and leaves the end screen, from which the pupil
// can start again.
class Application : public forms::Application {
public:
    Application();
    static Application& instance();

    void setMainForm(forms::Form* form) override { mainForm_ = form; }
    forms::Form* mainForm() const override { return mainForm_; }
    void terminate() override;
    bool terminated() const override { return terminated_; }
    void run() override {}
    void setHintColor(const forms::Color& color) override;
    void setHintPause(int milliseconds) override { hintPause_ = milliseconds; }

    void beginModal(forms::Form* form) { modal_.push_back(form); }
    void endModal(forms::Form* form) { std::erase(modal_, form); }
    // The teal page that stays once the program has ended.
    static void showEndScreen();

private:
    void quit();
    void showHints();

    forms::Form* mainForm_ = nullptr;
    bool terminated_ = false;
    bool quitPosted_ = false;
    std::vector<forms::Form*> modal_;
    int hintPause_ = 500;
    std::string hintText_;
    forms::Point hintAt_;
    val hint_ = val::undefined();
    int hintTimer_ = 0;
    val showHint_ = val::undefined();
};

}  // namespace domforms
