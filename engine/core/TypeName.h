#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The type's class name without namespaces or template arguments, as log lines and object names use it.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
