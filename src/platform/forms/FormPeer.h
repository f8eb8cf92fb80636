#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Container.h"
#include "platform/forms/Font.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Role.h"
#include "platform/forms/Shape.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

class Canvas;
class ComboBox;
class Control;
class Form;
class Label;
class Memo;
class Picture;
class PushButton;
class ScrollBar;
class SpeedButton;

// What a backend does for one form: the window itself and the controls on it.
// A control made with no parent goes on the form's client surface; the peer
// owns every control it makes, for the form's lifetime.
class FormPeer {
public:
    enum class Border { None, Dialog };

    virtual ~FormPeer() = default;

    // The form's name in the program (its element's id on a page).
    virtual void setName(const std::string& name) = 0;
    virtual void setBorder(Border border) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setIcon(const std::string& resource) = 0;
    virtual void setColor(const Color& color) = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void describe(Role role, const std::string& name) = 0;
    virtual void setBounds(const Rect& box) = 0;
    virtual void resize(Size size) = 0;
    virtual Rect bounds() const = 0;
    // Before the first control: the client surface scrolls when the window is
    // smaller than the extent given later. It is returned as a control, to be
    // named and described like one.
    virtual Container& makeClientScroll() = 0;
    virtual void setClientExtent(Size extent) = 0;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    // Asks to close, which the form may refuse.
    virtual void close() = 0;
    virtual void paintNow() = 0;
    // Runs `then` once, after the window has next been painted on the screen
    // (when it is shown, its first paint), or at once where the platform cannot tell.
    virtual void afterNextPaint(std::function<void()> then) = 0;
    virtual void coverScreen() = 0;
    virtual void keepOuterRect(const Rect& outer, Size leastInside) = 0;
    // Shows the form, disables the other windows (not their timers) and calls
    // `ended` once the form's modal result is set and the form is hidden again.
    virtual void runModal(Form* owner, std::function<void()> ended) = 0;
    // The form's modal result was set: the run ends.
    virtual void endModal() = 0;
    virtual void setTabOrder(const std::vector<Control*>& order) = 0;
    // A notice for screen readers alone, made where its place among the
    // form's controls is to be, and then spoken at once on each announcement.
    // One made while the form is hidden is kept, and the last one kept is
    // spoken this long after the form shows, once a reader has presented the
    // form and its focus.
    static constexpr int announceAfterShowingMs = 1000;
    virtual void addAnnouncer() = 0;
    virtual void announce(const std::string& text) = 0;
    virtual Canvas& canvas() = 0;

    virtual Label& addLabel(Control* parent) = 0;
    virtual Shape& addShape(Control* parent, const Shape::Style& style) = 0;
    virtual SpeedButton& addSpeedButton(Control* parent) = 0;
    virtual PushButton& addPushButton(Control* parent, const std::string& caption) = 0;
    virtual Picture& addPicture(Control* parent) = 0;
    virtual Container& addContainer(Control* parent, Container::Kind kind, const Color& color) = 0;
    virtual ComboBox& addComboBox(Control* parent, const Color& color, const Font& font, int rowHeight) = 0;
    virtual ScrollBar& addScrollBar(Control* parent) = 0;
    virtual Memo& addMemo(Control* parent, const Color& color, const Font& font) = 0;
};

}  // namespace forms
