#pragma once
// A canvas with a UI registry and recording elements, built in one construction as a scene would be.
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "framework/ui/UIController.h"

namespace uitest {

inline std::vector<std::string>* g_calls = nullptr;

inline void Note(const engine::Component& c, const char* what) {
    if (g_calls) g_calls->push_back(c.Object().Name() + ":" + what);
}

class Probe : public Kelo::UIBase {
public:
    void Initialize() override { Note(*this, "Initialize"); }
    void ReAssign() override { Note(*this, "ReAssign"); }
    engine::Task<> Show() override {
        Note(*this, "Show");
        return engine::Task<>::Completed();
    }
    engine::Task<> Hide() override {
        Note(*this, "Hide");
        return engine::Task<>::Completed();
    }
};

class RegistryTest : public testing::Test {
protected:
    RegistryTest() { g_calls = &calls; }
    ~RegistryTest() override { g_calls = nullptr; }

    template <class T = Probe>
    T& Element(const std::string& name, engine::SceneObject* parent, Kelo::TagPtr tag = nullptr) {
        T& e = engine::CreateObject(name, parent).AddComponent<T>();
        e.SetTag(std::move(tag));
        return e;
    }

    std::vector<std::string> calls;
    engine::HeadlessHost host;
    engine::LogCapture log;
};

}  // namespace uitest
