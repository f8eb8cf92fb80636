#include "simulation/MaterialTables.h"

namespace sim {

const std::array<Material, 10>& MaterialTables::solids()
{
    static const std::array<Material, 10> table{{
        {"  Sughero     ps   0.3", "0.3"},
        {"  Cera          ps   0.8", "0.8"},
        {"  Vetro         ps   2.6", "2.6"},
        {"  Alluminio    ps   2.7", "2.7"},
        {"  Ferro         ps   7.8", "7.8"},
        {"  Oro            ps 19.5", "19.5"},
        {"  Platino       ps  21.4", "21.4"},
        {"  Legno        ps   0.7", "0.7"},
        {"  Marmo       ps    2.7", "2.7"},
        {"  Ghiaccio    ps   0.9", "0.9"},
    }};
    return table;
}

const std::array<Material, 7>& MaterialTables::liquids()
{
    static const std::array<Material, 7> table{{
        {"  Acqua  (a 4\u00b0)  ps   1.0      ", "1.0"},
        {"  Acqua marina  ps   1.3", "1.3"},
        {"  Benzina        ps   0.78", "0.78"},
        {"  Alcol etilico   ps   0.80        ", "0.8"},
        {"  Mercurio      ps  13.60", "13.6"},
        {"  Olio d'oliva   ps   0.91", "0.91"},
        {"  Glicerina      ps   1.26", "1.26"},
    }};
    return table;
}

}  // namespace sim
