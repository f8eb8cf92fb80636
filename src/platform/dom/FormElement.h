#pragma once

#include "platform/dom/Dom.h"
#include "platform/forms/FormPeer.h"

#include <memory>
#include <vector>

namespace forms {
class Form;
}  // namespace forms

namespace domforms {

class TextCanvas;

// A form of the interface on the page: an element whose id is the form's
// name, its controls inside it. A modal run shows it over a veil that takes
// the input meant for the other windows, and returns at once: what was to
// come after the run waits for the modal result.
class FormElement : public forms::FormPeer {
public:
    explicit FormElement(forms::Form& form);
    ~FormElement() override;

    static FormElement& of(const forms::Form& form);
    val element() const { return element_; }
    forms::Form& form() const { return form_; }
    const std::string& name() const { return name_; }
    // Gives the element the focus, or, while the form is hidden, when it shows.
    void focus(val element);
    // Where an element of the form lies in the form's own coordinates.
    forms::Point originOf(val element) const;

    void setName(const std::string& name) override;
    void setBorder(Border border) override;
    void setCaption(const std::string& caption) override;
    void setIcon(const std::string&) override {}
    void setColor(const forms::Color& color) override;
    void setFont(const forms::Font& font) override;
    void describe(forms::Role role, const std::string& name) override;
    void setBounds(const forms::Rect& box) override;
    void resize(forms::Size size) override;
    forms::Rect bounds() const override { return box_; }
    forms::Container& makeClientScroll() override;
    void setClientExtent(forms::Size extent) override;

    void show() override;
    void hide() override;
    bool visible() const override { return visible_; }
    void close() override;
    void paintNow() override {}
    // At once: the page draws its next frame only after this script has returned.
    void afterNextPaint(std::function<void()> then) override { then(); }
    void coverScreen() override;
    void keepOuterRect(const forms::Rect& outer, forms::Size leastInside) override;
    void runModal(forms::Form* owner, std::function<void()> ended) override;
    void endModal() override;
    void setTabOrder(const std::vector<forms::Control*>& order) override;
    void addAnnouncer() override;
    void announce(const std::string& text) override;
    forms::Canvas& canvas() override;

    forms::Label& addLabel(forms::Control* parent) override;
    forms::Shape& addShape(forms::Control* parent, const forms::Shape::Style& style) override;
    forms::SpeedButton& addSpeedButton(forms::Control* parent) override;
    forms::PushButton& addPushButton(forms::Control* parent, const std::string& caption) override;
    forms::Picture& addPicture(forms::Control* parent) override;
    forms::Container& addContainer(forms::Control* parent, forms::Container::Kind kind,
                                   const forms::Color& color) override;
    forms::ComboBox& addComboBox(forms::Control* parent, const forms::Color& color, const forms::Font& font,
                                 int rowHeight) override;
    forms::ScrollBar& addScrollBar(forms::Control* parent) override;
    forms::Memo& addMemo(forms::Control* parent, const forms::Color& color, const forms::Font& font) override;

private:
    val parentFor(forms::Control* parent) const;
    template <class T>
    T& keep(std::unique_ptr<T> control);
    void moveFocus(bool forwards);
    void tellKeptAnnouncement();

    forms::Form& form_;
    std::string name_;
    val element_;
    val title_ = val::undefined();
    val client_;
    val veil_ = val::undefined();
    val announcer_ = val::undefined();
    std::string kept_;          // the last announcement made while hidden
    int tellLater_ = 0;         // the listener that tells it once the form shows
    val tellLaterFunction_ = val::undefined();
    int hideLater_ = 0;         // the listener that takes the hidden form off the page
    val hideLaterFunction_ = val::undefined();
    val focused_ = val::undefined();
    val focusBeforeRun_ = val::undefined();
    forms::Rect box_;
    bool visible_ = false;
    bool covers_ = false;
    std::vector<std::unique_ptr<forms::Control>> controls_;
    std::vector<forms::Control*> tabOrder_;
    std::unique_ptr<TextCanvas> canvas_;
    std::function<void()> ended_;
};

}  // namespace domforms
