#include "platform/qt/FormWidget.h"

#include "platform/forms/Form.h"
#include "platform/pictures/ResourcePicture.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/Application.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/FullScreenFocus.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Memo.h"
#include "platform/qt/ModalInput.h"
#include "platform/qt/Panel.h"
#include "platform/qt/Picture.h"
#include "platform/qt/PushButton.h"
#include "platform/qt/ScrollBar.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"
#include "platform/qt/TextCanvas.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace qtforms {

FormWidget::FormWidget(forms::Form& form) : form_(form) {}

FormWidget::~FormWidget() = default;

FormWidget& FormWidget::of(const forms::Form& form) { return static_cast<FormWidget&>(form.peer()); }

void FormWidget::setBorder(Border border)
{
    if (border == Border::None) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        return;
    }
    // A dialog, so that the window system honours its owner (X11 names no owner of
    // an ordinary window); with the frame of an ordinary window all the same.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
}

void FormWidget::setCaption(const std::string& caption) { setWindowTitle(toQt(caption)); }

void FormWidget::setIcon(const std::string& resource) { setWindowIcon(ResourcePicture::icon(toQt(resource))); }

void FormWidget::setColor(const forms::Color& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQt(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

void FormWidget::setFont(const forms::Font& font) { QWidget::setFont(toQt(font)); }

void FormWidget::describe(forms::Role role, const std::string& name)
{
    Accessibility::describe(this, role, toQt(name));
}

void FormWidget::setBounds(const forms::Rect& box) { setGeometry(toQt(box)); }

void FormWidget::resize(forms::Size size) { QWidget::resize(toQt(size)); }

forms::Rect FormWidget::bounds() const { return fromQt(geometry()); }

forms::Container& FormWidget::makeClientScroll()
{
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    // The frame around the controls is no Tab stop, and a click on it takes no focus.
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->viewport()->setFocusPolicy(Qt::NoFocus);
    auto* client = new Panel(nullptr, palette().color(QPalette::Window));
    client_ = client;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller_);
    return *client;
}

void FormWidget::setClientExtent(forms::Size extent)
{
    client_->setMinimumSize(toQt(extent));
    if (scroller_ && scroller_->widget() != client_) {
        scroller_->setWidget(client_);
        client_->installEventFilter(this);
    }
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize && form_.onClientResize)
        form_.onClientResize({client_->width(), client_->height()});
    return QWidget::eventFilter(watched, event);
}

void FormWidget::show()
{
    if (outerRule_)
        fitFrame();
    QWidget::show();
    // Without a window manager nothing activates a new window: keys and hints
    // need it.
    raise();
    // One that leaves the focus with its owner is not to be activated at all
    // (and the toolkit refuses to, with a warning).
    if (keysFromOwner_)
        return;
    if (ownedRun_)
        activateUnlessActivated();
    else
        activateWindow();
}

void FormWidget::activateUnlessActivated()
{
    // A window over its owner is asked for its activation only if the window
    // system has not activated it by itself a while after mapping it: asked
    // when it is active already, i3 takes the full-screen owner out of full
    // screen; never asked, openbox leaves a window opened by a screen reader's
    // click inactive. Meanwhile, and where the asking changes nothing (sway
    // makes it urgent), the keys the owner gets come over (ModalInput).
    constexpr int lookEvery = 40;
    constexpr int looksAfterMapping = 8;
    if (!activation_) {
        activation_ = new QTimer(this);
        activation_->setInterval(lookEvery);
        connect(activation_, &QTimer::timeout, this, [this] {
            if (!isVisible() || isActiveWindow()) {
                activation_->stop();
                return;
            }
            if (windowHandle()->isExposed() && ++activationLooks_ >= looksAfterMapping) {
                activation_->stop();
                activateWindow();
            }
        });
    }
    activationLooks_ = 0;
    activation_->start();
}

