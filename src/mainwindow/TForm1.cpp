#include "mainwindow/TForm1.h"

#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/Credits.h"
#include "mainwindow/Form1Builder.h"
#include "mainwindow/Form1Layout.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/Application.h"
#include "platform/qt/Colors.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/CursorTable.h"
#include "platform/qt/GroupBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Picture.h"
#include "platform/pictures/ResourcePicture.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"
#include "platform/qt/Timer.h"
#include "simulation/MaterialTables.h"
#include "shared/WindowFont.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using qtforms::Application;
using qtforms::ComboBox;
using qtforms::CursorTable;
using qtforms::FontSpec;
using qtforms::Form;
using qtforms::GroupBox;
using qtforms::Label;
using qtforms::Memo;
using qtforms::Picture;
using qtforms::Shape;
using qtforms::SpeedButton;
using qtforms::Timer;
namespace colors = qtforms::colors;

using form1::Kind;

namespace {
constexpr int hintPause = 10;

QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TForm1::TForm1()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void TForm1::loadLayout()
{
    setWindowTitle(form1::windowTitle);
    setWindowIcon(ResourcePicture::mainIcon());
    setFont(WindowFont::spec().font());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, form1::windowColor);
    setPalette(palette);
    setAutoFillBackground(true);

    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    // The frame around the controls is no Tab stop, and a click on it takes no focus.
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->viewport()->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget;
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller_);

    controls_ = Form1Builder::build(client_, *this);
    announcer_ = new qtforms::Announcer(this);
    Timer1 = new Timer(this);
    client_->setMinimumSize(contentExtent());
    scroller_->setWidget(client_);
    client_->installEventFilter(this);
    wireEvents();
    seedState();
}

// The extent the visible controls reach; the top bar follows the window's width and does not count.
QSize TForm1::contentExtent() const
{
    QRect extent;
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != GroupBox1 && !child->isHidden())
            extent |= child->geometry();
    return {extent.right() + 1, extent.bottom() + 1};
}

void TForm1::wireEvents()
{
    connect(Timer1, &Timer::fired, this, [this] { Timer1Timer(); });
    Solido->setMouseTracking(true);
    Solido->installEventFilter(this);
    connect(Ctiposolido, &QComboBox::currentIndexChanged, this, [this] { CtiposolidoClick(); });
    connect(tipol, &QComboBox::currentIndexChanged, this, [this] { tipoLClick(); });
    connect(BARRA, &QScrollBar::valueChanged, this, [this] { BarraChange(); });
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    Memo2->onClick = [this] { Memo2Click(); };
    Label5->installEventFilter(this);
    qtforms::Accessibility::setPressAction(Label5, [this] { Label5Click(); });
}

void TForm1::seedState()
{
    const auto box = [](const QWidget* w) { return sim::VerticalBox{sim::Integer(w->y()), sim::Integer(w->height())}; };
    state_.solido = box(Solido);
    state_.solidoPenWidth = sim::Integer(Solido->penWidth());
    state_.liquido = box(liquido);
    state_.spinta = box(spinta);
    state_.peso = box(peso);
    state_.bilanciaVisible = true;
    state_.bilanciaCaption = bilancia->text().toStdString();
    state_.nspinta1 = nspinta1->caption().toStdString();
    state_.nspinta2 = nspinta2->caption().toStdString();
    state_.vlspostato = vlspostato->caption().toStdString();
    state_.volumesolido = Volumesolido->caption().toStdString();
    state_.pesoinfo = PESOINFO->caption().toStdString();
    state_.psllabel = psllabel->caption().toStdString();
    state_.volvuoto = volvuoto->caption().toStdString();
    state_.timerInterval = Timer1->interval();
    state_.barraPosition = sim::Integer(BARRA->value());
}

void TForm1::FormCreate()
{
    for (const QString& name : form1::pointingHandControls())
        CursorTable::assign(controls_.value(name), form1::pointingHandCursor);
    coverScreen();
    auto* app = Application::instance();
    app->setHintColor(colors::clAqua);
    app->setHintPause(hintPause);
    // The hint window breaks lines at line feeds alone.
    lbautore->setToolTip(Credits::hint().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    model_.FormCreate();
    showState();
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() > form1::designDpiLimit) {
        Memo2->show();
        Memo2->raise();
    }
    BARRA->setFocus();
}

void TForm1::showState()
{
    const sim::SimulationState& s = state_;
    Solido->setBox(Solido->x(), s.solido.top, Solido->width(), s.solido.height);
    Solido->setPenWidth(s.solidoPenWidth);
    if (CursorTable::numberOf(Solido) != s.solidoCursor)
        CursorTable::assign(Solido, s.solidoCursor);
    liquido->setBox(liquido->x(), s.liquido.top, liquido->width(), liquido->height());
    spinta->setBox(spinta->x(), s.spinta.top, spinta->width(), s.spinta.height);
    peso->setBox(peso->x(), s.peso.top, peso->width(), s.peso.height);
    bilancia->setVisible(s.bilanciaVisible);
    bilancia->setCaption(qs(s.bilanciaCaption));
    nspinta1->setCaption(qs(s.nspinta1));
    nspinta2->setCaption(qs(s.nspinta2));
    vlspostato->setCaption(qs(s.vlspostato));
    Volumesolido->setCaption(qs(s.volumesolido));
    PESOINFO->setCaption(qs(s.pesoinfo));
    psllabel->setCaption(qs(s.psllabel));
    volvuoto->setCaption(qs(s.volvuoto));
    if ((Timer1->interval() == 0) != (s.timerInterval == 0))
        tellRestState();
    Timer1->setInterval(s.timerInterval);
    if (state_.focusToBarra) {
        state_.focusToBarra = false;
        BARRA->setFocus();
    }
}

// Only the step stops the timer, when the solid comes to rest; anything else that
// moves it starts the timer again.
void TForm1::tellRestState()
{
    QString state = form1::movingState;
    if (state_.timerInterval == 0 && state_.bilanciaVisible)
        state = form1::onBottomState.arg(qs(state_.bilanciaCaption).simplified().section(u' ', -1));
    else if (state_.timerInterval == 0)
        state = form1::floatingState.arg(qs(state_.vlspostato).simplified(), qs(state_.volumesolido).simplified());
    Solido->setAccessibleDescription(state);
    if (state_.timerInterval == 0)
        announcer_->announce(state);
}

void TForm1::Timer1Timer()
{
    model_.Timer1Timer();
    showState();
}

void TForm1::SolidoMouseMove(int x, int y)
{
    model_.SolidoMouseMove(sim::Integer(x), sim::Integer(y));
    showState();
}

void TForm1::CtiposolidoClick()
{
    state_.ctiposolidoIndex = Ctiposolido->currentIndex();
    model_.CtiposolidoClick();
    showState();
}

void TForm1::tipoLClick()
{
    state_.tipolIndex = tipol->currentIndex();
    model_.tipoLClick();
    showState();
}

void TForm1::BarraChange()
{
    state_.barraPosition = sim::Integer(BARRA->value());
    model_.BarraChange();
    showState();
}

void TForm1::SpeedButton1Click() { Application::instance()->terminate(); }

void TForm1::Label5Click() { Archimede->showModal(this); }

void TForm1::Memo2Click() { Memo2->hide(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Solido && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        SolidoMouseMove(at.x(), at.y());
    } else if (watched == Label5 && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
               && Label5->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Label5Click();
    } else if (watched == client_ && event->type() == QEvent::Resize) {
        GroupBox1->setGeometry(0, 0, client_->width(), form1::groupBoxHeight);
    }
    return Form::eventFilter(watched, event);
}
