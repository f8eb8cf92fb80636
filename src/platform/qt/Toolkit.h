#pragma once

#include "platform/forms/Toolkit.h"
#include "platform/midi/SynthPreload.h"
#include "platform/qt/Application.h"
#include "platform/qt/Screen.h"

#include <memory>

namespace qtforms {

// The Qt Widgets backend of the forms interface, current from its making to
// its end; it holds the toolkit's application object, and the soundfont that
// may be loading meanwhile, for the first media player it makes.
class Toolkit : public forms::Toolkit {
public:
    Toolkit(int& argc, char** argv, std::unique_ptr<SynthPreload> musicPreload = nullptr);
    ~Toolkit() override;

    Application& application() override { return app_; }
    Screen& screen() override { return screen_; }
    std::unique_ptr<forms::FormPeer> createFormPeer(forms::Form& form) override;
    std::unique_ptr<forms::TimerClock> createClock(std::function<void()> tick) override;
    std::unique_ptr<forms::MediaPlayer> createMediaPlayer() override;
    void showError(const std::string& message) override;

private:
    std::unique_ptr<SynthPreload> musicPreload_;
    Application app_;
    Screen screen_;
};

}  // namespace qtforms
