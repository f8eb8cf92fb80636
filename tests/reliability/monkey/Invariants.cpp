#include "monkey/Invariants.h"

#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "mainwindow/Form1Layout.h"
#include "mainwindow/TForm1.h"
#include "platform/qt/CursorTable.h"
#include "platform/qt/MediaPlayer.h"
#include "platform/qt/ModalInput.h"
#include "platform/qt/Widgets.h"
#include "simulation/MaterialTables.h"
#include "simulation/Readout.h"
#include "simulation/Simulation.h"
#include "title/TformPresenta.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QScrollBar>
#include <algorithm>
#include <sstream>

using qtforms::CursorTable;
using qtforms::Label;
using qtforms::qt;
using qtforms::widgetOf;

namespace {
using sim::Readout;

std::string text(const std::string& s) { return '"' + s + '"'; }
std::string text(const QString& s) { return text(s.toStdString()); }

template <class A, class B>
std::string differ(const char* what, const A& actual, const B& expected)
{
    std::ostringstream out;
    out << what << ": is " << actual << ", should be " << expected;
    return out.str();
}

std::string boxText(const QRect& r)
{
    std::ostringstream out;
    out << '(' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
    return out.str();
}

// The layout's controls under one parent, bottom first, as the toolkit stacks them now.
QStringList stackingUnder(const QWidget* parent)
{
    QStringList names;
    for (const QObject* child : parent->children()) {
        const QString name = child->objectName();
        for (const auto& control : form1::controls())
            if (control.name == name.toStdString())
                names << name;
    }
    return names;
}

const form1::LabelSettings* labelSettings(const std::string& name)
{
    for (const auto& row : form1::labels())
        if (row.name == name)
            return &row;
    return nullptr;
}

bool isReadout(const std::string& s)
{
    // Two decimals at the end, blanks only in front.
    const std::size_t point = s.rfind('.');
    const std::size_t first = s.find_first_not_of(' '), last = s.find_last_not_of(' ');
    return point != std::string::npos && point > 0 && point == s.size() - 3
        && s.substr(first, last - first + 1).find(' ') == std::string::npos;
}
}  // namespace

void Invariants::capture()
{
    for (const auto& control : form1::controls())
        boxes_.insert(QString::fromStdString(control.name), widgetOf(Form1->control(control.name))->geometry());
    for (const char* parent : {"Form1", "Panel1", "GroupBox1"})
        stacking_.insert(parent, stackingUnder(widgetOf(Form1->control(parent))));
    noticeAtStart_ = QGuiApplication::primaryScreen()->logicalDotsPerInchY() > form1::designDpiLimit;
    infoBoxes_ = {{"Image1", qt(Archimede->Image1)->geometry()},
                  {"Memo1", qt(Archimede->Memo1)->geometry()},
                  {"Button1", qt(Archimede->Button1)->geometry()}};
    // Where the frame goes: the window has not been shown, so it has no frame yet.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const forms::Size outer = Archimede->outerSize();
    infoPlace_ = QRect(qtforms::toQt(TArchimede::centredPlace(screen.width(), screen.height(), outer)),
                       qtforms::toQt(outer));
    infoText_ = qt(Archimede->Memo1)->shownLines();
}

