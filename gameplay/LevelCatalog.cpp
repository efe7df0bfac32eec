#include "gameplay/LevelCatalog.h"

#include <string>

#include "engine/core/Errors.h"

int LevelCatalog::SelectIndex(int levelIndex, int listLength, const std::vector<int>& loops) {
    if (listLength <= 0)
        throw LevelCatalogError("there are no levels to select level index " + std::to_string(levelIndex) + " from");
    // A damaged saved index must not end the game.
    const int i = levelIndex < 0 ? 0 : levelIndex;
    if (i < listLength) return i;
    if (loops.empty())
        throw LevelCatalogError("level index " + std::to_string(i) + " is past the " + std::to_string(listLength) +
                                " levels and the loop table is empty");
    // The remainder of the index itself, not of the distance past the end.
    const int k = (i % listLength) % static_cast<int>(loops.size());
    const int chosen = loops[static_cast<std::size_t>(k)];
    if (chosen < 0 || chosen >= listLength)
        throw engine::RangeError("loop table entry " + std::to_string(k) + " names level", chosen, listLength);
    return chosen;
}

const LevelData& LevelCatalog::Select(int levelIndex) const {
    return levels[static_cast<std::size_t>(SelectIndex(levelIndex, static_cast<int>(levels.size()), LoopsLevel))];
}
