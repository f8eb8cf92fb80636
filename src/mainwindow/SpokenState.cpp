#include "mainwindow/SpokenState.h"

#include "mainwindow/Form1Layout.h"
#include "simulation/MaterialTables.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <sstream>

namespace {
// What stands between a material's name and its specific weight in a list item.
constexpr std::string_view specificWeightMark = " ps ";

// The text with its runs of blanks made one blank, and none at either end.
std::string simplified(std::string_view text)
{
    std::istringstream words{std::string(text)};
    std::string word, result;
    while (words >> word)
        result += (result.empty() ? "" : " ") + word;
    return result;
}

std::string lastWord(const std::string& text)
{
    const std::string words = simplified(text);
    return words.substr(words.rfind(' ') == std::string::npos ? 0 : words.rfind(' ') + 1);
}

// The layout's state text with its %1, %2 … replaced by the values, in order.
std::string filledIn(std::string text, std::initializer_list<std::string> values)
{
    int n = 1;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(n++);
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

// The item a list shows: the one chosen, or the first before any choice, whose
// values the model starts from.
template <typename Table>
std::string_view chosen(const Table& table, int index)
{
    return table[index >= 0 && index < int(table.size()) ? std::size_t(index) : 0].itemText;
}

std::string lowerInitial(std::string text)
{
    if (!text.empty())
        text.front() = char(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}
}  // namespace

std::string SpokenState::name(std::string_view itemText)
{
    itemText = itemText.substr(0, itemText.find(specificWeightMark));
    itemText = itemText.substr(0, itemText.find('('));
    return simplified(itemText);
}

std::string SpokenState::number(const std::string& readout)
{
    std::string said = simplified(readout);
    std::replace(said.begin(), said.end(), '.', ',');
    return said;
}

std::string SpokenState::of(const sim::SimulationState& s)
{
    if (s.timerInterval != 0)
        return form1::movingState;
    const std::string solid = name(chosen(sim::MaterialTables::solids(), s.ctiposolidoIndex));
    const std::string liquid = lowerInitial(name(chosen(sim::MaterialTables::liquids(), s.tipolIndex)));
    if (s.bilanciaVisible)
        return filledIn(form1::onBottomState, {solid, liquid, number(s.pesoinfo), number(s.nspinta2),
                                               number(lastWord(s.bilanciaCaption))});
    return filledIn(form1::floatingState, {solid, liquid, number(s.pesoinfo), number(s.nspinta2),
                                           number(s.vlspostato), number(s.volumesolido)});
}
