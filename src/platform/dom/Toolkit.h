#pragma once

#include "platform/dom/Application.h"
#include "platform/dom/Screen.h"
#include "platform/forms/Toolkit.h"

namespace domforms {

// The page's DOM as a backend of the forms interface.
class Toolkit : public forms::Toolkit {
public:
    Toolkit();
    ~Toolkit() override;
    static Toolkit& instance();

    Application& application() override { return app_; }
    Screen& screen() override { return screen_; }
    std::unique_ptr<forms::FormPeer> createFormPeer(forms::Form& form) override;
    std::unique_ptr<forms::TimerClock> createClock(std::function<void()> tick) override;
    std::unique_ptr<forms::MediaPlayer> createMediaPlayer() override;
    // The error box: a modal message over the page; `then` runs once it is closed.
    void showError(const std::string& message) override;
    void showError(const std::string& message, std::function<void()> then);
    // Runs once no error box is open: at once, or when the last one closes.
    void whenErrorsClosed(std::function<void()> then);
    // The error box alone, which needs no toolkit: the page shows it for a
    // fault it finds before the program has made one.
    static void showErrorBox(const std::string& message, std::function<void()> closed);

private:
    int openBoxes_ = 0;
    std::function<void()> afterBoxes_;
    Application app_;
    Screen screen_;
};

}  // namespace domforms
