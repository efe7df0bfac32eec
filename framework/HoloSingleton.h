#pragma once
// Scene singletons reached through a static Instance instead of editor references. HoloSingleton logs when
// its type is missing; HoloCreatableSingleton makes an object for it. In both a second instance removes its
// own object when it wakes.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace Kelo {

namespace detail {

// The wake rule the two bases share: the first to wake is the instance, a later one removes itself.
template <class T>
class SingleInstance : public engine::Component {
protected:
    // Overrides call the base first.
    void OnWake() override {
        if (_instance && !_instance.Is(static_cast<T*>(this))) {
            engine::Destroy(Object());
            return;
        }
        _instance = static_cast<T*>(this);
    }

    static inline engine::Ref<T> _instance;
};

}  // namespace detail

template <class T>
class HoloSingleton : public detail::SingleInstance<T> {
public:
    // The first active T, found again whenever the remembered one is gone; empty (and logged) when none.
    static engine::Ref<T> Instance() {
        auto& instance = detail::SingleInstance<T>::_instance;
        if (!instance) instance = engine::FindFirst<T>(false);
        if (!instance)
            engine::Log::Error(engine::ShortTypeName<T>() +
                               " is not found in scene. Please add KInstance typed object to scene.");
        return instance;
    }
};

template <class T>
class HoloCreatableSingleton : public detail::SingleInstance<T> {
public:
    // Never empty: without an active T, a new object named after the type gets one.
    static engine::Ref<T> Instance() {
        auto& instance = detail::SingleInstance<T>::_instance;
        if (!instance) instance = engine::FindFirst<T>(false);
        if (!instance) {
            auto& runtime = engine::Runtime::Current();
            T& created = engine::CreateObject(engine::ShortTypeName<T>()).template AddComponent<T>();
            // Inside a template's construction the new component would wake only when it closes.
            if (runtime.IsConstructing()) runtime.WakeNow(created);
            instance = created;
        }
        return instance;
    }
};

}  // namespace Kelo
