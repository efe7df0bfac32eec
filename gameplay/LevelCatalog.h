#pragma once
// The designed levels in play order and the loop table that replays some of them once the player is
// past the last one.
#include <stdexcept>
#include <vector>

#include "gameplay/LevelData.h"

// A selection the lists cannot answer: an empty list or loop table, or a loop entry outside the list.
class LevelCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelCatalog {
public:
    std::vector<LevelData> levels;
    std::vector<int> LoopsLevel;  // indices into levels

    // The level that the saved 0-based level index plays.
    const LevelData& Select(int levelIndex) const;

    // The index into a list of listLength entries: the index itself while it is inside the list, else
    // the loop entry at (index mod listLength) mod the loop table's length. A negative index counts as 0.
    // Backgrounds use the same rule over their own list.
    static int SelectIndex(int levelIndex, int listLength, const std::vector<int>& loops);
};
