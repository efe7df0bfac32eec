#include "gameplay/LevelData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "framework/sheet/SheetGrid.h"
#include "gameplay/LevelText.h"

void LevelData::LoadData(const Kelo::SheetGrid& manager) { LoadData(manager.columns); }

void LevelData::LoadData(const std::vector<Kelo::VSData>& columns) { LevelText::Load(*this, columns); }

int LevelData::GetDropLevel() const {
    if (dropObjectChances.empty()) throw LevelDataError(levelName + " has no drop table to refill from");
    long long total = 0;
    for (const DropObjectChance& entry : dropObjectChances) total += entry.chance;
    if (total > std::numeric_limits<int>::max())
        throw LevelDataError(levelName + "'s drop weights add up to " + std::to_string(total) + ", too many to draw");
    const int r = engine::Random::Range(0, static_cast<int>(total));
    // Greater or equal, so the first entry wins one value more than its weight.
    long long sum = 0;
    for (const DropObjectChance& entry : dropObjectChances) {
        sum += entry.chance;
        if (sum >= r) return entry.level - 1;
    }
    return dropObjectChances.back().level - 1;
}

int LevelData::GetDropJustOrdered(int order) const {
    const int n = static_cast<int>(dropObjectChances.size());
    if (n < 2)
        throw LevelDataError(levelName + " has " + std::to_string(n) + " drop rows; the ordered drop needs at least 2");
    // The modulus is one less than the table's length: the walk never reaches the last entry.
    return engine::At(dropObjectChances, order % (n - 1), "drop order").level - 1;
}

bool LevelData::OrderedDropVaries(const std::vector<DropObjectChance>& table) {
    if (table.size() < 2) return false;
    return std::any_of(table.begin(), table.end() - 1,
                       [&](const DropObjectChance& row) { return row.level != table.front().level; });
}

int LevelData::CellIndex(int col, int cellRow) const {
    if (col < 0 || col >= column) throw engine::RangeError(levelName + " column", col, column);
    if (cellRow < 0 || cellRow >= row) throw engine::RangeError(levelName + " row", cellRow, row);
    return col + cellRow * column;
}
