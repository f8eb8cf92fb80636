#include "platform/dom/FormElement.h"

#include "platform/dom/Application.h"
#include "platform/dom/ComboBox.h"
#include "platform/dom/Container.h"
#include "platform/dom/Label.h"
#include "platform/dom/Memo.h"
#include "platform/dom/Picture.h"
#include "platform/dom/PushButton.h"
#include "platform/dom/ScrollBar.h"
#include "platform/dom/Shape.h"
#include "platform/dom/SpeedButton.h"
#include "platform/dom/TextCanvas.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"

#include <algorithm>
#include <cstdlib>

namespace domforms {

namespace {
// The frame a dialog draws round its inside: a border and a caption bar.
constexpr int frameWidth = 4;
constexpr int captionHeight = 24;

val body() { return document()["body"]; }

// The element of a control of this backend, and the one it takes the focus with.
val elementOf(forms::Control* control)
{
    auto* holder = dynamic_cast<ElementHolder*>(control);
    return holder ? holder->element() : val::undefined();
}

val focusOf(forms::Control* control)
{
    auto* holder = dynamic_cast<ElementHolder*>(control);
    return holder ? holder->focusTarget() : val::undefined();
}
}  // namespace

FormElement::FormElement(forms::Form& form)
    : form_(form), element_(createElement("div", body())), client_(element_)
{
    setStyles(element_, {
        {"position", "fixed"},
        {"display", "none"},
        {"overflow", "hidden"},
        {"box-sizing", "border-box"},
    });
    // A window's name is read only with a role that takes one: a region until
    // it is a dialog.
    element_.call<void>("setAttribute", std::string("role"), std::string("region"));
    // The keyboard walks the form's own controls in its tab order, round again.
    Listener::listen(element_, "keydown", [this](val event) {
        if (event["key"].as<std::string>() != "Tab")
            return;
        event.call<void>("preventDefault");
        moveFocus(!event["shiftKey"].as<bool>());
    });
    Listener::listen(element_, "focusin", [this](val event) { focused_ = event["target"]; });
    Listener::listen(element_, "pointerup", [this](val event) {
        if (form_.onClick && event["button"].as<int>() == 0 && event["target"] == element_)
            form_.onClick();
    });
}

FormElement::~FormElement()
{
    for (int later : {tellLater_, hideLater_})
        if (later)
            Listener::remove(later);
    element_.call<void>("remove");
}

FormElement& FormElement::of(const forms::Form& form) { return static_cast<FormElement&>(form.peer()); }

void FormElement::setName(const std::string& name)
{
    name_ = name;
    element_.set("id", name);
}

void FormElement::focus(val element)
{
    if (element.isUndefined())
        return;
    focused_ = element;
    if (visible_)
        element.call<void>("focus");
}

forms::Point FormElement::originOf(val element) const
{
    // From the boxes the controls were given, which hold while the form is
    // hidden too, when the page lays nothing out.
    forms::Point at;
    for (val e = element; !e.isNull() && !e.isUndefined() && e != client_ && e != element_; e = e["parentElement"]) {
        at.x += std::atoi(e["style"]["left"].as<std::string>().c_str());
        at.y += std::atoi(e["style"]["top"].as<std::string>().c_str());
    }
    return at;
}

void FormElement::setBorder(Border border)
{
    if (border != Border::Dialog)
        return;
    setStyle(element_, "border", px(frameWidth) + " solid " + css(forms::colors::clSilver));
    title_ = createElement("div", element_);
    // The caption bar shows the dialog's name, which a reader has from the dialog itself.
    title_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    setStyles(title_, {
        {"position", "absolute"},
        {"left", "0"},
        {"right", "0"},
        {"top", "0"},
        {"height", px(captionHeight - frameWidth)},
        {"background-color", css(forms::colors::clSilver)},
        {"font", "bold 13px sans-serif"},
        {"padding-left", "4px"},
    });
    client_ = createElement("div", element_);
    setStyles(client_, {
        {"position", "absolute"},
        {"left", "0"},
        {"right", "0"},
        {"top", px(captionHeight - frameWidth)},
        {"bottom", "0"},
        {"overflow", "hidden"},
    });
    element_.call<void>("setAttribute", std::string("role"), std::string("dialog"));
    element_.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
}

void FormElement::setCaption(const std::string& caption)
{
    if (!title_.isUndefined())
        title_.set("textContent", caption);
    element_.call<void>("setAttribute", std::string("aria-label"), caption);
}

void FormElement::setColor(const forms::Color& color)
{
    setStyle(element_, "background-color", css(color));
    setStyle(client_, "background-color", css(color));
}

void FormElement::setFont(const forms::Font& font) { setStyle(client_, "font", css(font)); }

void FormElement::describe(forms::Role role, const std::string& name)
{
    if (role == forms::Role::Dialog)
        element_.call<void>("setAttribute", std::string("role"), std::string("dialog"));
    if (!name.empty())
        element_.call<void>("setAttribute", std::string("aria-label"), name);
}

void FormElement::setBounds(const forms::Rect& box)
{
    box_ = box;
    if (!covers_)
        place(element_, box);
}

void FormElement::resize(forms::Size size) { setBounds({box_.place(), size}); }

forms::Container& FormElement::makeClientScroll()
{
    setStyle(element_, "overflow", "auto");
    auto client = std::make_unique<Container>(*this, element_, forms::Container::Kind::Panel, forms::Color());
    client_ = client->element();
    setStyles(client_, {
        {"position", "relative"},
        {"width", "100%"},
        {"height", "100%"},
    });
    Listener::listen(val::global("window"), "resize", [this](val) {
        if (form_.onClientResize)
            form_.onClientResize({client_["offsetWidth"].as<int>(), client_["offsetHeight"].as<int>()});
    });
    return keep(std::move(client));
}

void FormElement::setClientExtent(forms::Size extent)
{
    setStyle(client_, "min-width", px(extent.width));
    setStyle(client_, "min-height", px(extent.height));
}

void FormElement::show()
{
    visible_ = true;
    setStyle(element_, "display", "block");
    if (form_.onClientResize)
        form_.onClientResize({client_["offsetWidth"].as<int>(), client_["offsetHeight"].as<int>()});
    if (canvas_)
        canvas_->fit();
    if (!focused_.isUndefined())
        focused_.call<void>("focus");
    if (!kept_.empty()) {
        if (!tellLater_)
            tellLaterFunction_ = Listener::function([this](val) { tellKeptAnnouncement(); }, &tellLater_);
        val::global("setTimeout")(tellLaterFunction_, announceAfterShowingMs);
    }
}

void FormElement::hide()
{
    visible_ = false;
    // The form leaves the page a moment later, after the form shown in its
    // place has taken the focus: a screen reader told first that the focus's
    // form has gone moves its reading place into the next at once, and then
    // names that form no more with its focus.
    if (!hideLater_)
        hideLaterFunction_ = Listener::function([this](val) {
            if (!visible_)
                setStyle(element_, "display", "none");
        }, &hideLater_);
    val::global("setTimeout")(hideLaterFunction_, 0);
}

void FormElement::close()
{
    if (form_.closeRequested())
        hide();
}

void FormElement::coverScreen()
{
    covers_ = true;
    for (const char* side : {"left", "top", "right", "bottom"})
        setStyle(element_, side, "0");
    setStyle(element_, "width", "auto");
    setStyle(element_, "height", "auto");
}

void FormElement::keepOuterRect(const forms::Rect& outer, forms::Size leastInside)
{
    const int width = std::max(outer.width, leastInside.width + 2 * frameWidth);
    const int height = std::max(outer.height, leastInside.height + captionHeight);
    setBounds({outer.place(), {width, height}});
}

void FormElement::runModal(forms::Form* owner, std::function<void()> ended)
{
    ended_ = std::move(ended);
    veil_ = createElement("div", body());
    coverViewport(veil_);
    body().call<void>("appendChild", element_);   // above every other window
    Application::instance().beginModal(&form_);
    // The control that had the focus gets it back when the run ends: the one
    // the owner last had, where a screen reader's reading of the page has
    // taken the page's focus away from every control.
    focusBeforeRun_ = document()["activeElement"];
    if (owner) {
        const FormElement& from = of(*owner);
        if (focusBeforeRun_ == from.element_ || !from.element_.call<bool>("contains", focusBeforeRun_))
            focusBeforeRun_ = from.focused_;
    }
    show();
    if (!element_.call<bool>("contains", document()["activeElement"]))
        moveFocus(true);
}

void FormElement::endModal()
{
    Application::instance().endModal(&form_);
    hide();
    if (!veil_.isUndefined()) {
        veil_.call<void>("remove");
        veil_ = val::undefined();
    }
    if (!focusBeforeRun_.isUndefined() && !focusBeforeRun_.isNull())
        focusBeforeRun_.call<void>("focus");
    focusBeforeRun_ = val::undefined();
    if (auto ended = std::move(ended_))
        ended();
}

void FormElement::setTabOrder(const std::vector<forms::Control*>& order) { tabOrder_ = order; }

void FormElement::moveFocus(bool forwards)
{
    std::vector<forms::Control*> ring = tabOrder_;
    for (const auto& control : controls_)
        if (std::find(ring.begin(), ring.end(), control.get()) == ring.end() && !focusOf(control.get()).isUndefined())
            ring.push_back(control.get());
    std::erase_if(ring, [](forms::Control* c) { return focusOf(c).isUndefined() || !c->visible(); });
    if (ring.empty())
        return;
    val active = document()["activeElement"];
    auto at = std::find_if(ring.begin(), ring.end(), [&](forms::Control* c) { return focusOf(c) == active; });
    std::size_t next = 0;
    if (at != ring.end()) {
        const std::size_t i = std::size_t(at - ring.begin());
        next = forwards ? (i + 1) % ring.size() : (i + ring.size() - 1) % ring.size();
    }
    focus(focusOf(ring[next]));
}

void FormElement::addAnnouncer()
{
    if (!announcer_.isUndefined())
        return;
    announcer_ = createElement("div", element_);
    announcer_.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
    announcer_.call<void>("setAttribute", std::string("role"), std::string("status"));
    hideVisually(announcer_);
}

void FormElement::announce(const std::string& text)
{
    addAnnouncer();
    if (!visible_) {
        kept_ = text;
        return;
    }
    kept_.clear();
    announcer_.set("textContent", text);
}

// A live region speaks what changes in it while it is in view: what was
// announced while the form was hidden is told a moment after it shows, once a
// reader has presented the form and its focus, as the desktop's windows do.
void FormElement::tellKeptAnnouncement()
{
    if (kept_.empty() || !visible_)
        return;
    announcer_.set("textContent", kept_);
    kept_.clear();
}

forms::Canvas& FormElement::canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TextCanvas>(client_);
    return *canvas_;
}

