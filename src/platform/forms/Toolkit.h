#pragma once

#include <functional>
#include <memory>
#include <string>

namespace forms {

class Application;
class Form;
class FormPeer;
class MediaPlayer;
class Screen;
class TimerClock;

// A backend of the forms interface: what makes the windows' peers, timers and
// media players, and the platform's one application object and screen. One
// backend is current for the whole program; it installs itself before the
// first window is made.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    static Toolkit& current();

    virtual Application& application() = 0;
    virtual Screen& screen() = 0;
    virtual std::unique_ptr<FormPeer> createFormPeer(Form& form) = 0;
    virtual std::unique_ptr<TimerClock> createClock(std::function<void()> tick) = 0;
    virtual std::unique_ptr<MediaPlayer> createMediaPlayer() = 0;
    virtual void showError(const std::string& message) = 0;

protected:
    // The backend's constructor and destructor.
    static void install(Toolkit* toolkit);
    static void uninstall(Toolkit* toolkit);
};

}  // namespace forms
