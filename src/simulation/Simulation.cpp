#include "simulation/Simulation.h"

#include "simulation/MaterialTables.h"
#include "simulation/Readout.h"

namespace sim {

namespace {
// Balance tolerance while wholly immersed: 0.01 weight units.
constexpr std::int64_t immersedToleranceHundredths = 1;
constexpr std::size_t numtestoLength = 11;

Integer int16(int value) { return static_cast<Integer>(value); }
}  // namespace

int Simulation::movement(Motion motion, Integer direzione)
{
    // Change of the solid's top per step: no drag, dragged down, dragged up.
    static constexpr int table[][3] = {
        {+1, +2, -3},   // falling: out of the liquid, or sinking
        {-1, +2, -2},   // rising while wholly immersed
        {0, +2, -2},    // hovering wholly immersed
        {-1, +3, -2},   // rising while partly immersed
        {0, 0, 0},      // floating
    };
    const int column = (direzione == 1 || direzione == 2) ? direzione : 0;
    return table[static_cast<int>(motion)][column];
}

void Simulation::move(Motion motion)
{
    s_.solido.top = int16(s_.solido.top + movement(motion, s_.direzione));
}

void Simulation::toNumtesto(std::string text)
{
    // The buffer holds 11 characters; a longer text loses its end.
    if (text.size() > numtestoLength)
        text.resize(numtestoLength);
    s_.numtesto = std::move(text);
}

void Simulation::formatFixed(const Exact& value, int width) { toNumtesto(Readout::fixed(value, width)); }

void Simulation::recomputeWeight()
{
    s_.pesosolido = Real::store(s_.pssolido * s_.barraPosition);
    formatFixed(s_.pesosolido, 10);
    s_.pesoinfo = s_.numtesto;
    s_.peso.height = roundToInteger(s_.pesosolido);
}

void Simulation::FormCreate()
{
    s_.ultimay = 0;
    s_.pssolido = Real::decimal("0.3");
    s_.psliquido = Real::decimal("1.0");
    s_.volume = solidVolume;
    s_.valspinta = Real{};
    s_.passo = 2;
    s_.volumesolido = Readout::integer(s_.volume);
    recomputeWeight();
    formatFixed(s_.psliquido, 3);
    s_.psllabel = s_.numtesto;
    s_.solido.top = startTop;
    s_.liquido.top = restLevel;
    s_.spinta.height = 0;
    s_.timerInterval = startInterval;
}

void Simulation::Timer1Timer()
{
    s_.bilanciaVisible = false;
    // Measured before the move; the whole step works on these.
    s_.fondosolido = int16(s_.solido.top + s_.solido.height);
    s_.centrosolido = int16(s_.solido.top + s_.solido.height / 2);
    const Integer level = s_.liquido.top;
    if (s_.fondosolido - 1 < level)
        outOfLiquid();
    else if (s_.solido.top > level)
        whollyImmersed();
    else
        partlyImmersed();
    s_.direzione = 0;
}

void Simulation::hangBars()
{
    s_.peso.top = s_.centrosolido;
    s_.spinta.top = int16(s_.centrosolido - s_.spinta.height);
}

void Simulation::outOfLiquid()
{
    move(Motion::Falling);
    s_.peso.top = s_.centrosolido;
    s_.valspinta = Real{};
    s_.spinta.height = 0;
    s_.nspinta1 = s_.nspinta2 = s_.vlspostato = "0";
}

void Simulation::whollyImmersed()
{
    const Exact surplus = s_.pesosolido - s_.valspinta;
    if (surplus.exceedsHundredths(immersedToleranceHundredths)) {
        move(Motion::Falling);
        hangBars();
        if (s_.solido.top > bottomTop) {
            s_.bilanciaVisible = true;
            s_.solido.top = bottomTop;
            formatFixed(surplus, 10);
            s_.bilanciaCaption = Readout::scale(s_.numtesto);
            s_.timerInterval = 0;
        }
    } else if ((s_.valspinta - s_.pesosolido).exceedsHundredths(immersedToleranceHundredths)) {
        move(Motion::WhollyRising);
        hangBars();
    } else {
        move(Motion::Hovering);
        hangBars();
    }
}

void Simulation::partlyImmersed()
{
    const std::int64_t tolerance = std::int64_t{s_.passo} * 100;
    if ((s_.pesosolido - s_.valspinta).exceedsHundredths(tolerance)) {
        move(Motion::Falling);
        updateImmersion();
    } else if ((s_.valspinta - s_.pesosolido).exceedsHundredths(tolerance)) {
        move(Motion::PartlyRising);
        updateImmersion();
    } else {
        // Floating: a drag tips the balance for the next step instead of moving the solid.
        if (s_.direzione == 2)
            s_.valspinta = Real::store(s_.valspinta + s_.passo);
        else if (s_.direzione == 1)
            s_.valspinta = Real::store(s_.valspinta - s_.passo);
        s_.spinta.height = roundToInteger(s_.pesosolido);
        hangBars();
        toNumtesto(Readout::fixedQuotient(s_.pesosolido, s_.psliquido, 10));
        s_.vlspostato = s_.numtesto;
        formatFixed(s_.pesosolido, 10);
        s_.nspinta1 = s_.nspinta2 = s_.numtesto;
        if (s_.direzione == 0)
            s_.timerInterval = 0;
    }
}

void Simulation::updateImmersion()
{
    s_.liquido.top = int16(restLevel - (s_.fondosolido - restLevel) / 2);
    s_.immerso = int16(s_.fondosolido - s_.liquido.top - 1);
    s_.valspinta = Real::store(s_.psliquido * s_.immerso);
    s_.spinta.height = roundToInteger(s_.valspinta);
    hangBars();
    s_.vlspostato = Readout::displacedVolume(s_.immerso);
    formatFixed(s_.valspinta, 10);
    s_.nspinta1 = s_.nspinta2 = s_.numtesto;
}

void Simulation::SolidoMouseMove(Integer x, Integer y)
{
    s_.timerInterval = fastInterval;
    s_.solidoCursor = 0;
    if (x <= 2 || x >= 50)
        return;
    s_.solidoCursor = gripCursor;
    if (y > s_.ultimay && s_.ultimay > 0)
        s_.direzione = 1;
    if (y < s_.ultimay && s_.ultimay > 0)
        s_.direzione = 2;
    s_.ultimay = y;
}

void Simulation::CtiposolidoClick()
{
    const auto& solids = MaterialTables::solids();
    if (s_.ctiposolidoIndex >= 0 && s_.ctiposolidoIndex < static_cast<int>(solids.size()))
        s_.pssolido = solids[static_cast<std::size_t>(s_.ctiposolidoIndex)].weight();
    s_.volumesolido = Readout::integer(s_.volume);
    recomputeWeight();
    s_.timerInterval = fastInterval;
    s_.focusToBarra = true;
}

void Simulation::tipoLClick()
{
    const auto& liquids = MaterialTables::liquids();
    if (s_.tipolIndex >= 0 && s_.tipolIndex < static_cast<int>(liquids.size()))
        s_.psliquido = liquids[static_cast<std::size_t>(s_.tipolIndex)].weight();
    s_.passo = int16(roundToInteger(s_.psliquido) + 1);
    formatFixed(s_.psliquido, 3);
    s_.psllabel = s_.numtesto;
    s_.solido.top = startTop;
    s_.liquido.top = restLevel;
    s_.valspinta = Real{};
    s_.spinta.height = 0;
    s_.peso.height = roundToInteger(s_.pesosolido);
    s_.timerInterval = fastInterval;
    s_.focusToBarra = true;
}

void Simulation::BarraChange()
{
    s_.solidoPenWidth = int16((s_.barraPosition + 5) / 3);
    s_.volvuoto = Readout::integer(solidVolume - s_.barraPosition);
    recomputeWeight();
    s_.timerInterval = fastInterval;
}

}  // namespace sim
