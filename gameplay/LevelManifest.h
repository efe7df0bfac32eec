#pragma once
// The pack's manifest: what the level text cannot say. Every entry remembers its line, so a refusal
// can point at it.
//   { "levels": ["Level 1", ...], "loopsLevel": [10, ...], "leftComboAllowed": {"Level 3": 4},
//     "dropTable": {"Level 1": [{"egg": 2, "weight": 10}, {"egg": 3, "weight": 0}]} }
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/LevelData.h"

struct LevelManifest {
    struct Name {
        std::string name;
        int line;
    };
    struct Loop {
        int index;
        int line;
    };
    struct Combo {
        std::string name;
        int period;
        int line;
    };

    std::vector<Name> levels;
    std::vector<Loop> loopsLevel;
    std::vector<Combo> leftComboAllowed;
    // A drop table given row by row, in place of the one the level text numbers by position.
    struct Drops {
        std::string name;
        std::vector<DropObjectChance> table;
        int line;
    };
    std::vector<Drops> dropTable;

    // Checks the form and the entries that need no level text; throws LevelPackError.
    static LevelManifest Read(std::string_view text, const std::string& fileName);
    // Whether the level list holds this name.
    bool Lists(const std::string& name) const;
};