std::string Invariants::model() const
{
    const sim::SimulationState& s = Form1->state();
    const int position = qt(Form1->BARRA)->value();
    if (s.barraPosition != position)
        return differ("the model's BARRA.Position", s.barraPosition, position);
    if (position < 1 || position > 80)
        return differ("BARRA.Position", position, "within 1..80");
    const sim::Real weight = sim::Real::store(s.pssolido * static_cast<sim::Integer>(position));
    if (!(s.pesosolido == weight))
        return differ("pesosolido", Readout::exact(s.pesosolido), Readout::exact(weight));
    if (s.peso.height != sim::roundToInteger(s.pesosolido))
        return differ("peso.Height", s.peso.height, sim::roundToInteger(s.pesosolido));
    const int cavity = qt(Form1->volvuoto)->captionText().toInt();
    if (cavity + position != 80)
        return differ("volvuoto + BARRA.Position", cavity + position, 80);
    const int pen = (position + 5) / 3;
    if (Form1->Solido->penWidth() != pen || s.solidoPenWidth != pen)
        return differ("Solido.Pen.Width", Form1->Solido->penWidth(), pen);
    const int interval = Form1->Timer1->interval();
    if (interval != 0 && interval != 10 && interval != 200)
        return differ("Timer1.Interval", interval, "0, 10 or 200");
    if (interval != s.timerInterval)
        return differ("Timer1.Interval against the model", interval, s.timerInterval);
    if (Form1->Timer1->running() != (interval != 0))
        return differ("Timer1 running", Form1->Timer1->running(), interval != 0);
    if (leftStartRate_ && interval == 200)
        return "Timer1 is back at 200 ms after the pupil's first input";

    // Every caption shows the state behind it.
    const struct {
        const Label* label;
        const std::string& state;
    } captions[] = {{qt(Form1->nspinta1), s.nspinta1},         {qt(Form1->nspinta2), s.nspinta2},
                    {qt(Form1->vlspostato), s.vlspostato},     {qt(Form1->Volumesolido), s.volumesolido},
                    {qt(Form1->PESOINFO), s.pesoinfo},         {qt(Form1->psllabel), s.psllabel},
                    {qt(Form1->volvuoto), s.volvuoto}};
    for (const auto& c : captions)
        if (c.label->captionText().toStdString() != c.state)
            return differ(c.label->objectName().toStdString().c_str(), text(c.label->captionText()), text(c.state));
    const QAbstractButton* bilancia = qt(Form1->bilancia);
    if (bilancia->text().toStdString() != s.bilanciaCaption)
        return differ("bilancia.Caption", text(bilancia->text()), text(s.bilanciaCaption));
    if (bilancia->isHidden() == s.bilanciaVisible)
        return differ("bilancia.Visible", !bilancia->isHidden(), s.bilanciaVisible);
    if (s.pesoinfo != Readout::fixed(s.pesosolido, 10))
        return differ("PESOINFO", text(s.pesoinfo), text(Readout::fixed(s.pesosolido, 10)));
    if (s.psllabel != Readout::fixed(s.psliquido, 3))
        return differ("psllabel", text(s.psllabel), text(Readout::fixed(s.psliquido, 3)));
    if (s.volvuoto != Readout::integer(80 - position))
        return differ("volvuoto", text(s.volvuoto), 80 - position);
    if (s.volumesolido != "80")
        return differ("Volumesolido", text(s.volumesolido), "80");
    // The design placeholders stand until the first step writes both.
    if (s.nspinta1 != "nspinta1" && s.nspinta1 != s.nspinta2)
        return differ("nspinta1 against nspinta2", text(s.nspinta1), text(s.nspinta2));
    if (s.bilanciaVisible && s.bilanciaCaption != "12345" && (s.bilanciaCaption.rfind("Peso:", 0) != 0 || s.bilanciaCaption.size() != 15))
        return differ("the scale's reading", text(s.bilanciaCaption), "\"Peso:\" and 10 characters");

    // The specific weights are the rows the lists show.
    const auto& solids = sim::MaterialTables::solids();
    const int solid = qt(Form1->Ctiposolido)->currentIndex();
    const sim::Real pssolido = solid >= 0 ? solids[std::size_t(solid)].weight() : sim::Real::decimal("0.3");
    if (!(s.pssolido == pssolido))
        return differ("pssolido for the chosen item", Readout::exact(s.pssolido), solid);
    const auto& liquids = sim::MaterialTables::liquids();
    const int liquid = qt(Form1->tipol)->currentIndex();
    const sim::Real psliquido = liquid >= 0 ? liquids[std::size_t(liquid)].weight() : sim::Real::decimal("1.0");
    if (!(s.psliquido == psliquido))
        return differ("psliquido for the chosen item", Readout::exact(s.psliquido), liquid);
    if (s.passo != sim::roundToInteger(s.psliquido) + 1)
        return differ("passo", s.passo, sim::roundToInteger(s.psliquido) + 1);
    if (s.solidoCursor != 0 && s.solidoCursor != sim::Simulation::gripCursor)
        return differ("Solido.Cursor", s.solidoCursor, "0 or 6");
    if (CursorTable::numberOf(qt(Form1->Solido)) != s.solidoCursor)
        return differ("Solido's cursor number", CursorTable::numberOf(qt(Form1->Solido)), s.solidoCursor);
    return {};
}