val FormElement::parentFor(forms::Control* parent) const { return parent ? elementOf(parent) : client_; }

template <class T>
T& FormElement::keep(std::unique_ptr<T> control)
{
    T& kept = *control;
    controls_.push_back(std::move(control));
    return kept;
}

forms::Label& FormElement::addLabel(forms::Control* parent)
{
    return keep(std::make_unique<Label>(*this, parentFor(parent)));
}

forms::Shape& FormElement::addShape(forms::Control* parent, const forms::Shape::Style& style)
{
    return keep(std::make_unique<Shape>(*this, parentFor(parent), style));
}

forms::SpeedButton& FormElement::addSpeedButton(forms::Control* parent)
{
    return keep(std::make_unique<SpeedButton>(*this, parentFor(parent)));
}

forms::PushButton& FormElement::addPushButton(forms::Control* parent, const std::string& caption)
{
    return keep(std::make_unique<PushButton>(*this, parentFor(parent), caption));
}

forms::Picture& FormElement::addPicture(forms::Control* parent)
{
    return keep(std::make_unique<Picture>(*this, parentFor(parent)));
}

forms::Container& FormElement::addContainer(forms::Control* parent, forms::Container::Kind kind,
                                            const forms::Color& color)
{
    return keep(std::make_unique<Container>(*this, parentFor(parent), kind, color));
}

forms::ComboBox& FormElement::addComboBox(forms::Control* parent, const forms::Color& color, const forms::Font& font,
                                          int rowHeight)
{
    return keep(std::make_unique<ComboBox>(*this, parentFor(parent), color, font, rowHeight));
}

forms::ScrollBar& FormElement::addScrollBar(forms::Control* parent)
{
    return keep(std::make_unique<ScrollBar>(*this, parentFor(parent)));
}

forms::Memo& FormElement::addMemo(forms::Control* parent, const forms::Color& color, const forms::Font& font)
{
    return keep(std::make_unique<Memo>(*this, parentFor(parent), color, font));
}

}  // namespace domforms
