#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the test's lifetime; nullptr unsets it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct DirCase {
    const char* name;
    const char* xdg;  // nullptr: unset
    const char* expected;
};

class DefaultDataDirectoryCase : public testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDirectoryCase, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    EXPECT_EQ(DefaultDataDirectory(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultDataDirectoryCase,
                         testing::Values(DirCase{"XdgAbsolute", "/data/xdg", "/data/xdg/eggmerge"},
                                         DirCase{"XdgRelative", "relative/xdg", "/home/player/.local/share/eggmerge"},
                                         DirCase{"XdgEmpty", "", "/home/player/.local/share/eggmerge"},
                                         DirCase{"XdgUnset", nullptr, "/home/player/.local/share/eggmerge"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ResolvedDataDirectory : public testing::Test {
protected:
    prefs_test::TempDir temp;
    ScopedEnv xdg{"XDG_DATA_HOME", (temp / "xdg").c_str()};
};

TEST_F(ResolvedDataDirectory, DefaultIsCreated) {
    const fs::path dir = ResolveDataDirectory(std::nullopt);
    EXPECT_EQ(dir, temp / "xdg" / "eggmerge");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(ResolvedDataDirectory, OverrideWinsAndIsCreatedWithItsParents) {
    const fs::path dir = ResolveDataDirectory((temp / "a" / "b").string());
    EXPECT_EQ(dir, temp / "a" / "b");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(fs::exists(temp / "xdg"));
}

TEST_F(ResolvedDataDirectory, RelativeOverrideIsMadeAbsolute) {
    const fs::path previous = fs::current_path();
    fs::current_path(temp.Path());
    const fs::path dir = ResolveDataDirectory(std::string("saves/../mine"));
    fs::current_path(previous);
    EXPECT_EQ(dir, temp / "mine");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(ResolvedDataDirectory, AFolderThatCannotBeMadeGivesOneErrorLineNamingIt) {
    prefs_test::WriteFile(temp / "file", "x");
    LogCapture log;
    const fs::path dir = ResolveDataDirectory((temp / "file" / "data").string());
    EXPECT_EQ(dir, temp / "file" / "data");
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(prefs_test::Quoted(dir) + " cannot be created"));
}

TEST_F(ResolvedDataDirectory, PrefStoreOpensAsAFileInTheDirectory) {
    const fs::path dir = ResolveDataDirectory(std::nullopt);
    {
        auto store = OpenPrefStore(dir);
        store->SetInt("Levelint", 4);
    }
    EXPECT_TRUE(fs::is_regular_file(dir / kPrefStoreFileName));
    EXPECT_EQ(OpenPrefStore(dir)->GetInt("Levelint"), 4);
}

}  // namespace
