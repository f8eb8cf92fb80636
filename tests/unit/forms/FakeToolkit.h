#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MediaPlayer.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolkit.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A backend with no event loop of its own, as a browser page is: a modal run
// returns at once, and the test plays the platform, firing clocks by hand.
class FakeClock : public forms::TimerClock {
public:
    explicit FakeClock(std::function<void()> tick) : tick(std::move(tick)) {}
    void start(int milliseconds) override { interval = milliseconds, starts++; }
    void stop() override { interval = 0; }
    bool running() const override { return interval > 0; }
    std::function<void()> tick;
    int interval = 0;
    int starts = 0;
};

class FakePeer : public forms::FormPeer {
public:
    explicit FakePeer(forms::Form& form) : form(form) {}
    void setName(const std::string& name) override { formName = name; }
    void setBorder(Border) override {}
    void setCaption(const std::string&) override {}
    void setIcon(const std::string&) override {}
    void setColor(const forms::Color&) override {}
    void setFont(const forms::Font&) override {}
    void describe(forms::Role, const std::string&) override {}
    void setBounds(const forms::Rect&) override {}
    void resize(forms::Size) override {}
    forms::Rect bounds() const override { return {}; }
    forms::Container& makeClientScroll() override { throw std::logic_error("no controls here"); }
    void setClientExtent(forms::Size) override {}
    void show() override { shown = true, shows++; }
    void hide() override { shown = false; }
    bool visible() const override { return shown; }
    void close() override
    {
        if (form.closeRequested())
            shown = false;
    }
    void paintNow() override {}
    void afterNextPaint(std::function<void()> then) override { afterPaint.push_back(std::move(then)); }
    void coverScreen() override {}
    void keepOuterRect(const forms::Rect&, forms::Size) override {}
    void runModal(forms::Form* owner, std::function<void()> ended) override
    {
        modalOwner = owner;
        show();
        whenEnded = std::move(ended);
    }
    void endModal() override
    {
        hide();
        // A backend may tell of the end only after it has taken the window off
        // the screen: the test then ends the run itself, later.
        if (endLate) {
            lateEnds.push_back(std::move(whenEnded));
            return;
        }
        if (auto ended = std::move(whenEnded))
            ended();
    }
    void setTabOrder(const std::vector<forms::Control*>&) override {}
    void addAnnouncer() override {}
    void announce(const std::string&) override {}
    forms::Canvas& canvas() override { throw std::logic_error("no canvas here"); }
    forms::Label& addLabel(forms::Control*) override { throw std::logic_error("no controls here"); }
    forms::Shape& addShape(forms::Control*, const forms::Shape::Style&) override { throw std::logic_error("no controls here"); }
    forms::SpeedButton& addSpeedButton(forms::Control*) override { throw std::logic_error("no controls here"); }
    forms::PushButton& addPushButton(forms::Control*, const std::string&) override { throw std::logic_error("no controls here"); }
    forms::Picture& addPicture(forms::Control*) override { throw std::logic_error("no controls here"); }
    forms::Container& addContainer(forms::Control*, forms::Container::Kind, const forms::Color&) override { throw std::logic_error("no controls here"); }
    forms::ComboBox& addComboBox(forms::Control*, const forms::Color&, const forms::Font&, int) override { throw std::logic_error("no controls here"); }
    forms::ScrollBar& addScrollBar(forms::Control*) override { throw std::logic_error("no controls here"); }
    forms::Memo& addMemo(forms::Control*, const forms::Color&, const forms::Font&) override { throw std::logic_error("no controls here"); }

    forms::Form& form;
    std::string formName;
    bool shown = false;
    int shows = 0;
    forms::Form* modalOwner = nullptr;
    std::function<void()> whenEnded;
    // What waits for the next paint, which no fake ever makes.
    std::vector<std::function<void()>> afterPaint;
    bool endLate = false;
    std::vector<std::function<void()>> lateEnds;
};

class FakeApplication : public forms::Application {
public:
    void setMainForm(forms::Form* form) override { main = form; }
    forms::Form* mainForm() const override { return main; }
    void terminate() override { quitPosted = true; }
    bool terminated() const override { return quitPosted; }
    void run() override {}
    void setHintColor(const forms::Color&) override {}
    void setHintPause(int) override {}
    forms::Form* main = nullptr;
    bool quitPosted = false;
};

class FakeScreen : public forms::Screen {
public:
    forms::Size size() const override { return {1024, 768}; }
    int pixelsPerInch() const override { return 96; }
    int lineHeight(const forms::Font& font) const override { return font.pixelHeight; }
    bool loadCursor(int, const std::string&) override { return false; }
    void removeCursor(int) override {}
};

class FakeToolkit : public forms::Toolkit {
public:
    FakeToolkit() { install(this); }
    ~FakeToolkit() override { uninstall(this); }
    forms::Application& application() override { return app; }
    forms::Screen& screen() override { return screen_; }
    std::unique_ptr<forms::FormPeer> createFormPeer(forms::Form& form) override
    {
        return std::make_unique<FakePeer>(form);
    }
    std::unique_ptr<forms::TimerClock> createClock(std::function<void()> tick) override
    {
        auto clock = std::make_unique<FakeClock>(std::move(tick));
        clocks.push_back(clock.get());
        return clock;
    }
    std::unique_ptr<forms::MediaPlayer> createMediaPlayer() override { return nullptr; }
    void showError(const std::string& message) override { errors.push_back(message); }

    FakeApplication app;
    FakeScreen screen_;
    std::vector<FakeClock*> clocks;
    std::vector<std::string> errors;
};
