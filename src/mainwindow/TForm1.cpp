#include "mainwindow/TForm1.h"

#include "app/Decifra.h"
#include "app/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/Credits.h"
#include "mainwindow/Form1Layout.h"
#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/ComboBox.h"
#include "platform/CursorTable.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "platform/Picture.h"
#include "platform/ResourcePicture.h"
#include "platform/Shape.h"
#include "platform/SpeedButton.h"
#include "platform/Timer.h"
#include "simulation/MaterialTables.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using form1::Kind;

namespace {
constexpr int hintPause = 10;

QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TForm1::TForm1()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

QWidget* TForm1::createControl(const QString& name, int kind, QWidget* parent)
{
    switch (static_cast<Kind>(kind)) {
    case Kind::Label: {
        auto* label = new Label(parent);
        for (const auto& row : form1::labels()) {
            if (row.name != name)
                continue;
            FontSpec font = form1::windowFont;
            if (row.fontColor.isValid())
                font.color = row.fontColor;
            label->setFontSpec(font);
            label->setBackground(parent == GroupBox1 ? form1::groupBoxColor : form1::windowColor);
            label->setAlignment(row.alignment);
            label->setCaption(row.caption);
            label->setAutoSize(row.autoSize);   // after the stored caption: loading fits nothing
        }
        return label;
    }
    case Kind::Shape:
        for (const auto& row : form1::shapes())
            if (row.name == name)
                return new Shape(parent, row.style);
        return nullptr;
    case Kind::SpeedButton: {
        auto* button = new SpeedButton(parent);
        const bool scale = name == QLatin1String("bilancia");
        button->setFontSpec(scale ? form1::bilanciaFont : form1::windowFont);
        button->setText(scale ? form1::bilanciaCaption : form1::exitCaption);
        return button;
    }
    case Kind::Picture: {
        auto* picture = new Picture(parent);
        picture->setImage(ResourcePicture::load(QStringLiteral("floor")), true);
        return picture;
    }
    case Kind::Panel: {
        auto* panel = new QWidget(parent);
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, form1::windowColor);
        panel->setPalette(palette);
        panel->setFocusPolicy(Qt::NoFocus);
        return panel;
    }
    case Kind::GroupBox:
        return GroupBox1 = new GroupBox(parent, form1::groupBoxColor);
    case Kind::ComboBox:
        for (const auto& row : form1::combos()) {
            if (row.name != name)
                continue;
            auto* combo = new ComboBox(parent, row.color, row.font, form1::comboRowHeight);
            const bool solids = name == QLatin1String("Ctiposolido");
            if (solids)
                for (const auto& material : sim::MaterialTables::solids())
                    combo->addItem(QString::fromUtf8(material.itemText.data(), qsizetype(material.itemText.size())));
            else
                for (const auto& liquid : sim::MaterialTables::liquids())
                    combo->addItem(QString::fromUtf8(liquid.itemText.data(), qsizetype(liquid.itemText.size())));
            combo->setMaxVisibleItems(row.visibleRows);
            combo->setStartText(row.startText);
            return combo;
        }
        return nullptr;
    case Kind::ScrollBar: {
        auto* bar = new QScrollBar(Qt::Vertical, parent);
        bar->setRange(form1::barraMin, form1::barraMax);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setValue(form1::barraPosition);
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case Kind::Memo: {
        auto* memo = new Memo(parent, form1::noticeColor, form1::noticeFont);
        memo->setLines(form1::noticeLines);
        memo->hide();
        return memo;
    }
    }
    return nullptr;
}

void TForm1::loadLayout()
{
    setWindowTitle(form1::windowTitle);
    setWindowIcon(ResourcePicture::mainIcon());
    setFont(form1::windowFont.font());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, form1::windowColor);
    setPalette(palette);
    setAutoFillBackground(true);

    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    client_ = new QWidget;
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller_);

    controls_.insert(QStringLiteral("Form1"), client_);
    for (const auto& row : form1::controls()) {
        QWidget* parent = controls_.value(row.parent);
        QWidget* widget = createControl(row.name, static_cast<int>(row.kind), parent);
        widget->setObjectName(row.name);
        widget->setGeometry(row.box);
        controls_.insert(row.name, widget);
    }
    for (const auto& hint : form1::hints())
        controls_.value(hint.control)->setToolTip(hint.text);
    CursorTable::assign(controls_.value(QStringLiteral("Label5")), CursorTable::crSize);
    const QStringList& order = form1::tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(controls_.value(order[i - 1]), controls_.value(order[i]));

    bindNames();
    Timer1 = new Timer(this);
    client_->setMinimumSize(contentExtent());
    scroller_->setWidget(client_);
    client_->installEventFilter(this);
    wireEvents();
    seedState();
}

void TForm1::bindNames()
{
    auto label = [this](const char* name) { return static_cast<Label*>(controls_.value(QLatin1String(name))); };
    auto shape = [this](const char* name) { return static_cast<Shape*>(controls_.value(QLatin1String(name))); };
    Label11 = label("Label11"), Label2 = label("Label2"), Label5 = label("Label5"), Label6 = label("Label6");
    Label7 = label("Label7"), psllabel = label("psllabel"), nspinta2 = label("nspinta2"), nspinta1 = label("nspinta1");
    vlspostato = label("vlspostato"), PESOINFO = label("PESOINFO"), lbautore = label("lbautore");
    Volumesolido = label("Volumesolido"), volvuoto = label("volvuoto");
    liquido = shape("liquido"), Solido = shape("Solido"), spinta = shape("spinta"), peso = shape("peso");
    bilancia = static_cast<SpeedButton*>(controls_.value("bilancia"));
    SpeedButton1 = static_cast<SpeedButton*>(controls_.value("SpeedButton1"));
    Image1 = static_cast<Picture*>(controls_.value("Image1"));
    Panel1 = controls_.value("Panel1");
    Ctiposolido = static_cast<ComboBox*>(controls_.value("Ctiposolido"));
    tipol = static_cast<ComboBox*>(controls_.value("tipol"));
    BARRA = static_cast<QScrollBar*>(controls_.value("BARRA"));
    Memo2 = static_cast<Memo*>(controls_.value("Memo2"));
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
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(0, 0, screen.width(), screen.height());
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
    if (Solido->property("cursorNumber").toInt() != s.solidoCursor)
        CursorTable::assign(Solido, s.solidoCursor);
    liquido->setBox(liquido->x(), s.liquido.top, liquido->width(), liquido->height());
    spinta->setBox(spinta->x(), s.spinta.top, spinta->width(), s.spinta.height);
    peso->setBox(peso->x(), s.peso.top, peso->width(), s.peso.height);
    bilancia->setVisible(s.bilanciaVisible);
    bilancia->setText(qs(s.bilanciaCaption));
    nspinta1->setCaption(qs(s.nspinta1));
    nspinta2->setCaption(qs(s.nspinta2));
    vlspostato->setCaption(qs(s.vlspostato));
    Volumesolido->setCaption(qs(s.volumesolido));
    PESOINFO->setCaption(qs(s.pesoinfo));
    psllabel->setCaption(qs(s.psllabel));
    volvuoto->setCaption(qs(s.volvuoto));
    Timer1->setInterval(s.timerInterval);
    if (state_.focusToBarra) {
        state_.focusToBarra = false;
        BARRA->setFocus();
    }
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

void TForm1::Label5Click() { Archimede->showModal(); }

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
