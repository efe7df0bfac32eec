#pragma once
// Base of everything that lives in a scene. Each object owns a lifeline that weak handles (Ref) share,
// so a handle can tell when its target has been removed.
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/core/BlockCache.h"

namespace engine {

class ObjectBase;

struct Lifeline {
    ObjectBase* target = nullptr;
    // Routine frames that run on behalf of the target (member routines of a component). While any is
    // alive, a removed component's memory is kept so the routine can go on and fail cleanly.
    int pins = 0;
};

class ObjectBase {
public:
    ObjectBase() : _life(std::allocate_shared<Lifeline>(blocks::Allocator<Lifeline>(), Lifeline{this})) {}
    virtual ~ObjectBase() { _life->target = nullptr; }
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    const std::shared_ptr<Lifeline>& Life() const { return _life; }
    // What the log shows for this object as a context.
    virtual std::string DescribeForLog() const = 0;

    // Objects and components come from the block cache (the size is the most derived type's).
    static void* operator new(std::size_t size) { return blocks::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { blocks::Give(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

private:
    std::shared_ptr<Lifeline> _life;
};

}  // namespace engine
