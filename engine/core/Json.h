#pragma once
// The one way outside JSON comes in. The library's copy, dump and comparison recurse once per level, and
// so do our own walkers, so a document nested past a fixed depth is refused before anything is built.
// Errors name the kind of fault and its place, never the text: the text may hold a key or a secret.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

class JsonError : public std::runtime_error {
public:
    JsonError(std::string kind, std::size_t byte);
    // What is wrong, without any of the text ("nested deeper than 64 levels").
    const std::string& Kind() const { return _kind; }
    // 0-based offset of the fault in the text.
    std::size_t Byte() const { return _byte; }

private:
    std::string _kind;
    std::size_t _byte;
};

// Throws JsonError, never the library's exceptions: for text that is not one JSON document, a number
// no double holds (1e999), or nesting deeper than maxDepth.
nlohmann::json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// 1-based line of a byte offset.
int LineOfByte(std::string_view text, std::size_t byte);

// A value's JSON type in words ("a list", "an object", "a number"), for error lines that must not
// quote the value.
std::string JsonKind(const nlohmann::json& value);

}  // namespace engine
