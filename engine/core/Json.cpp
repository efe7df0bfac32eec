#include "engine/core/Json.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// The byte at which nesting first passes maxDepth; brackets inside strings do not count.
std::optional<std::size_t> TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Only the library's event parser tells where a number overflowed; this one listens for the fault alone.
struct FaultPosition : nlohmann::json_sax<nlohmann::json> {
    std::size_t position = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::json::exception&) override {
        position = at;
        return false;
    }
};

std::size_t FaultByte(std::string_view text) {
    FaultPosition sax;
    nlohmann::json::sax_parse(text, &sax);
    return sax.position > 0 ? std::min(sax.position - 1, text.size()) : 0;
}

// The library's text past "last read" quotes the input.
std::string KindOf(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (const auto colon = what.find(": "); e.id < 200 && colon != std::string::npos) what.erase(0, colon + 2);
    else if (const auto bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
    if (const auto quoted = what.find("; last read"); quoted != std::string::npos) what.erase(quoted);
    if (e.id == 406) return "a number too large to hold";
    return what;
}

}  // namespace

JsonError::JsonError(std::string kind, std::size_t byte)
    : std::runtime_error(kind + " at byte " + std::to_string(byte)), _kind(std::move(kind)), _byte(byte) {}

nlohmann::json ParseJson(std::string_view text, int maxDepth) {
    if (const auto at = TooDeepAt(text, maxDepth))
        throw JsonError("nested deeper than " + std::to_string(maxDepth) + " levels", *at);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(KindOf(e), FaultByte(text));
    }
}

int LineOfByte(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string JsonKind(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a truth value";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

}  // namespace engine
