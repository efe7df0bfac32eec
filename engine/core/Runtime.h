#pragma once
// The engine's world: loaded scenes, clocks, the routine scheduler, input and the frame loop.
// One runtime is current at a time; the game's static lookups go through it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Snapshots.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace engine {

// Hooks of engine modules into the frame: Input runs right after the input step (external events such as
// finished web requests), Physics after the first-frame hooks and before OnFrame (bodies move, triggers
// report), Tweens after the update phase, Draw before end-of-frame removal.
enum class FramePhase { Input, Physics, Tweens, Draw };

// Per-runtime state of an engine module (tweens, audio, preferences, services), made on first use.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Called before any object is removed when the runtime ends. A module that suspends routines itself
    // must resume them here (with CancelledError) so their frames unwind.
    virtual void Shutdown() {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Clock& GetClock() { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    Input& GetInput() { return _input; }
    Templates& GetTemplates() { return _templates; }

    // Build scenes, by index.
    void RegisterBuildScene(int index, std::string name, std::function<void()> build);
    int SceneCount() const;
    // Destroys everything not kept across loads and builds the scene at once.
    void LoadSceneNow(int index);
    // Single-mode load at the end of this frame; the task ends in the next frame's update phase.
    Task<> LoadScene(int index);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    Scene& KeptScene() { return *_kept; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);
    void KeepAcrossLoads(SceneObject& object);

    // Lookup order: scenes in load order, the kept scene last, each in hierarchy order.
    void ForEachObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const;
    template <class T>
    T* FindFirst(bool includeInactive) const {
        T* found = nullptr;
        ForEachObject(
            [&](SceneObject& o) {
                found = o.GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive) const {
        std::vector<T*> out;
        ForEachObject(
            [&](SceneObject& o) {
                for (const auto& c : o.Components())
                    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    SceneObject* FindActiveByName(std::string_view name) const;

    // Objects and components made inside a construction scope wake together when the outermost scope
    // closes, after the builder has set their editor values.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();
    bool IsConstructing() const { return _constructionDepth > 0; }
    // Wakes a component added inside a construction scope now rather than when the scope closes.
    void WakeNow(Component& c);

    // One frame: clocks, input, first-frame hooks, physics, OnFrame, routines, tweens, repeating calls,
    // draw, end-of-frame removal.
    void RunFrame(double unscaledDelta, double realDelta);
    void SendFocusLost();
    void SendQuit();

    // Hooks run in the order they were added; the id removes one again.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    template <class T>
    T& GetSubsystem() {
        auto it = _subsystems.find(typeid(T));
        if (it != _subsystems.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        _subsystemOrder.push_back(typeid(T));
        _subsystems.emplace(typeid(T), std::move(made));
        return ref;
    }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Called by objects and components as their state changes.
    void OnAttached(Component& c);
    void OnHierarchyActivated(SceneObject& root);
    void OnHierarchyDeactivated(SceneObject& root);
    void OnComponentEnabledChanged(Component& c);
    void ForgetFrameSlot(int slot);
    Scene& ActiveScene();
    // Components the frame loop visits (those with an OnFrame of their own, once they have started).
    std::size_t FrameListSize() const { return _frameList.size() - _frameListHoles; }
    // Removed components kept in memory for routines that still run on their behalf.
    std::size_t RemovedButPinnedCount() const { return _graveyard.size(); }

private:
    void Activate(Component& c);
    void Deactivate(Component& c, bool stopRoutines);
    static bool AnyToDeactivate(const SceneObject& o);
    void CallHook(Component& c, void (Component::*hook)(), const char* what);
    void RunFirstFrames();
    void RunFrameHooks();
    void RemoveDestroyed();
    void RemoveNow(SceneObject& object);
    void KeepPinnedComponents(SceneObject& object);
    void FreeUnpinned();
    void UnloadNonKept();
    void ApplyPendingLoad();
    void RunHooks(FramePhase phase);
    void ShutdownSubsystems();
    void DestroySubsystems();
    bool HasObjects() const;

    Clock _clock;
    Scheduler _scheduler{_clock};
    Input _input;
    Templates _templates;
    std::unordered_map<int, std::pair<std::string, std::function<void()>>> _buildScenes;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _kept;
    std::vector<Ref<SceneObject>> _pendingDestroy;
    std::vector<Ref<Component>> _firstFramePending;
    std::vector<Component*> _frameList;
    std::size_t _frameListHoles = 0;
    int _constructionDepth = 0;
    std::vector<Ref<Component>> _constructed;
    SnapshotPool<SceneObject> _objectSnapshots;
    SnapshotPool<Component> _componentSnapshots;
    int _pendingLoad = -1;
    std::vector<std::shared_ptr<bool>> _loadDone;
    bool _unloading = false;
    bool _inFrame = false;
    struct PhaseHook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    std::vector<PhaseHook> _phaseHooks;
    int _nextPhaseHookId = 1;
    std::vector<std::unique_ptr<Component>> _graveyard;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> _subsystems;
    std::vector<std::type_index> _subsystemOrder;
    int _targetFrameRate = -1;
    Runtime* _previous = nullptr;
};

// Free functions over the current runtime, as the game code uses them.
SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
void Destroy(SceneObject& object);
void Destroy(const Ref<SceneObject>& object);
void KeepAcrossLoads(SceneObject& object);
Task<> LoadScene(int index);
int SceneCount();
SceneObject* FindActiveByName(std::string_view name);
template <class T>
T* FindFirst(bool includeInactive = false) {
    return Runtime::Current().FindFirst<T>(includeInactive);
}

// Opens a construction scope for as long as it lives.
class ConstructionScope {
public:
    ConstructionScope() : _runtime(Runtime::Current()) { _runtime.BeginConstruction(); }
    ~ConstructionScope() { _runtime.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Runtime& _runtime;
};

}  // namespace engine
