// A won level's progress under a kill or a full disk after every write of the win: the level index and
// number are stored together or not at all, and a win once stored is never undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <utility>

#include "FaultyVfs.h"
#include "GameHarness.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "gameplay/LevelManager.h"

using namespace testing_support;
using Fault = FaultyVfs::Fault;
namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 4, kLevelTotal = 5;

// Plays the level to its win in a child process whose store is the file, with the fault armed once the
// board has landed; the child's exit code is the number of writes the win made.
int PlayWin(const fs::path& file, Fault fault, int afterWrites) {
    return prefs_test::RunInChild([&] {
        FaultyVfs::Install();
        GameHarness game({CatalogOf({MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, 3, 0}}))}),
                          kLevel, kLevelTotal});
        auto store = std::make_unique<engine::SqlitePrefStore>(file);
        for (const auto& [key, value] : dynamic_cast<engine::MemoryPrefStore&>(engine::Prefs::Store()).Entries())
            store->Commit({engine::PrefChange{key, value}});
        engine::Prefs::Install(std::move(store));
        engine::LogCapture quiet;
        if (!game.StartLevel()) return 201;
        FaultyVfs::Arm(fault, afterWrites);
        game.TapCell(2, 2);
        if (!game.RunUntil([] { return LevelManager::Instance()->levelState() == LevelState::End; }, 6)) return 202;
        game.Step(3);
        return std::min(FaultyVfs::Writes(), 200);
    });
}

std::pair<int, int> StoredPair(const fs::path& file) {
    engine::SqlitePrefStore store(file);
    return {store.GetInt("Levelint"), store.GetInt("Level_Totalint")};
}

class WinProgress : public testing::TestWithParam<Fault> {
protected:
    prefs_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
};

TEST_P(WinProgress, IsNeverTornAndNeverGoesBackAfterAFaultAtAnyWrite) {
    const int clean = PlayWin(file, Fault::None, 0);
    ASSERT_TRUE(WIFEXITED(clean)) << "the win in a child";
    const int writes = WEXITSTATUS(clean);
    ASSERT_GT(writes, 0);
    ASSERT_LT(writes, 200);
    RecordProperty("writes", writes);
    ASSERT_EQ(StoredPair(file), std::make_pair(kLevel + 1, kLevelTotal + 1));

    const std::pair before(kLevel, kLevelTotal), after(kLevel + 1, kLevelTotal + 1);
    bool won = false;
    const int first = GetParam() == Fault::Kill ? 1 : 0;
    for (int n = first; n <= writes; ++n) {
        SCOPED_TRACE("fault after write " + std::to_string(n) + " of " + std::to_string(writes));
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);  // the child starts it anew

        const int status = PlayWin(file, GetParam(), n);
        if (GetParam() == Fault::Kill) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        const auto stored = StoredPair(file);
        EXPECT_TRUE(stored == before || stored == after) << "stored " << stored.first << ", " << stored.second;
        if (won) {
            EXPECT_EQ(stored, after) << "a stored win was undone";
        }
        won = won || stored == after;
    }
    if (GetParam() == Fault::Kill) {
        EXPECT_TRUE(won) << "a kill after the win's last write keeps the win";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, WinProgress, testing::Values(Fault::Kill, Fault::FailWrites),
                         [](const auto& info) { return info.param == Fault::Kill ? "Kill" : "FullDisk"; });

}  // namespace
