#include "platform/qt/Toolkit.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/Clock.h"
#include "platform/qt/Convert.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/MediaPlayer.h"

#include <utility>

namespace qtforms {

Toolkit::Toolkit(int& argc, char** argv, std::unique_ptr<SynthPreload> musicPreload)
    : musicPreload_(std::move(musicPreload)), app_(argc, argv)
{
    install(this);
}

Toolkit::~Toolkit() { uninstall(this); }

std::unique_ptr<forms::FormPeer> Toolkit::createFormPeer(forms::Form& form)
{
    // Before the first control: a control can be asked for its interface as soon
    // as it is made (setting a caption tells assistive technology), and the
    // toolkit keeps the first interface it gives.
    Accessibility::install();
    return std::make_unique<FormWidget>(form);
}

std::unique_ptr<forms::TimerClock> Toolkit::createClock(std::function<void()> tick)
{
    return std::make_unique<Clock>(std::move(tick));
}

std::unique_ptr<forms::MediaPlayer> Toolkit::createMediaPlayer()
{
    return std::make_unique<MediaPlayer>(std::move(musicPreload_));
}

void Toolkit::showError(const std::string& message) { ErrorBox::show(toQt(message)); }

}  // namespace qtforms
