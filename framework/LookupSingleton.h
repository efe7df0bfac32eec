#pragma once
// Lookup-only singleton of the game's scene controllers: the first T, inactive ones included. It neither
// logs nor creates, and a second instance has no rule of its own.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

template <class T>
class LookupSingleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        if (!_instance) _instance = engine::FindFirst<T>(true);
        return _instance;
    }

protected:
    static inline engine::Ref<T> _instance;
};
