#pragma once
// The shipped level pack: data/levels/levels.tsv (the level text, one sheet row a line, cells split by
// tabs) and data/levels/manifest.json (play order, loop table, combo periods). Every level goes
// through LevelData::LoadData and a strict check; a pack that fails is refused whole, with one line
// naming the file, line, cell and rule.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/LevelCatalog.h"

class LevelPackError : public std::runtime_error {
public:
    // line is 1-based, 0 for the whole file; cell is a sheet cell ("C6") or a manifest entry ("levels[3]").
    LevelPackError(const std::string& file, int line, const std::string& cell, const std::string& rule);
    const std::string& File() const { return _file; }
    int Line() const { return _line; }
    const std::string& Cell() const { return _cell; }
    const std::string& Rule() const { return _rule; }

private:
    std::string _file;
    int _line;
    std::string _cell;
    std::string _rule;
};

class LevelPack {
public:
    static constexpr std::string_view DefaultDirectory = "data/levels";  // from the repository root
    static constexpr std::string_view SheetFileName = "levels.tsv";
    static constexpr std::string_view ManifestFileName = "manifest.json";

    // Reads and checks the pack in directory; throws LevelPackError.
    static LevelCatalog Load(const std::filesystem::path& directory);
    // The same over texts in memory; the names are used in error lines.
    static LevelCatalog Read(std::string_view sheetText, std::string_view manifestText,
                             const std::string& sheetName = std::string(SheetFileName),
                             const std::string& manifestName = std::string(ManifestFileName));

    // The sheet's rows: "\r" stripped, trailing empty cells of a line and trailing empty lines of the
    // file dropped, an empty line inside the file kept as an empty row.
    static std::vector<std::vector<std::string>> SheetLines(std::string_view text);
};
