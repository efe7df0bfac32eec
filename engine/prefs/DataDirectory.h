#pragma once
// The folder where the game keeps the player's files (the preference store, the analytics log).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

inline constexpr const char* kPrefStoreFileName = "prefs.sqlite3";

// "$XDG_DATA_HOME/eggmerge" when XDG_DATA_HOME is set and absolute, else "$HOME/.local/share/eggmerge".
// Creates nothing.
std::filesystem::path DefaultDataDirectory();

// The override (the game's --data-dir option) when given, else the default, made absolute. Creates it
// when missing; a folder that cannot be made gives an error line, and the path is returned all the same.
std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& overrideDir);

// The SQLite preference store in directory, under kPrefStoreFileName.
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& directory);

}  // namespace engine
