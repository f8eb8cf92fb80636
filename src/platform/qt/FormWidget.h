#pragma once

#include "platform/forms/FormPeer.h"
#include "platform/qt/AfterPaint.h"
#include "platform/qt/Convert.h"

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QScrollArea;
class QTimer;

namespace forms {
class Form;
}  // namespace forms

namespace qtforms {

class Announcer;
class TextCanvas;

// A form of the interface on this toolkit: a top-level widget whose controls
// are its children, or the children of a client that scrolls inside it.
class FormWidget : public QWidget, public forms::FormPeer {
public:
    explicit FormWidget(forms::Form& form);
    ~FormWidget() override;

    static FormWidget& of(const forms::Form& form);
    forms::Form& form() const { return form_; }
    // Where controls with no parent go: the form itself, or its scrolling client.
    QWidget* client() const { return client_; }
    QScrollArea* scroller() const { return scroller_; }
    Announcer* announcer() const { return announcer_; }
    TextCanvas* textCanvas() const { return canvas_.get(); }

    void setName(const std::string& name) override { setObjectName(toQt(name)); }
    void setBorder(Border border) override;
    void setCaption(const std::string& caption) override;
    void setIcon(const std::string& resource) override;
    void setColor(const forms::Color& color) override;
    using QWidget::setFont;
    void setFont(const forms::Font& font) override;
    void describe(forms::Role role, const std::string& name) override;
    void setBounds(const forms::Rect& box) override;
    void resize(forms::Size size) override;
    using QWidget::resize;
    forms::Rect bounds() const override;
    forms::Container& makeClientScroll() override;
    void setClientExtent(forms::Size extent) override;

    void show() override;
    void hide() override { QWidget::hide(); }
    bool visible() const override { return isVisible(); }
    void close() override { QWidget::close(); }
    void paintNow() override;
    void afterNextPaint(std::function<void()> then) override { AfterPaint::watch(this, std::move(then)); }
    void coverScreen() override;
    // Keeps the outer rectangle, frame included, at the given place and size once
    // the window system has framed the window, from its first opening on. A frame
    // too thick for the least inside grows the outer size instead, top-left kept.
    void keepOuterRect(const forms::Rect& outer, forms::Size leastInside) override;
    void runModal(forms::Form* owner, std::function<void()> ended) override;
    void endModal() override;
    bool inModalRun() const { return loop_ != nullptr; }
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

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool handedToMissedControl(QMouseEvent* event);
    QWidget* parentFor(forms::Control* parent) const;
    void fitFrame();
    bool frameCurrent() const;
    bool frameChanged() const;
    void watchFrame();
    void waitUntilUnmapped();
    void activateUnlessActivated();

    forms::Form& form_;
    QWidget* client_ = this;
    QScrollArea* scroller_ = nullptr;
    Announcer* announcer_ = nullptr;
    std::unique_ptr<TextCanvas> canvas_;
    QEventLoop* loop_ = nullptr;
    bool handing_ = false;   // a mouse event is on its way to a control the toolkit missed
    bool ownedRun_ = false;  // being shown for a modal run over an owner
    bool keysFromOwner_ = false;  // never focused: its owner keeps the focus and hands the keys over
    QTimer* activation_ = nullptr;
    int activationLooks_ = 0;
    struct OuterRule {
        QRect outer;
        QSize leastInside;
        QMargins fittedTo;
        bool fitting = false;
        QTimer* watch = nullptr;
        int watched = 0;
    };
    std::optional<OuterRule> outerRule_;
};

}  // namespace qtforms
