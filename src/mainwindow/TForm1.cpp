#include "mainwindow/TForm1.h"

#include "shared/WindowReferences.h"
#include "mainwindow/Credits.h"
#include "mainwindow/Form1Layout.h"
#include "mainwindow/SpokenState.h"
#include "platform/forms/Application.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Container.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Shape.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Toolkit.h"
#include "shared/WindowFont.h"

using forms::Toolkit;

namespace {
constexpr int hintPause = 10;

// Written as a copy: GCC 12 warns of an overlap in an in-place replace here (a
// false alarm of its string header, seen once the inlining changed).
std::string withLineFeeds(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n')
            result += text[i];
    return result;
}
}  // namespace

TForm1::TForm1() : Form("Form1") { peer().setBorder(forms::FormPeer::Border::None); }

TForm1::~TForm1() = default;

forms::Control* TForm1::control(const std::string& name) const
{
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void TForm1::loadLayout()
{
    forms::FormPeer& window = peer();
    window.setCaption(form1::windowTitle);
    window.setIcon("MAINICON");
    window.setFont(WindowFont::spec());
    window.setColor(form1::windowColor);

    controls_ = Form1Builder::build(*this, *this);
    window.addAnnouncer();
    timer_ = std::make_unique<forms::Timer>();
    Timer1 = timer_.get();
    // The top bar spans the client, however wide the window is.
    onClientResize = [this](forms::Size client) { GroupBox1->setBounds({0, 0, client.width, form1::groupBoxHeight}); };
    window.setClientExtent(contentExtent());
    wireEvents();
    seedState();
}

// The extent the visible controls reach; the top bar follows the window's width and does not count.
forms::Size TForm1::contentExtent() const
{
    forms::Rect extent;
    for (const auto& row : form1::controls()) {
        const forms::Control* child = control(row.name);
        if (row.parent == "Form1" && child != GroupBox1 && child->visible())
            extent = extent.united(child->bounds());
    }
    return {extent.right(), extent.bottom()};
}

void TForm1::wireEvents()
{
    Timer1->onTimer = [this] { Timer1Timer(); };
    Solido->onMouseMove = [this](forms::Point at) { SolidoMouseMove(at.x, at.y); };
    Ctiposolido->onChange = [this] { CtiposolidoClick(); };
    tipol->onChange = [this] { tipoLClick(); };
    BARRA->onChange = [this] { BarraChange(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    Memo2->onClick = [this] { Memo2Click(); };
    Label5->onClick = [this] { Label5Click(); };
    Label5->setPressAction([this] { Label5Click(); });
}

void TForm1::seedState()
{
    const auto box = [](const forms::Control* c) {
        const forms::Rect r = c->bounds();
        return sim::VerticalBox{sim::Integer(r.top), sim::Integer(r.height)};
    };
    state_.solido = box(Solido);
    state_.solidoPenWidth = sim::Integer(Solido->penWidth());
    state_.liquido = box(liquido);
    state_.spinta = box(spinta);
    state_.peso = box(peso);
    state_.bilanciaVisible = true;
    state_.bilanciaCaption = bilancia->caption();
    state_.nspinta1 = nspinta1->caption();
    state_.nspinta2 = nspinta2->caption();
    state_.vlspostato = vlspostato->caption();
    state_.volumesolido = Volumesolido->caption();
    state_.pesoinfo = PESOINFO->caption();
    state_.psllabel = psllabel->caption();
    state_.volvuoto = volvuoto->caption();
    state_.timerInterval = Timer1->interval();
    state_.barraPosition = sim::Integer(BARRA->position());
}

void TForm1::FormCreate()
{
    for (const std::string& name : form1::pointingHandControls())
        control(name)->setCursor(form1::pointingHandCursor);
    peer().coverScreen();
    forms::Application& app = Toolkit::current().application();
    app.setHintColor(forms::colors::clAqua);
    app.setHintPause(hintPause);
    // The hint window breaks lines at line feeds alone.
    lbautore->setHint(withLineFeeds(Credits::hint()));
    model_.FormCreate();
    showState();
    if (Toolkit::current().screen().pixelsPerInch() > form1::designDpiLimit) {
        Memo2->setVisible(true);
        Memo2->bringToFront();
    }
    BARRA->setFocus();
}

void TForm1::showState()
{
    const sim::SimulationState& s = state_;
    const auto place = [](forms::Control* c, int top, int height) {
        const forms::Rect r = c->bounds();
        c->setBounds({r.left, top, r.width, height});
    };
    place(Solido, s.solido.top, s.solido.height);
    if (s.solido.top != restTop_ || s.solido.height != restHeight_)
        pointerRun_ = false;
    Solido->setPenWidth(s.solidoPenWidth);
    if (solidoCursorShown_ != s.solidoCursor) {
        Solido->setCursor(s.solidoCursor);
        solidoCursorShown_ = s.solidoCursor;
    }
    place(liquido, s.liquido.top, liquido->bounds().height);
    place(spinta, s.spinta.top, s.spinta.height);
    place(peso, s.peso.top, s.peso.height);
    bilancia->setVisible(s.bilanciaVisible);
    bilancia->setCaption(s.bilanciaCaption);
    nspinta1->setCaption(s.nspinta1);
    nspinta2->setCaption(s.nspinta2);
    vlspostato->setCaption(s.vlspostato);
    Volumesolido->setCaption(s.volumesolido);
    PESOINFO->setCaption(s.pesoinfo);
    psllabel->setCaption(s.psllabel);
    volvuoto->setCaption(s.volvuoto);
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
    const std::string state = SpokenState::of(state_);
    Solido->setAccessibleDescription(state);
    if (state_.timerInterval != 0)
        return;
    // Any pointer passing over the solid starts the timer, which stops again at
    // once where the solid was: with a reader running, every crossing of the
    // tank would repeat the last rest word for word. A rest after a drag, a
    // choice or a new cavity is told, even in the words of the one before.
    if (!pointerRun_ || state != restTold_)
        peer().announce(state);
    restTold_ = state;
    restTop_ = state_.solido.top;
    restHeight_ = state_.solido.height;
    pointerRun_ = false;
}

void TForm1::Timer1Timer()
{
    model_.Timer1Timer();
    showState();
}

void TForm1::SolidoMouseMove(int x, int y)
{
    const bool resting = state_.timerInterval == 0;
    model_.SolidoMouseMove(sim::Integer(x), sim::Integer(y));
    if (resting && state_.timerInterval != 0)
        pointerRun_ = true;
    showState();
}

void TForm1::CtiposolidoClick()
{
    state_.ctiposolidoIndex = Ctiposolido->itemIndex();
    pointerRun_ = false;
    model_.CtiposolidoClick();
    showState();
}

void TForm1::tipoLClick()
{
    state_.tipolIndex = tipol->itemIndex();
    pointerRun_ = false;
    model_.tipoLClick();
    showState();
}

void TForm1::BarraChange()
{
    state_.barraPosition = sim::Integer(BARRA->position());
    pointerRun_ = false;
    model_.BarraChange();
    showState();
}

void TForm1::SpeedButton1Click() { Toolkit::current().application().terminate(); }

void TForm1::Label5Click() { Archimede.form().showModal(this); }

void TForm1::Memo2Click() { Memo2->setVisible(false); }