void FormWidget::paintNow()
{
    constexpr int exposeWaitLimit = 50;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < exposeWaitLimit)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void FormWidget::coverScreen()
{
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    // Set before the first show: a state change on a mapped window is a request
    // the window manager may answer late or not at all.
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void FormWidget::keepOuterRect(const forms::Rect& outer, forms::Size leastInside)
{
    outerRule_ = OuterRule{toQt(outer), toQt(leastInside), {}, false, new QTimer(this), 0};
    connect(outerRule_->watch, &QTimer::timeout, this, [this] { watchFrame(); });
    fitFrame();
}

void FormWidget::watchFrame()
{
    // Some window managers announce the frame only after the moves that framing
    // makes, and the toolkit tells of no change in the frame alone: look again
    // for the first two seconds, which a busy machine needs (openbox under load
    // was seen announcing it after more than half a second).
    constexpr int looks = 50;
    OuterRule& rule = *outerRule_;
    if (++rule.watched >= looks || !isVisible())
        rule.watch->stop();
    if (isVisible() && frameCurrent() && frameChanged())
        fitFrame();
}

bool FormWidget::frameCurrent() const
{
    // An X11 window opened again reads the frame it had until it is mapped and
    // the window manager has framed it again; elsewhere the frame is the
    // platform's own, the same before and after.
    const QWindow* window = windowHandle();
    return window && (window->isExposed() || QGuiApplication::platformName() != QLatin1String("xcb"));
}

bool FormWidget::frameChanged() const
{
    const QMargins frame = windowHandle()->frameMargins();
    const QMargins& fitted = outerRule_->fittedTo;
    // Opened again, the window may read no frame until the window manager has
    // framed it again. Fitted to that, it was moved up by its frame: the fit
    // that followed, with the frame, asked for the place the toolkit believed
    // it already had, and so asked for nothing (KWin at every opening, openbox
    // when busy).
    return frame != fitted && !(frame.isNull() && !fitted.isNull());
}

void FormWidget::fitFrame()
{
    OuterRule& rule = *outerRule_;
    if (rule.fitting)
        return;
    rule.fitting = true;
    const QWindow* window = windowHandle();
    if (window && isVisible() && frameCurrent() && frameChanged())
        rule.fittedTo = window->frameMargins();
    const QMargins& frame = rule.fittedTo;
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize inside = (rule.outer.size() - frameSize).expandedTo(rule.leastInside);
    // A window's place is its frame's; its inside goes where the frame it was
    // fitted to leaves it. A move of the frame's place would add the frame the
    // toolkit believes in at that moment, which lags: none yet on a window
    // opened again, or the old one just after a new frame arrived.
    setGeometry(QRect(rule.outer.topLeft() + QPoint(frame.left(), frame.top()), inside));
    rule.fitting = false;
}

bool FormWidget::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Where the pupil left the window, it opens again: its inside, as the
    // window system last told it, with the frame it was fitted to. The
    // toolkit's own frame rectangle is not used, as its frame may be stale by then
    // (openbox on a busy machine gave one 20 pixels too high).
    if (outerRule_ && event->type() == QEvent::Hide && !outerRule_->fitting) {
        const QMargins& frame = outerRule_->fittedTo;
        outerRule_->outer = geometry().marginsAdded(frame);
        // Each opening is fitted as the first was, once the window manager has
        // framed the window again: i3 frames a window where the window asks to
        // be before it is mapped, so that the inside asked for with the old
        // frame added moved the window by that frame at every opening. (A
        // hidden window still reads the frame it had, hence the wait for its
        // mapping.)
        outerRule_->fittedTo = {};
    }
    if (outerRule_ && event->type() == QEvent::Show) {
        constexpr int lookEvery = 40;
        outerRule_->watched = 0;
        outerRule_->watch->start(lookEvery);
    }
    // The frame is known when the window shows, or arrives after it is mapped, as
    // a move of its inside.
    const QEvent::Type type = event->type();
    if (outerRule_ && isVisible() && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
        && frameCurrent() && frameChanged())
        fitFrame();
    return result;
}

void FormWidget::runModal(forms::Form* owner, std::function<void()> ended)
{
    QPointer<QWidget> previous = owner ? &of(*owner) : QApplication::activeWindow();
    if (previous && !previous->isVisible())
        previous = nullptr;
    // The control that had the focus gets it back when the run ends.
    QPointer<QWidget> focused = previous ? previous->focusWidget() : nullptr;
    auto* app = Application::instance();
    // Over a full-screen owner some window managers let the panels above it
    // the moment it loses the focus: there the owner keeps it throughout and
    // its keys come over (ModalInput). Not while a screen reader listens: it
    // tells of a window that takes the focus, and a pupil who hears rather
    // than sees is better served by it than by the panels kept below.
    const bool keysFromOwner = previous && previous->isFullScreen() && FullScreenFocus::ownerMustKeepIt()
                               && !QAccessible::isActive();
    if (keysFromOwner != keysFromOwner_) {
        keysFromOwner_ = keysFromOwner;
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, keysFromOwner);
    }
    // A transient window stays above its owner on every window manager and
    // compositor, so that a click on the owner cannot bury it.
    winId();
    if (keysFromOwner_)
        FullScreenFocus::refuseOffers(windowHandle());
    windowHandle()->setTransientParent(previous ? previous->windowHandle() : nullptr);
    std::optional<ModalInput> input(std::in_place, this);
    // Keys that come over from the owner go to the control that would take the
    // focus if the window system activated this window.
    if (previous && !focusWidget())
        focusNextPrevChild(true);
    ownedRun_ = previous != nullptr;
    show();
    ownedRun_ = false;
    std::optional<FullScreenFocus> keeper;
    if (keysFromOwner_)
        keeper.emplace(windowHandle(), previous->windowHandle());
    app->beginModal(&form_);
    QEventLoop loop;
    loop_ = &loop;
    while (form_.modalResult() == forms::Form::mrNone) {
        if (app->terminated()) {
            form_.setModalResult(forms::Form::mrCancel);
            break;
        }
        loop.exec();
    }
    loop_ = nullptr;
    keeper.reset();
    app->endModal(&form_);
    QWidget::hide();
    // Hidden, the window no longer keeps the others from their input: what
    // comes while the window system takes it off the screen is theirs.
    input.reset();
    waitUntilUnmapped();
    if (previous && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
        if (focused && focused->window() == previous)
            focused->setFocus(Qt::OtherFocusReason);
    }
    ended();
}

