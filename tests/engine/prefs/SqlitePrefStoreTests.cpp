#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

using namespace engine;
using prefs_test::ExitedWith;
using prefs_test::Quoted;
using prefs_test::ReadFile;
using prefs_test::RunInChild;
using prefs_test::WriteFile;
namespace fs = std::filesystem;

namespace {

class SqliteStoreFile : public testing::Test {
protected:
    prefs_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
};

// --- Across processes ---

TEST_F(SqliteStoreFile, ValuesSurviveReopeningInANewProcess) {
    const int status = RunInChild([&] {
        SqlitePrefStore store(file);
        store.SetInt("Levelint", 12);
        store.SetFloat("Volume", 0.25f);
        store.SetString("Name", "Ada");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        return store.IsPersistent() ? 0 : 1;
    });
    ASSERT_TRUE(ExitedWith(status, 0));
    LogCapture log;
    SqlitePrefStore store(file);
    EXPECT_EQ(store.GetInt("Levelint"), 12);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Name"), "Ada");
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreFile, ChildKilledRightAfterASetHasLostNothing) {
    {
        SqlitePrefStore before(file);
        before.SetInt("Gold", 10);
        before.SetString("Old", "x");
    }
    const int status = RunInChild([&] {
        SqlitePrefStore store(file);
        store.SetInt("Gold", 250);
        store.DeleteKey("Old");
        store.SetFloat("Last", 1.5f);
        raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    LogCapture log;
    SqlitePrefStore store(file);
    EXPECT_EQ(store.GetInt("Gold"), 250);
    EXPECT_FALSE(store.HasKey("Old"));
    EXPECT_EQ(store.GetFloat("Last"), 1.5f);
    EXPECT_TRUE(log.Lines().empty());
}

// --- Files that are not a valid store ---

void ExecSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void MakeDamagedStore(const fs::path& path) {
    {
        SqlitePrefStore store(path);
        for (int i = 0; i < 40; ++i) store.SetString("entry" + std::to_string(i), std::string(1000, 'e'));
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

struct InvalidFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const InvalidFileCase kInvalidFiles[] = {
    {"GarbageBytes", [](const fs::path& p) { WriteFile(p, std::string(4096, '\x5a') + "not sqlite"); }},
    {"ShortText", [](const fs::path& p) { WriteFile(p, "hello"); }},
    {"WrongSchema", [](const fs::path& p) { ExecSql(p, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"SameTableNameOtherLayout", [](const fs::path& p) { ExecSql(p, "CREATE TABLE entries (key, value)"); }},
    {"DamagedStore", MakeDamagedStore},
    {"DirectoryInItsPlace",
     [](const fs::path& p) {
         fs::create_directory(p);
         WriteFile(p / "inside.txt", "kept");
     }},
};

class InvalidStoreFile : public testing::TestWithParam<InvalidFileCase> {
protected:
    prefs_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite3";
};

TEST_P(InvalidStoreFile, GivesOneClearErrorLineKeepsTheOldFileAndMakesAFreshStore) {
    GetParam().make(file);
    const bool wasDirectory = fs::is_directory(file);
    const std::string oldBytes = wasDirectory ? "" : ReadFile(file);
    const fs::path aside = file.string() + ".corrupt";

    LogCapture log;
    {
        SqlitePrefStore store(file);
        ASSERT_EQ(log.Lines().size(), 1u);
        const LogLine& line = log.Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.message.find(Quoted(file) + " is not a valid store ("), std::string::npos)
            << line.message;
        EXPECT_NE(line.message.find("moved it aside as " + Quoted(aside) + " and made a fresh store"),
                  std::string::npos)
            << line.message;
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("entry0"));
        store.SetInt("Fresh", 1);
    }
    if (wasDirectory)
        EXPECT_EQ(ReadFile(aside / "inside.txt"), "kept");
    else
        EXPECT_TRUE(ReadFile(aside) == oldBytes);
    SqlitePrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Fresh"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "the fresh store is valid";
}

INSTANTIATE_TEST_SUITE_P(Table, InvalidStoreFile, testing::ValuesIn(kInvalidFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreFile, AnEarlierCorruptFileIsKept) {
    WriteFile(file.string() + ".corrupt", "first");
    WriteFile(file, "second");
    LogCapture log;
    SqlitePrefStore store(file);
    EXPECT_TRUE(log.Contains("moved it aside as " + Quoted(file.string() + ".corrupt.1")));
    EXPECT_EQ(ReadFile(file.string() + ".corrupt"), "first");
    EXPECT_EQ(ReadFile(file.string() + ".corrupt.1"), "second");
}

// The log holds the last changes before a kill; the copy set aside must keep them.
TEST_F(SqliteStoreFile, ALeftoverLogGoesAsideWithTheInvalidFile) {
    const int status = RunInChild([&] {
        SqlitePrefStore store(file);
        store.SetString("Secret", "from the old store");
        raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string leftoverLog = ReadFile(file.string() + "-wal");
    ASSERT_FALSE(leftoverLog.empty());
    fs::remove(file);
    fs::create_directory(file);

    LogCapture log;
    SqlitePrefStore store(file);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("Secret"));
    EXPECT_TRUE(ReadFile(file.string() + ".corrupt-wal") == leftoverLog);
}

// --- When the file cannot be used ---

TEST_F(SqliteStoreFile, WhenNoStoreCanBeMadeEntriesLiveInMemoryForTheRun) {
    WriteFile(dir / "not-a-folder", "x");
    const fs::path unreachable = dir / "not-a-folder" / "prefs.sqlite3";
    LogCapture log;
    SqlitePrefStore store(unreachable);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find(unreachable.string()), std::string::npos);
    EXPECT_TRUE(log.Contains("keeping preferences in memory for this run"));
    EXPECT_FALSE(store.IsPersistent());

    store.SetInt("Gold", 3);
    store.SetString("Name", "Ada");
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    EXPECT_EQ(store.GetInt("Gold"), 3);
    EXPECT_EQ(store.GetString("Name"), "Ada");
    EXPECT_EQ(store.GetString("Gold"), "");
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(log.Lines().size(), 1u) << "one line for the whole run";
}

TEST_F(SqliteStoreFile, ALockedStoreIsLeftAloneRatherThanMovedAside) {
    { SqlitePrefStore(file).SetInt("Gold", 99); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    {
        SqlitePrefStore locked(file);
        EXPECT_FALSE(locked.IsPersistent());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("cannot be opened"));
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(SqlitePrefStore(file).GetInt("Gold"), 99);
}

TEST_F(SqliteStoreFile, AFileDeletedWhileOpenFailsWritesLoudlyAndTheRunKeepsItsValues) {
    SqlitePrefStore store(file);
    store.SetInt("Kept", 1);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    LogCapture log;
    store.SetInt("Gold", 5);
    store.DeleteKey("Kept");
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_NE(log.Lines()[0].message.find("could not save \"Gold\""), std::string::npos) << log.Lines()[0].message;
    EXPECT_NE(log.Lines()[1].message.find("could not delete \"Kept\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].message.find(file.string()), std::string::npos);
    EXPECT_EQ(store.GetInt("Gold"), 5);
    EXPECT_FALSE(store.HasKey("Kept"));
}

// The file size limit stands in for a full disk; it is set in a child so the test process keeps its own.
TEST_F(SqliteStoreFile, AWriteThatFindsTheDiskFullIsLoggedWithItsKeyAndSavedOnceThereIsRoom) {
    enum : int { LoggedKey = 1, KeptForRun = 2, SmallWriteSaved = 4, OneErrorLine = 8, SavedLater = 16 };
    const int status = RunInChild([&] {
        SqlitePrefStore store(file);
        store.SetInt("Before", 1);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t roomy = limit.rlim_cur;
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        store.SetString("Big", std::string(1024 * 1024, 'b'));
        store.SetInt("Small", 2);
        int result = 0;
        if (log.Contains("could not save \"Big\"")) result |= LoggedKey;
        if (store.GetString("Big").size() == 1024 * 1024) result |= KeptForRun;
        if (store.GetInt("Small") == 2) result |= SmallWriteSaved;
        if (log.Messages(LogLevel::Error).size() == 1) result |= OneErrorLine;
        limit.rlim_cur = roomy;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.SetInt("Later", 3);
        if (log.Contains("saved 1 earlier change(s)")) result |= SavedLater;
        return result;
    });
    EXPECT_TRUE(ExitedWith(status, LoggedKey | KeptForRun | SmallWriteSaved | OneErrorLine | SavedLater))
        << WEXITSTATUS(status);
    SqlitePrefStore store(file);
    EXPECT_EQ(store.GetInt("Before"), 1);
    EXPECT_EQ(store.GetInt("Small"), 2);
    EXPECT_EQ(store.GetString("Big").size(), 1024u * 1024u);
}

}  // namespace

namespace {

// A commit the disk cannot take leaves none of its changes in the file, while the run reads them all.
TEST_F(SqliteStoreFile, ACommitThatFindsTheDiskFullStoresNoneOfItsChanges) {
    { SqlitePrefStore(file).Commit({{"Levelint", 4}, {"Level_Totalint", 5}}); }
    enum : int { BothKeysNamed = 1, RunReadsBoth = 2, OneErrorLine = 4 };
    const int status = RunInChild([&] {
        SqlitePrefStore store(file);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        store.Commit({{"Levelint", 5}, {"Level_Totalint", 6}, {"Big", std::string(1024 * 1024, 'b')}});
        int result = 0;
        if (log.Contains("could not save \"Levelint\", \"Level_Totalint\", \"Big\"")) result |= BothKeysNamed;
        if (store.GetInt("Levelint") == 5 && store.GetInt("Level_Totalint") == 6) result |= RunReadsBoth;
        if (log.Messages(LogLevel::Error).size() == 1) result |= OneErrorLine;
        return result;
    });
    EXPECT_TRUE(ExitedWith(status, BothKeysNamed | RunReadsBoth | OneErrorLine)) << WEXITSTATUS(status);
    SqlitePrefStore store(file);
    EXPECT_EQ(store.GetInt("Levelint"), 4);
    EXPECT_EQ(store.GetInt("Level_Totalint"), 5);
    EXPECT_FALSE(store.HasKey("Big"));
}

}  // namespace
