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
    int number = 0;
    val function = Listener::function([this](val) { quit(); }, &number);
    val::global("setTimeout")(function, 0);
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
    for (const char* side : {"left", "top", "right", "bottom"})
        setStyle(page, side, "0");
    setStyle(page, "position", "fixed");
    setStyle(page, "background-color", css(forms::colors::clTeal));
    setStyle(page, "display", "flex");
    setStyle(page, "flex-direction", "column");
    setStyle(page, "align-items", "center");
    setStyle(page, "justify-content", "center");
    setStyle(page, "font", "24px 'Comic Sans MS'");
    setStyle(page, "color", css(forms::colors::clWhite));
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
    hintColor_ = color;
    if (!hint_.isUndefined())
        setStyle(hint_, "background-color", css(color));
}

void Application::showHints()
{
    // One hint box for the page: over an element with a hint, after the pause.
    hint_ = createElement("div", document()["body"]);
    setStyle(hint_, "position", "fixed");
    setStyle(hint_, "display", "none");
    setStyle(hint_, "z-index", "100");
    setStyle(hint_, "white-space", "pre");
    setStyle(hint_, "border", "1px solid black");
    setStyle(hint_, "padding", "1px 3px");
    setStyle(hint_, "font", "12px sans-serif");
    setStyle(hint_, "pointer-events", "none");
    Listener::listen(document(), "pointerover", [this](val event) {
        val target = event["target"].call<val>("closest", std::string("[data-hint]"));
        val::global("clearTimeout")(hintTimer_);
        setStyle(hint_, "display", "none");
        if (target.isNull())
            return;
        const std::string text = target.call<std::string>("getAttribute", std::string("data-hint"));
        const int x = event["clientX"].as<int>(), y = event["clientY"].as<int>();
        int number = 0;
        showHint_ = Listener::function([this, text, x, y](val) {
            hint_.set("textContent", text);
            setStyle(hint_, "left", px(x + 2));
            setStyle(hint_, "top", px(y + 20));
            setStyle(hint_, "display", "block");
        }, &number);
        hintTimer_ = val::global("setTimeout")(showHint_, hintPause_).as<int>();
    });
}

}  // namespace domforms
