#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A dead or empty Ref was used. Ends the routine or hook that used it; the frame goes on.
class MissingObjectError : public std::runtime_error {
public:
    explicit MissingObjectError(const std::string& what) : std::runtime_error(what) {}
};

// A cancelled wait. A routine that ends with it ends quietly.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("The operation was cancelled.") {}
};

// An index outside a container, named with the index and the size.
class RangeError : public std::out_of_range {
public:
    RangeError(const std::string& what, long long index, long long size);
};

// Checked element access that reports the index and the size instead of reading past the end.
template <class Container>
auto& At(Container& c, long long index, const char* what = "index") {
    if (index < 0 || index >= static_cast<long long>(c.size()))
        throw RangeError(what, index, static_cast<long long>(c.size()));
    return c[static_cast<std::size_t>(index)];
}

}  // namespace engine
