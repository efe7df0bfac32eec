#include "gameplay/LevelManifest.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Json.h"
#include "gameplay/LevelPack.h"

namespace {

// The line of every value of a JSON text, by path ("levels[3]", "leftComboAllowed[\"Level 3\"]").
// The text has already been accepted by the JSON reader; a key used twice in one object is refused
// here, because the reader would silently keep only the last.
class JsonLines {
public:
    JsonLines(std::string_view text, const std::string& fileName) : _text(text), _fileName(fileName) { Value(""); }
    int LineOf(const std::string& path) const {
        const auto found = _lines.find(path);
        return found == _lines.end() ? 1 : found->second;
    }

private:
    char Peek() const { return _pos < _text.size() ? _text[_pos] : '\0'; }

    void Skip() {
        while (_pos < _text.size() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            if (Peek() == '\n') ++_line;
            ++_pos;
        }
    }

    void Value(const std::string& path) {
        Skip();
        _lines.emplace(path, _line);
        if (Peek() == '{') return Members(path);
        if (Peek() == '[') return Elements(path);
        if (Peek() == '"') {
            String();
            return;
        }
        while (_pos < _text.size() && std::string_view(",]} \t\r\n").find(Peek()) == std::string_view::npos) ++_pos;
    }

    void Members(const std::string& path) {
        ++_pos;
        std::set<std::string> seen;
        for (Skip(); _pos < _text.size() && Peek() != '}'; Skip()) {
            if (Peek() == ',') {
                ++_pos;
                continue;
            }
            const int keyLine = _line;
            const std::string key = String();
            if (!seen.insert(key).second)
                throw LevelPackError(_fileName, keyLine, Join(path, key), "the key \"" + key + "\" is used twice");
            Skip();
            ++_pos;  // the colon
            Value(Join(path, key));
        }
        ++_pos;
    }

    void Elements(const std::string& path) {
        ++_pos;
        int index = 0;
        for (Skip(); _pos < _text.size() && Peek() != ']'; Skip()) {
            if (Peek() == ',') {
                ++_pos;
                continue;
            }
            Value(path + "[" + std::to_string(index++) + "]");
        }
        ++_pos;
    }

    // The key's text with escapes resolved far enough to compare with the reader's keys.
    std::string String() {
        std::string out;
        ++_pos;
        while (_pos < _text.size() && Peek() != '"') {
            char c = _text[_pos++];
            if (c == '\\' && _pos < _text.size()) {
                c = _text[_pos++];
                if (c == 'u') {
                    out += "\\u";  // never part of a level name; kept distinct rather than decoded
                    continue;
                }
                const std::string_view from = "bfnrt", to = "\b\f\n\r\t";
                if (const auto at = from.find(c); at != std::string_view::npos) c = to[at];
            }
            out += c;
        }
        ++_pos;
        return out;
    }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "[\"" + key + "\"]";
    }

    std::string_view _text;
    const std::string& _fileName;
    std::size_t _pos = 0;
    int _line = 1;
    std::map<std::string, int> _lines;
};

// The token of the text around a byte, for an error line: a number or a word, never a whole line.
std::string TokenAt(std::string_view text, std::size_t byte) {
    constexpr std::string_view ends = " \t\r\n,:[]{}\"";
    if (byte >= text.size() || ends.find(text[byte]) != std::string_view::npos) return {};
    std::size_t first = byte, last = byte;
    while (first > 0 && ends.find(text[first - 1]) == std::string_view::npos && byte - first < 40) --first;
    while (last + 1 < text.size() && ends.find(text[last + 1]) == std::string_view::npos && last - byte < 40) ++last;
    return std::string(text.substr(first, last - first + 1));
}

