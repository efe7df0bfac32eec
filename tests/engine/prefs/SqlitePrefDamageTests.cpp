// A preference store that is damaged, holds one bad entry, or cannot be written: the player's progress is
// kept, as much of it as can still be read, with one error line saying what happened.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

using namespace engine;
using prefs_test::ExitedWith;
using prefs_test::Quoted;
using prefs_test::ReadFile;
using prefs_test::RunInChild;
namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 40;

class StoreDamage : public testing::Test {
protected:
    // The player's progress and forty other entries, in a store closed cleanly.
    void MakeStore() {
        SqlitePrefStore store(file);
        store.Commit({{"Levelint", 11}, {"Level_Totalint", 12}});
        for (int i = 0; i < kEntries; ++i) store.SetInt("entry" + std::to_string(i), i);
    }
    void ExecSql(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    static void ExpectProgress(const SqlitePrefStore& store) {
        EXPECT_EQ(store.GetInt("Levelint"), 11);
        EXPECT_EQ(store.GetInt("Level_Totalint"), 12);
        for (int i = 0; i < kEntries; ++i) EXPECT_EQ(store.GetInt("entry" + std::to_string(i)), i) << i;
    }

    prefs_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
    fs::path aside = file.string() + ".corrupt";
};

// The quick check passes such a file, and lookups through its damaged index miss entries silently.
TEST_F(StoreDamage, AStoreTruncatedByOneByteIsRepairedWithEveryEntry) {
    MakeStore();
    fs::resize_file(file, fs::file_size(file) - 1);
    const std::string damaged = ReadFile(file);
    LogCapture log;
    {
        SqlitePrefStore store(file);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0].message;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find(Quoted(file) + " is damaged ("), std::string::npos) << line;
        EXPECT_NE(line.find("kept 42 entries (Level_Totalint, Levelint, entry0, "), std::string::npos) << line;
        EXPECT_NE(line.find("in a fresh store and moved the damaged file aside as " + Quoted(aside)), std::string::npos)
            << line;
        EXPECT_TRUE(store.IsPersistent());
        ExpectProgress(store);
    }
    EXPECT_TRUE(ReadFile(aside) == damaged);
    SqlitePrefStore reopened(file);
    ExpectProgress(reopened);
    EXPECT_EQ(log.Lines().size(), 1u) << "the repaired store is whole";
}

TEST_F(StoreDamage, OneBadEntryCostsThatEntryAlone) {
    MakeStore();
    ExecSql("PRAGMA ignore_check_constraints = 1; INSERT INTO entries VALUES ('Moneyint', 'int', 'lots')");
    LogCapture log;
    {
        SqlitePrefStore store(file);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0].message;
        EXPECT_NE(line.find("is damaged (CHECK constraint failed"), std::string::npos) << line;
        EXPECT_NE(line.find("kept 42 entries"), std::string::npos) << line;
        EXPECT_NE(line.find("; 1 could not be read"), std::string::npos) << line;
        ExpectProgress(store);
        EXPECT_FALSE(store.HasKey("Moneyint"));
    }
    SqlitePrefStore reopened(file);
    ExpectProgress(reopened);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Damage in one part of the table must not cost the entries behind it.
TEST_F(StoreDamage, ADamagedPageCostsOnlyTheEntriesOnIt) {
    {
        SqlitePrefStore store(file);
        store.Commit({{"Levelint", 11}, {"Level_Totalint", 12}});
        for (int i = 0; i < kEntries; ++i) store.SetString("big" + std::to_string(i), std::string(1000, 'a' + i % 26));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'entries' AND pagetype = 'leaf' "
                                     "ORDER BY pageno LIMIT 1 OFFSET 2", -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << "a table of several leaves";
    const auto page = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * 4096);
        const std::string zeros(4096, '\0');
        f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    LogCapture log;
    SqlitePrefStore store(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("could not be read"), std::string::npos) << log.Lines()[0].message;
    EXPECT_EQ(store.GetInt("Levelint"), 11);
    EXPECT_EQ(store.GetString("big39"), std::string(1000, 'a' + 39 % 26)) << "an entry after the damaged page";
    int kept = 0;
    for (int i = 0; i < kEntries; ++i) kept += store.HasKey("big" + std::to_string(i)) ? 1 : 0;
    EXPECT_GE(kept, kEntries - 4) << "a page holds a few entries";
    EXPECT_LT(kept, kEntries);
}

// --- A store that can be read but not written ---

enum : int { ReadsProgress = 1, NotPersistent = 2, OneLine = 4, SaysWhy = 8, KeepsNewProgress = 16, NoMoreLines = 32 };

