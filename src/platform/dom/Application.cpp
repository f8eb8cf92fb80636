#include "platform/dom/Application.h"

#include "platform/dom/Clock.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"

namespace domforms {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application()
{
    current = this;
    showHints();
}

Application& Application::instance() { return *current; }

void Application::terminate()
{
    if (quitPosted_)
        return;
    quitPosted_ = true;
    // A message, as on the desktop: the program ends when it is taken, not inside the handler.
    val::global("setTimeout")(Listener::function([this](val) { quit(); }, nullptr), 0);
}

void Application::quit()
{
    terminated_ = true;
    Clock::stopAll();
    const std::vector<forms::Form*> open = modal_;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->setModalResult(forms::Form::mrCancel);
    val::global("Module").call<void>("spintaEnded");
    showEndScreen();
}

void Application::showEndScreen()
{
    val body = document()["body"];
    body.set("textContent", std::string());
    val page = createElement("div", body);
    page.set("id", std::string("fine"));
    coverViewport(page);
    setStyles(page, {
        {"background-color", css(forms::colors::clTeal)},
        {"display", "flex"},
        {"flex-direction", "column"},
        {"align-items", "center"},
        {"justify-content", "center"},
        {"font", "24px 'Comic Sans MS'"},
        {"color", css(forms::colors::clWhite)},
    });
    createElement("p", page).set("textContent", std::string("Programma terminato"));
    val again = createElement("button", page);
    again.set("textContent", std::string("Ricomincia"));
    setStyle(again, "font", "18px 'Comic Sans MS'");
    Listener::listen(again, "click", [](val) { val::global("location").call<void>("reload"); });
    // An installed app's window may close; a tab keeps the end screen.
    val::global("window").call<void>("close");
}

void Application::setHintColor(const forms::Color& color)
{
    setStyle(hint_, "background-color", css(color));
}

void Application::showHints()
{
    // One hint box for the page: over an element with a hint, after the pause.
    hint_ = createElement("div", document()["body"]);
    setStyles(hint_, {
        {"position", "fixed"},
        {"display", "none"},
        {"z-index", "100"},
        {"white-space", "pre"},
        {"border", "1px solid black"},
        {"padding", "1px 3px"},
        {"font", "12px sans-serif"},
        {"pointer-events", "none"},
    });
    // One function for every hint the pause ends, which shows the last one asked for.
    showHint_ = Listener::function([this](val) {
        hint_.set("textContent", hintText_);
        setStyles(hint_, {
            {"left", px(hintAt_.x + 2)},
            {"top", px(hintAt_.y + 20)},
            {"display", "block"},
        });
    }, nullptr);
    Listener::listen(document(), "pointerover", [this](val event) {
        val target = event["target"].call<val>("closest", std::string("[data-hint]"));
        val::global("clearTimeout")(hintTimer_);
        setStyle(hint_, "display", "none");
        if (target.isNull())
            return;
        hintText_ = target.call<std::string>("getAttribute", std::string("data-hint"));
        hintAt_ = {event["clientX"].as<int>(), event["clientY"].as<int>()};
        hintTimer_ = val::global("setTimeout")(showHint_, hintPause_).as<int>();
    });
}

}  // namespace domforms
