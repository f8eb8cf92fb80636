#include "platform/dom/Toolkit.h"

#include "platform/dom/Clock.h"
#include "platform/dom/FormElement.h"
#include "platform/dom/MediaPlayer.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ErrorBox.h"

#include <utility>

namespace domforms {

namespace {
Toolkit* made = nullptr;
}  // namespace

Toolkit::Toolkit()
{
    made = this;
    install(this);
}

Toolkit::~Toolkit() { uninstall(this); }

Toolkit& Toolkit::instance() { return *made; }

std::unique_ptr<forms::FormPeer> Toolkit::createFormPeer(forms::Form& form)
{
    return std::make_unique<FormElement>(form);
}

std::unique_ptr<forms::TimerClock> Toolkit::createClock(std::function<void()> tick)
{
    return std::make_unique<Clock>(std::move(tick));
}

std::unique_ptr<forms::MediaPlayer> Toolkit::createMediaPlayer() { return std::make_unique<MediaPlayer>(); }

void Toolkit::showError(const std::string& message) { showError(message, {}); }

void Toolkit::showError(const std::string& message, std::function<void()> then)
{
    ++openBoxes_;
    showErrorBox(message, [this, then] {
        if (then)
            then();
        if (--openBoxes_ == 0 && afterBoxes_)
            std::exchange(afterBoxes_, {})();
    });
}

void Toolkit::showErrorBox(const std::string& message, std::function<void()> closed)
{
    val body = document()["body"];
    val veil = createElement("div", body);
    coverViewport(veil);
    setStyle(veil, "z-index", "1000");
    val box = createElement("div", veil);
    box.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
    box.call<void>("setAttribute", std::string("aria-label"), std::string(forms::ErrorBox::title));
    box.set("id", std::string("errore"));
    setStyles(box, {
        {"position", "absolute"},
        {"left", "50%"},
        {"top", "40%"},
        {"transform", "translate(-50%, -50%)"},
        {"max-width", "32em"},
        {"background-color", css(forms::colors::clSilver)},
        {"border", "2px solid black"},
        {"font", "14px sans-serif"},
    });
    val title = createElement("div", box);
    title.set("textContent", std::string(forms::ErrorBox::title));
    setStyles(title, {
        {"font-weight", "bold"},
        {"padding", "4px"},
        {"background-color", css(forms::colors::clGray)},
        {"color", "white"},
    });
    val text = createElement("p", box);
    text.set("textContent", message);
    setStyle(text, "padding", "0 8px");
    setStyle(text, "white-space", "pre-wrap");
    val ok = createElement("button", box);
    ok.set("textContent", std::string("OK"));
    setStyle(ok, "margin", "0 8px 8px");
    ok.call<void>("focus");
    Listener::listen(ok, "click", [veil, closed](val) mutable {
        veil.call<void>("remove");
        closed();
    });
}

void Toolkit::whenErrorsClosed(std::function<void()> then)
{
    if (openBoxes_ == 0)
        then();
    else
        afterBoxes_ = std::move(then);
}

}  // namespace domforms