void FormWidget::endModal()
{
    if (loop_)
        loop_->exit();
}

void FormWidget::waitUntilUnmapped()
{
    // A window shown again before the window system has reported it hidden gets
    // its state set as if it were on screen; input queued behind the hiding
    // (a click that opens it again) waits the short time that takes.
    constexpr int unmapWaitLimit = 50;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && windowHandle()->isExposed() && waited.elapsed() < unmapWaitLimit)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    if (form_.closeRequested())
        event->accept();
    else
        event->ignore();
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    if (canvas_)
        canvas_->paint(*this, event->rect());
}

namespace {
// The topmost visible control whose box holds the point, as the layout places
// it, or null.
QWidget* controlAt(QWidget* parent, QPoint point)
{
    const QObjectList& children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || !child->isVisible() || child->testAttribute(Qt::WA_TransparentForMouseEvents)
            || !child->geometry().contains(point))
            continue;
        QWidget* inner = controlAt(child, child->mapFromParent(point));
        return inner ? inner : child;
    }
    return nullptr;
}
}  // namespace

// Qt 6.8 finds no widget of one pixel under the pointer (QWidget::childAt
// misses it), and the title's key button is one: its click came to the window
// and handed the title over. A mouse event that reached the window over a
// control the toolkit passed by goes to that control, as on Qt 6.4. One that
// came up from a control the toolkit found stays the window's, and so does one
// the missed control ignores: the toolkit brings it up to the window while it
// is being handed.
bool FormWidget::handedToMissedControl(QMouseEvent* event)
{
    if (handing_)
        return false;
    const QPoint at = event->position().toPoint();
    QWidget* control = controlAt(this, at);
    QWidget* found = childAt(at);
    if (!control || control == found || (found && !found->isAncestorOf(control)))
        return false;
    QMouseEvent handed(event->type(), control->mapFrom(this, event->position()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    handing_ = true;
    QCoreApplication::sendEvent(control, &handed);
    handing_ = false;
    return true;
}

void FormWidget::mousePressEvent(QMouseEvent* event)
{
    if (!handedToMissedControl(event))
        QWidget::mousePressEvent(event);
}

void FormWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!handedToMissedControl(event))
        QWidget::mouseDoubleClickEvent(event);
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (handedToMissedControl(event))
        return;
    if (!form_.onClick) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        form_.onClick();
}

void FormWidget::setTabOrder(const std::vector<forms::Control*>& order)
{
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widgetOf(order[i - 1]), widgetOf(order[i]));
}

void FormWidget::addAnnouncer()
{
    if (!announcer_)
        announcer_ = new Announcer(this);
}

void FormWidget::announce(const std::string& text)
{
    addAnnouncer();
    announcer_->announce(toQt(text));
}

forms::Canvas& FormWidget::canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TextCanvas>(*this);
    return *canvas_;
}

QWidget* FormWidget::parentFor(forms::Control* parent) const { return parent ? widgetOf(parent) : client_; }

forms::Label& FormWidget::addLabel(forms::Control* parent) { return *new Label(parentFor(parent)); }

forms::Shape& FormWidget::addShape(forms::Control* parent, const forms::Shape::Style& style)
{
    return *new Shape(parentFor(parent), style);
}

forms::SpeedButton& FormWidget::addSpeedButton(forms::Control* parent) { return *new SpeedButton(parentFor(parent)); }

forms::PushButton& FormWidget::addPushButton(forms::Control* parent, const std::string& caption)
{
    return *new PushButton(parentFor(parent), toQt(caption));
}

forms::Picture& FormWidget::addPicture(forms::Control* parent) { return *new Picture(parentFor(parent)); }

forms::Container& FormWidget::addContainer(forms::Control* parent, forms::Container::Kind kind,
                                           const forms::Color& color)
{
    if (kind == forms::Container::Kind::GroupBox)
        return *new GroupBox(parentFor(parent), toQt(color));
    return *new Panel(parentFor(parent), toQt(color));
}

forms::ComboBox& FormWidget::addComboBox(forms::Control* parent, const forms::Color& color, const forms::Font& font,
                                         int rowHeight)
{
    return *new ComboBox(parentFor(parent), toQt(color), font, rowHeight);
}

forms::ScrollBar& FormWidget::addScrollBar(forms::Control* parent) { return *new ScrollBar(parentFor(parent)); }

forms::Memo& FormWidget::addMemo(forms::Control* parent, const forms::Color& color, const forms::Font& font)
{
    return *new Memo(parentFor(parent), toQt(color), font);
}

}  // namespace qtforms