// In the child: opens the store, checks it reads the progress and plays on in memory.
int PlayOnReadOnly(const fs::path& file, const char* why) {
    LogCapture log;
    SqlitePrefStore store(file);
    int result = 0;
    if (store.GetInt("Levelint") == 11 && store.GetInt("Level_Totalint") == 12) result |= ReadsProgress;
    if (!store.IsPersistent()) result |= NotPersistent;
    if (log.Lines().size() == 1 && log.Contains("progress will not be saved")) result |= OneLine;
    if (log.Contains(Quoted(file) + " cannot be written (") && log.Contains(why)) result |= SaysWhy;
    store.Commit({{"Levelint", 12}, {"Level_Totalint", 13}});
    store.SetInt("Moneyint", 5);
    if (store.GetInt("Levelint") == 12 && store.GetInt("Level_Totalint") == 13 && store.GetInt("Moneyint") == 5)
        result |= KeepsNewProgress;
    if (log.Lines().size() == 1) result |= NoMoreLines;
    if (result != 63) fprintf(stderr, "%s\n", log.Lines().empty() ? "(no line)" : log.Lines()[0].message.c_str());
    return result;
}

TEST_F(StoreDamage, AReadOnlyFolderIsReadAndTheRunPlaysOnInMemory) {
    MakeStore();
    ASSERT_TRUE(prefs_test::MakeUnwritableFolder(dir.Path())) << "cannot make a folder unwritable here";
    const int status = RunInChild([&] {
        if (!prefs_test::BecomeUnprivileged()) return 100;
        return PlayOnReadOnly(file, "its folder is read-only: ");
    });
    chmod(dir.Path().c_str(), 0755);
    ASSERT_FALSE(ExitedWith(status, 100)) << "cannot give up root here";
    EXPECT_TRUE(ExitedWith(status, 63)) << WEXITSTATUS(status);
    SqlitePrefStore store(file);
    ExpectProgress(store);
    EXPECT_FALSE(fs::exists(aside));
}

// The file size limit stands in for a full disk: the store's shared-memory file cannot be made.
TEST_F(StoreDamage, AFullDiskAtOpenIsReadAndTheRunPlaysOnInMemory) {
    MakeStore();
    const int status = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limit);
        return PlayOnReadOnly(file, "File too large");
    });
    EXPECT_TRUE(ExitedWith(status, 63)) << WEXITSTATUS(status);
    SqlitePrefStore store(file);
    ExpectProgress(store);
    EXPECT_FALSE(fs::exists(aside));
}

// Damaged, and in a folder where no repaired copy can be made: the entries are read into memory and the
// damaged file stays as it is, for a later run to repair.
TEST_F(StoreDamage, ADamagedStoreThatCannotBeRepairedIsPlayedFromMemory) {
    MakeStore();
    fs::resize_file(file, fs::file_size(file) - 1);
    const std::string damaged = ReadFile(file);
    ASSERT_TRUE(prefs_test::MakeUnwritableFolder(dir.Path()));
    const int status = RunInChild([&] {
        if (!prefs_test::BecomeUnprivileged()) return 100;
        LogCapture log;
        SqlitePrefStore store(file);
        const bool oneLine = log.Lines().size() == 1 && log.Contains("is damaged") &&
                             log.Contains("kept 42 entries") && log.Contains("progress will not be saved");
        return (store.GetInt("Levelint") == 11 && store.GetInt("entry39") == 39 ? 1 : 0) | (oneLine ? 2 : 0);
    });
    chmod(dir.Path().c_str(), 0755);
    EXPECT_TRUE(ExitedWith(status, 3)) << WEXITSTATUS(status);
    EXPECT_TRUE(ReadFile(file) == damaged);
    LogCapture log;
    SqlitePrefStore repaired(file);
    ExpectProgress(repaired);
    EXPECT_TRUE(log.Contains("in a fresh store")) << "a later run that can write repairs it";
}

}  // namespace

namespace {

// A repair stopped by a kill after the damaged file went aside and before the repaired one took its place.
TEST_F(StoreDamage, ARepairCutShortIsFinishedAtTheNextOpen) {
    const fs::path repaired = file.string() + ".repair";
    {
        SqlitePrefStore store(repaired);
        store.Commit({{"Levelint", 11}, {"Level_Totalint", 12}});
    }
    LogCapture log;
    SqlitePrefStore store(file);
    EXPECT_EQ(store.GetInt("Levelint"), 11);
    EXPECT_EQ(store.GetInt("Level_Totalint"), 12);
    EXPECT_FALSE(fs::exists(repaired));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
