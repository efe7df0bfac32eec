#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "eggmerge";

std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// HOME first, as every desktop program does; the password database when it is unset.
fs::path HomeDirectory() {
    if (auto home = AbsoluteEnv("HOME")) return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    std::error_code ec;
    return fs::current_path(ec);
}

}  // namespace

fs::path DefaultDataDirectory() {
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppFolder;
    return HomeDirectory() / ".local" / "share" / kAppFolder;
}

fs::path ResolveDataDirectory(const std::optional<std::string>& overrideDir) {
    std::error_code ec;
    fs::path dir = overrideDir && !overrideDir->empty() ? fs::absolute(*overrideDir, ec).lexically_normal()
                                                        : DefaultDataDirectory();
    if (ec) {
        Log::Error("Data directory \"" + *overrideDir + "\" cannot be resolved (" + ec.message() + ")");
        return fs::path(*overrideDir);
    }
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        Log::Error("Data directory \"" + dir.string() + "\" cannot be created (" +
                   (ec ? ec.message() : std::string("something else is in its place")) + ")");
    return dir;
}

std::unique_ptr<PrefStore> OpenPrefStore(const fs::path& directory) {
    return std::make_unique<SqlitePrefStore>(directory / kPrefStoreFileName);
}

}  // namespace engine
