#pragma once

#include "simulation/Real.h"

#include <array>
#include <string_view>

namespace sim {

struct Material {
    std::string_view itemText;   // as the list shows it, blanks included (UTF-8)
    std::string_view specificWeight;
    Real weight() const { return Real::decimal(specificWeight); }
};

// The fixed lists of solid materials and liquids the pupil chooses from.
class MaterialTables {
public:
    static const std::array<Material, 10>& solids();
    static const std::array<Material, 7>& liquids();
    // What the two combo boxes show before any choice.
    static constexpr std::string_view solidStartText = "  Sughero     ps   0.3";
    static constexpr std::string_view liquidStartText = " Acqua  ";
};

}  // namespace sim