std::string Invariants::tree() const
{
    const sim::SimulationState& s = Form1->state();
    for (const char* parent : {"Form1", "Panel1", "GroupBox1"})
        if (stackingUnder(widgetOf(Form1->control(parent))) != stacking_.value(parent))
            return std::string("the stacking of the controls in ") + parent + " changed: "
                + stackingUnder(widgetOf(Form1->control(parent))).join(u' ').toStdString();
    for (const auto& control : form1::controls()) {
        const QWidget* w = widgetOf(Form1->control(control.name));
        if (!w)
            return "control " + control.name + " is gone";
        const std::string parent = control.parent == "Form1" ? std::string() : control.parent;
        if (w->parentWidget() != (parent.empty() ? qt(Form1)->client() : widgetOf(Form1->control(parent))))
            return "control " + control.name + " has another parent";
        const QRect was = boxes_.value(QString::fromStdString(control.name));
        QRect should = was;
        const auto vertical = [&](const sim::VerticalBox& b) {
            should = QRect(was.x(), b.top, was.width(), std::max<int>(b.height, 0));
        };
        if (control.name == "Solido")
            vertical(s.solido);
        else if (control.name == "liquido")
            vertical(s.liquido);
        else if (control.name == "spinta")
            vertical(s.spinta);
        else if (control.name == "peso")
            vertical(s.peso);
        else if (control.name == "GroupBox1" && qt(Form1)->isVisible())
            should = QRect(0, 0, qt(Form1)->client()->width(), form1::groupBoxHeight);
        const form1::LabelSettings* label = labelSettings(control.name);
        if (label && label->autoSize) {
            // An auto-size label moves only the edge its alignment leaves free.
            const QRect now = w->geometry();
            const bool kept = label->alignment == Label::Alignment::Left ? now.left() == was.left()
                                                                          : now.right() == was.right();
            if (!kept || now.top() != was.top())
                return "auto-size label " + control.name + " moved its anchored edge: "
                    + boxText(now) + " was " + boxText(was);
            continue;
        }
        if (w->geometry() != should)
            return "control " + control.name + " is at " + boxText(w->geometry()) + ", should be at "
                + boxText(should) + " (window " + boxText(qt(Form1)->geometry()) + ", content "
                + boxText(qt(Form1)->client()->geometry()) + ", shown " + std::to_string(qt(Form1)->isVisible())
                + ", modal run " + std::to_string(qt(Form1)->inModalRun()) + ", focus window "
                + (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "none")
                + ")";
        // The control's own flag: a shape its panel paints keeps its widget hidden.
        const bool shown = Form1->control(control.name)->visible();
        const bool shouldShow = control.name == "bilancia" ? s.bilanciaVisible
                              : control.name == "Memo2"    ? shown
                                                           : true;
        if (shown != shouldShow)
            return "control " + control.name + (shown ? " shows" : " is hidden");
    }
    const QSize extent = qt(Form1)->client()->minimumSize();
    if (extent != QSize(956, 598))
        return "the scrolled extent is " + std::to_string(extent.width()) + "x" + std::to_string(extent.height());
    for (const auto& [name, box] : infoBoxes_.asKeyValueRange()) {
        const QWidget* w = name == QLatin1String("Image1")   ? static_cast<QWidget*>(qt(Archimede->Image1))
                         : name == QLatin1String("Memo1")    ? static_cast<QWidget*>(qt(Archimede->Memo1))
                                                             : static_cast<QWidget*>(qt(Archimede->Button1));
        if (w->geometry() != box)
            return "information window control " + name.toStdString() + " moved to " + boxText(w->geometry());
    }
    return {};
}