// A value for an error line: a scalar as written, a list or an object by its kind alone.
std::string Describe(const nlohmann::json& value) {
    if (value.is_structured()) return engine::JsonKind(value);
    const std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// A whole number as the text wrote it; none for a fraction or a number outside the int range.
std::optional<int> SmallWholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

class ManifestReader {
public:
    ManifestReader(std::string_view text, const std::string& fileName)
        : _fileName(fileName), _json(Parse(text, fileName)), _lines(text, fileName) {}

    LevelManifest Read() {
        if (!_json.is_object()) Fail("", "the manifest is a JSON object with \"levels\" and \"loopsLevel\"");
        for (const auto& [key, value] : _json.items())
            if (key != "levels" && key != "loopsLevel" && key != "leftComboAllowed" && key != "dropTable")
                Fail(key, "unknown entry \"" + key +
                              "\"; the manifest holds levels, loopsLevel, leftComboAllowed and dropTable");
        ReadLevels();
        ReadLoops();
        ReadCombos();
        ReadDropTables();
        return std::move(_manifest);
    }

private:
    static nlohmann::json Parse(std::string_view text, const std::string& fileName) {
        try {
            return engine::ParseJson(text);
        } catch (const engine::JsonError& e) {
            const std::string token = TokenAt(text, e.Byte());
            throw LevelPackError(fileName, engine::LineOfByte(text, e.Byte()), "",
                                 "not valid JSON: " + e.Kind() + (token.empty() ? "" : " ('" + token + "')"));
        }
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& rule) const {
        throw LevelPackError(_fileName, _lines.LineOf(path), path, rule);
    }

    const nlohmann::json& Array(const std::string& key, const char* what) const {
        if (!_json.contains(key)) Fail("", "the manifest has no \"" + key + "\" (" + what + ")");
        const nlohmann::json& list = _json[key];
        if (!list.is_array() || list.empty()) Fail(key, "\"" + key + "\" is a non-empty list (" + what + ")");
        return list;
    }

    void ReadLevels() {
        const nlohmann::json& list = Array("levels", "the level names in play order");
        std::map<std::string, int> firstLine;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = "levels[" + std::to_string(i) + "]";
            if (!list[i].is_string()) Fail(path, "a level is named by a text, not " + Describe(list[i]));
            const std::string name = list[i].get<std::string>();
            if (name.find("Level") == std::string::npos)
                Fail(path, "the name \"" + name + "\" does not contain \"Level\", so no block can start with it");
            const int line = _lines.LineOf(path);
            if (const auto [at, added] = firstLine.emplace(name, line); !added)
                Fail(path,
                     "the name \"" + name + "\" is used twice (first on line " + std::to_string(at->second) + ")");
            _manifest.levels.push_back({name, line});
        }
    }

    void ReadLoops() {
        const nlohmann::json& list = Array("loopsLevel", "level indices replayed after the last level");
        const int count = static_cast<int>(_manifest.levels.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = "loopsLevel[" + std::to_string(i) + "]";
            if (!list[i].is_number_integer()) Fail(path, "a loop entry is a level index, not " + Describe(list[i]));
            const std::optional<int> index = SmallWholeNumber(list[i]);
            if (!index || *index < 0 || *index >= count)
                Fail(path, "the loop entry " + Describe(list[i]) + " is outside the level list 0-" +
                               std::to_string(count - 1));
            _manifest.loopsLevel.push_back({*index, _lines.LineOf(path)});
        }
    }

    void RequireListed(const std::string& name, const std::string& path) const {
        if (!_manifest.Lists(name)) Fail(path, "\"" + name + "\" is not in the level list");
    }

    // Calls read(name, value, path) for each entry of the optional object `key`, whose keys must be
    // listed level names.
    template <class Read>
    void ForEachListed(const std::string& key, const char* what, Read read) const {
        if (!_json.contains(key)) return;
        const nlohmann::json& entries = _json[key];
        if (!entries.is_object()) Fail(key, "\"" + key + "\" maps level names to " + what);
        for (const auto& [name, value] : entries.items()) {
            const std::string path = key + "[\"" + name + "\"]";
            RequireListed(name, path);
            read(name, value, path);
        }
    }

    void ReadCombos() {
        ForEachListed("leftComboAllowed", "combo periods", [&](const std::string& name, const nlohmann::json& value,
                                                               const std::string& path) {
            const std::optional<int> period = SmallWholeNumber(value);
            if (!period || *period < 1)
                Fail(path, "the combo period " + Describe(value) + " is not a whole number from 1 to " +
                               std::to_string(std::numeric_limits<int>::max()));
            _manifest.leftComboAllowed.push_back({name, *period, _lines.LineOf(path)});
        });
    }

    void ReadDropTables() {
        ForEachListed("dropTable", "lists of drop rows", [&](const std::string& name, const nlohmann::json& rows,
                                                             const std::string& path) {
            // The ordered drop walks every row but the last, so it needs two.
            if (!rows.is_array() || rows.size() < 2)
                Fail(path, "a drop table is a list of at least 2 rows like {\"egg\": 2, \"weight\": 10}");
            LevelManifest::Drops drops{name, {}, _lines.LineOf(path)};
            long long total = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                drops.table.push_back(ReadDropRow(rows[i], path + "[" + std::to_string(i) + "]"));
                total += drops.table.back().chance;
            }
            if (total < 1 || total > std::numeric_limits<int>::max())
                Fail(path, "the drop weights add up to " + std::to_string(total) + "; the draw needs 1 to " +
                               std::to_string(std::numeric_limits<int>::max()));
            CheckOrderedWalk(drops.table, path);
            _manifest.dropTable.push_back(std::move(drops));
        });
    }

    // Beside a group of equal eggs the refill walks the rows but the last to find an egg unlike the
    // group's; with one egg on that walk it cannot, and the refill rebuilds what a merge took away.
    void CheckOrderedWalk(const std::vector<DropObjectChance>& table, const std::string& path) const {
        if (LevelData::OrderedDropVaries(table)) return;
        Fail(path, "beside a group of equal eggs the refill walks every drop row but the last, and here they all drop egg " +
                       std::to_string(table.front().level) +
                       ", so it cannot avoid that egg; the rows before the last need two different eggs");
    }

    DropObjectChance ReadDropRow(const nlohmann::json& row, const std::string& path) const {
        if (!row.is_object()) Fail(path, "a drop row is an object like {\"egg\": 2, \"weight\": 10}, not " + Describe(row));
        for (const auto& [key, value] : row.items())
            if (key != "egg" && key != "weight") Fail(path, "a drop row holds \"egg\" and \"weight\", not \"" + key + "\"");
        const auto whole = [&](const char* key, int low, int high) {
            const std::optional<int> n = row.contains(key) ? SmallWholeNumber(row[key]) : std::nullopt;
            if (!n || *n < low || *n > high)
                Fail(path, std::string("a drop row's \"") + key + "\" is a whole number from " + std::to_string(low) +
                               " to " + std::to_string(high) + ", not " +
                               (row.contains(key) ? Describe(row[key]) : std::string("missing")));
            return *n;
        };
        return DropObjectChance{whole("egg", 1, LevelData::EggNumberCount),
                                whole("weight", 0, std::numeric_limits<int>::max())};
    }

    const std::string& _fileName;
    nlohmann::json _json;
    JsonLines _lines;
    LevelManifest _manifest;
};

}  // namespace

bool LevelManifest::Lists(const std::string& name) const {
    return std::any_of(levels.begin(), levels.end(), [&](const Name& n) { return n.name == name; });
}

LevelManifest LevelManifest::Read(std::string_view text, const std::string& fileName) {
    return ManifestReader(text, fileName).Read();
}
