#include "engine/prefs/Prefs.h"

namespace engine {

PrefsHolder::PrefsHolder(Runtime&) : _store(std::make_unique<MemoryPrefStore>()) {}

PrefStore& Prefs::Store() { return Runtime::Current().GetSubsystem<PrefsHolder>().Store(); }

void Prefs::Install(std::unique_ptr<PrefStore> store) {
    Runtime::Current().GetSubsystem<PrefsHolder>().SetStore(std::move(store));
}

}  // namespace engine