std::string Invariants::windows(bool handedOver) const
{
    // The toolkit's modal loop, not the interface's run: the run lasts until the
    // window system has taken the window off the screen, and input may come
    // meanwhile, to a window that is hidden already.
    const bool infoOpen = qt(Archimede)->inModalRun();
    if (qt(formPresenta)->isVisible() == handedOver)
        return handedOver ? "the title window is back after the hand-over" : "the title window went away";
    if (qt(Form1)->isVisible() != handedOver)
        return handedOver ? "the simulation window is not shown" : "the simulation window shows before the hand-over";
    if (handedOver && !qt(Form1)->inModalRun())
        return "the simulation window's modal run ended";
    if (qt(Archimede)->isVisible() != infoOpen)
        return "the information window shows outside its modal run";
    if (infoOpen && !qtforms::ModalInput::blocked(qt(Form1)) && !QApplication::activePopupWidget())
        return "the information window is open but not modal";
    const auto* music = static_cast<const qtforms::MediaPlayer*>(formPresenta->media());
    if (handedOver && (formPresenta->TimerM->running() || music->sequencer().isPlaying()))
        return "the title's timer or music is still going after the hand-over";
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == qt(formPresenta) || top == qt(Form1) || top == qt(Archimede))
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(top))
            return "an error box shows: " + box->text().toStdString();
        const Qt::WindowType type = top->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip)
            return "an unexpected window shows: " + std::string(top->metaObject()->className()) + " "
                + top->windowTitle().toStdString();
    }
    return {};
}

std::string Invariants::notice()
{
    const bool hidden = qt(Form1->Memo2)->isHidden();
    if (!noticeAtStart_ && !hidden)
        return "the small-fonts notice shows at 100 dpi or less";
    if (noticeGone_ && !hidden)
        return "the small-fonts notice came back";
    noticeGone_ = noticeGone_ || hidden;
    return {};
}

std::string Invariants::afterEvent(bool handedOver)
{
    if (Form1->Timer1->interval() != 200)
        leftStartRate_ = true;
    // The device closes once the simulation window has painted, a turn or two
    // of the event loop after the hand-over.
    eventsHandedOver_ = handedOver ? eventsHandedOver_ + 1 : 0;
    const auto* music = static_cast<const qtforms::MediaPlayer*>(formPresenta->media());
    if (eventsHandedOver_ > closeWithin && music->sequencer().isOpen())
        return "the title's music device is still open well after the hand-over";
    std::string broken = windows(handedOver);
    if (broken.empty())
        broken = model();
    if (broken.empty())
        broken = tree();
    if (broken.empty())
        broken = notice();
    return broken;
}

void Invariants::beforeTick()
{
    nspintaBefore_ = Form1->state().nspinta1;
    vlspostatoBefore_ = Form1->state().vlspostato;
}

std::string Invariants::afterTick()
{
    const sim::SimulationState& s = Form1->state();
    if (s.direzione != 0)
        return differ("direzione after a step", s.direzione, 0);
    const std::string& nspinta = s.nspinta1;
    const std::string& vlspostato = s.vlspostato;
    const std::string floating = Readout::fixed(s.pesosolido, 10);
    const bool nspintaOk = nspinta == nspintaBefore_ || nspinta == "0" || nspinta == floating
                        || nspinta == Readout::fixed(s.valspinta, 10);
    if (!nspintaOk)
        return differ("nspinta1 after a step", text(nspinta), "0, the buoyant force or the weight");
    const bool vlOk = vlspostato == vlspostatoBefore_ || vlspostato == "0"
                   || vlspostato == Readout::displacedVolume(s.immerso)
                   || vlspostato == Readout::fixedQuotient(s.pesosolido, s.psliquido, 10);
    if (!vlOk || (vlspostato != "0" && !isReadout(vlspostato)))
        return differ("vlspostato after a step", text(vlspostato), "0 or a displaced volume");
    if (s.bilanciaVisible) {
        const std::string reading = "Peso:" + Readout::fixed(s.pesosolido - s.valspinta, 10);
        if (s.solido.top != sim::Simulation::bottomTop || s.timerInterval != 0 || s.bilanciaCaption != reading)
            return "the scale shows " + text(s.bilanciaCaption) + " with the solid at "
                + std::to_string(s.solido.top) + ", should show " + text(reading) + " at the bottom, timer stopped";
    } else if (s.timerInterval == 0 && nspinta != floating) {
        return "a step stopped the timer with the solid neither floating nor on the bottom";
    }
    return {};
}

void Invariants::infoClosed()
{
    infoPlace_ = qt(Archimede)->frameGeometry();
    infoText_ = qt(Archimede->Memo1)->shownLines();
}

std::string Invariants::infoOpened()
{
    if (qt(Archimede)->frameGeometry() != infoPlace_)
        return "the information window opened at " + boxText(qt(Archimede)->frameGeometry()) + " (frame), should be at "
            + boxText(infoPlace_);
    if (qt(Archimede->Memo1)->shownLines() != infoText_)
        return "the information window lost the text it had";
    return {};
}
