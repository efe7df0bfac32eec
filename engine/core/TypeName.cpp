#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {
std::string Shorten(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
}  // namespace

// Log contexts ask for names often (every routine handed to Forget with its owner), and demangling is
// dear; a type's name never changes, so each thread keeps the names it has made.
std::string ShortTypeName(const std::type_info& type) {
    thread_local std::unordered_map<const std::type_info*, std::string> names;
    auto it = names.find(&type);
    if (it == names.end()) it = names.emplace(&type, Shorten(type)).first;
    return it->second;
}

}  // namespace engine
