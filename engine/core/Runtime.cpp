#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;

// Passes over a scene whose teardown hooks keep making objects; past this the rest is freed silently.
constexpr int kRemovalPasses = 8;

std::vector<Ref<SceneObject>> Snapshot(const OwnedList<SceneObject>& list) {
    std::vector<Ref<SceneObject>> out;
    for (const auto& o : list) out.emplace_back(o.get());
    return out;
}
}  // namespace

Runtime::Runtime() : _kept(std::make_unique<Scene>(-1, "KeptAcrossLoads")) {
    _previous = g_current;
    g_current = this;
}

// Teardown: modules stop, waiting routines end with a cancellation (their frames unwind), then every object
// is removed with its hooks, and last the modules are freed in the reverse order of their making.
Runtime::~Runtime() {
    ShutdownSubsystems();
    _scheduler.Shutdown();
    for (int pass = 0; pass < kRemovalPasses && HasObjects(); ++pass) {
        UnloadNonKept();
        for (const auto& root : Snapshot(_kept->_roots))
            if (root) RemoveNow(*root);
        RemoveDestroyed();
    }
    _scheduler.Shutdown();
    _scenes.clear();
    _kept->_roots.clear();
    _graveyard.clear();
    DestroySubsystems();
    g_current = _previous;
}

void Runtime::ShutdownSubsystems() {
    // By index: a module's Shutdown may make another module.
    for (std::size_t i = _subsystemOrder.size(); i-- > 0;) _subsystems.at(_subsystemOrder[i])->Shutdown();
}

void Runtime::DestroySubsystems() {
    while (!_subsystemOrder.empty()) {
        const std::type_index type = _subsystemOrder.back();
        _subsystemOrder.pop_back();
        auto owned = std::move(_subsystems.at(type));
        _subsystems.erase(type);
        owned.reset();
    }
}

bool Runtime::HasObjects() const {
    if (!_kept->_roots.empty()) return true;
    for (const auto& scene : _scenes)
        if (!scene->_roots.empty()) return true;
    return false;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("No engine runtime is running.");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

// ---- scenes ----

void Runtime::RegisterBuildScene(int index, std::string name, std::function<void()> build) {
    _buildScenes[index] = {std::move(name), std::move(build)};
}

int Runtime::SceneCount() const { return static_cast<int>(_buildScenes.size()); }

void Runtime::LoadSceneNow(int index) {
    auto it = _buildScenes.find(index);
    if (it == _buildScenes.end())
        throw std::invalid_argument("There is no build scene with index " + std::to_string(index) + ".");
    if (_unloading) throw std::logic_error("Scene " + std::to_string(index) + " cannot load while scenes unload.");
    UnloadNonKept();
    _scenes.push_back(std::make_unique<Scene>(index, it->second.first));
    ConstructionScope scope;
    it->second.second();
}

Task<> Runtime::LoadScene(int index) {
    if (!_buildScenes.count(index))
        throw std::invalid_argument("There is no build scene with index " + std::to_string(index) + ".");
    _pendingLoad = index;
    auto done = std::make_shared<bool>(false);
    _loadDone.push_back(done);
    // A named awaiter: GCC 12 destroys a lambda temporary with non-trivial captures twice when it stands
    // inside a co_await expression.
    auto loaded = WaitUntil([done] { return *done; });
    co_await loaded;
}

void Runtime::ApplyPendingLoad() {
    if (_pendingLoad < 0) return;
    const int index = std::exchange(_pendingLoad, -1);
    auto waiting = std::move(_loadDone);
    _loadDone.clear();
    try {
        LoadSceneNow(index);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    for (auto& done : waiting) *done = true;
}

// Front to back; every scene stays loaded (and found) until its own objects are gone. Objects that removal
// hooks make land in the last scene and go in a later pass.
void Runtime::UnloadNonKept() {
    _unloading = true;
    while (!_scenes.empty()) {
        Scene& scene = *_scenes.front();
        for (int pass = 0; pass < kRemovalPasses && !scene._roots.empty(); ++pass) {
            for (const auto& root : Snapshot(scene._roots))
                if (root && !root->_parent && root->_scene == &scene) RemoveNow(*root);  // a hook may keep it
            RemoveDestroyed();
        }
        if (!scene._roots.empty())
            Log::Error("Scene " + scene._name + " kept making objects while it unloaded; the rest is dropped.");
        auto dropped = std::move(_scenes.front());
        _scenes.erase(_scenes.begin());
        for (const auto& root : dropped->_roots) KeepPinnedComponents(*root);
    }
    _unloading = false;
}

Scene& Runtime::ActiveScene() {
    if (_scenes.empty()) _scenes.push_back(std::make_unique<Scene>(-1, "Untitled"));
    return *_scenes.back();
}

// ---- objects ----

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        Scene& scene = ActiveScene();
        object->_scene = &scene;
        scene._roots.push_back(std::move(object));
    }
    return ref;
}

void Runtime::Destroy(SceneObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _pendingDestroy.emplace_back(&object);
}

void Runtime::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->_parent) root = root->_parent;
    if (root->_scene == _kept.get()) return;
    auto& from = root->_scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    _kept->_roots.push_back(std::move(*it));
    from.erase(it);
    root->_scene = _kept.get();
}

void Runtime::RemoveDestroyed() {
    while (!_pendingDestroy.empty()) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (const auto& ref : batch)
            if (ref) RemoveNow(*ref);
    }
}

void Runtime::FreeUnpinned() {
    std::erase_if(_graveyard, [](const auto& c) { return c->Life()->pins == 0; });
}

void Runtime::ForgetFrameSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_frameList.size())) return;
    _frameList[static_cast<std::size_t>(slot)] = nullptr;
    ++_frameListHoles;
}

namespace {
// False once visit asked to stop.
bool Walk(SceneObject& o, const std::function<bool(SceneObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !o.ActiveSelf()) return true;
    if (!visit(o)) return false;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (!Walk(o.Child(i), visit, includeInactive)) return false;
    return true;
}
}  // namespace

void Runtime::ForEachObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const {
    for (const auto& scene : _scenes)
        for (std::size_t i = 0; i < scene->_roots.size(); ++i)
            if (!Walk(*scene->_roots[i], visit, includeInactive)) return;
    for (std::size_t i = 0; i < _kept->_roots.size(); ++i)
        if (!Walk(*_kept->_roots[i], visit, includeInactive)) return;
}

SceneObject* Runtime::FindActiveByName(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject(
        [&](SceneObject& o) {
            if (o.Name() == name) found = &o;
            return found == nullptr;
        },
        false);
    return found;
}

// ---- life cycle ----

void Runtime::EndConstruction() {
    if (--_constructionDepth > 0) return;
    // Hooks may open scopes of their own, which fill _constructed again, so the list is swapped out.
    SnapshotPool<Component>::Lease built(_componentSnapshots);
    built->swap(_constructed);
    for (auto& c : *built) {
        if (!c) continue;
        c->_constructionPending = false;
        if (c->Object().ActiveInHierarchy()) Activate(*c);
    }
}

void Runtime::WakeNow(Component& c) {
    c._constructionPending = false;
    if (c.Object().ActiveInHierarchy()) Activate(c);
}

void Runtime::OnAttached(Component& c) {
    if (IsConstructing()) {
        c._constructionPending = true;
        _constructed.emplace_back(&c);
        return;
    }
    if (c.Object().ActiveInHierarchy()) Activate(c);
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    if (c._constructionPending || !c.Object().ActiveInHierarchy()) return;
    if (c._enabled)
        Activate(c);
    else
        Deactivate(c, false);
}

void Runtime::Activate(Component& c) {
    if (c._constructionPending) return;
    Ref<Component> alive(c);
    if (!c._woken) {
        c._woken = true;
        CallHook(c, &Component::OnWake, "OnWake");
        if (!alive || !c.Object().ActiveInHierarchy()) return;
    }
    if (!c._enabled || c._enableCalled) return;
    c._enableCalled = true;
    if (!c._noFrameHook) {
        c._frameSlot = static_cast<int>(_frameList.size());
        _frameList.push_back(&c);
    }
    if (!c._started && !c._firstFramePending) {
        c._firstFramePending = true;
        _firstFramePending.emplace_back(&c);
    }
    CallHook(c, &Component::OnEnable, "OnEnable");
}

void Runtime::Deactivate(Component& c, bool stopRoutines) {
    if (stopRoutines) c.StopAllRoutines();
    if (!c._enableCalled) return;
    c._enableCalled = false;
    ForgetFrameSlot(std::exchange(c._frameSlot, -1));
    CallHook(c, &Component::OnDisable, "OnDisable");
}

void Runtime::CallHook(Component& c, void (Component::*hook)(), const char* what) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Error(e.what(), &c);
    } catch (...) {
        Log::Error(std::string(what) + " failed with an unknown error.", &c);
    }
}

// ---- the frame ----

void Runtime::RunFirstFrames() {
    auto pending = std::move(_firstFramePending);
    _firstFramePending.clear();
    for (auto& c : pending) {
        if (!c) continue;
        c->_firstFramePending = false;
        if (!c->_enableCalled || c->_started) continue;
        c->_started = true;
        CallHook(*c, &Component::OnFirstFrame, "OnFirstFrame");
    }
}

void Runtime::RunFrameHooks() {
    const std::size_t count = _frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _frameList[i];
        if (!c || !c->_started) continue;
        CallHook(*c, &Component::OnFrame, "OnFrame");
        // The base OnFrame ran: the component has none of its own, so it leaves the list. The slot is
        // read again, as the hook may have disabled or removed it.
        if (_frameList[i] == c && c->_noFrameHook) ForgetFrameSlot(std::exchange(c->_frameSlot, -1));
    }
    if (_frameListHoles == 0) return;
    std::erase(_frameList, nullptr);
    for (std::size_t i = 0; i < _frameList.size(); ++i) _frameList[i]->_frameSlot = static_cast<int>(i);
    _frameListHoles = 0;
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const int id = _nextPhaseHookId++;
    _phaseHooks.push_back(PhaseHook{id, phase, std::move(hook)});
    return id;
}

void Runtime::RemovePhaseHook(int id) {
    for (auto& h : _phaseHooks)
        if (h.id == id) h.run = nullptr;  // erased after the phase; the vector may be in iteration
}

void Runtime::RunHooks(FramePhase phase) {
    bool removed = false;
    for (std::size_t i = 0; i < _phaseHooks.size(); ++i) {
        if (_phaseHooks[i].phase != phase) continue;
        if (!_phaseHooks[i].run) {
            removed = true;
            continue;
        }
        try {
            auto hook = _phaseHooks[i].run;  // the hook may add hooks and so move the vector
            hook();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        } catch (...) {
            Log::Error("A frame hook failed with an unknown error.");
        }
    }
    if (removed) std::erase_if(_phaseHooks, [](const PhaseHook& h) { return !h.run; });
}

void Runtime::RunFrame(double unscaledDelta, double realDelta) {
    if (_inFrame) throw std::logic_error("A frame cannot be run from inside a frame.");
    _inFrame = true;
    struct FrameEnd {
        bool& flag;
        ~FrameEnd() { flag = false; }
    } frameEnd{_inFrame};
    _clock.Advance(unscaledDelta, realDelta);
    _input.BeginFrame();
    RunHooks(FramePhase::Input);
    RunFirstFrames();
    RunHooks(FramePhase::Physics);
    RunFrameHooks();
    _scheduler.RunUpdatePhase();
    RunHooks(FramePhase::Tweens);
    _scheduler.RunRepeatingPhase();
    RunHooks(FramePhase::Draw);
    RemoveDestroyed();
    ApplyPendingLoad();
    FreeUnpinned();
}

namespace {
std::vector<Ref<Component>> AsRefs(const std::vector<Component*>& list) {
    return {list.begin(), list.end()};
}
}  // namespace

void Runtime::SendFocusLost() {
    for (const auto& c : AsRefs(FindAll<Component>(true)))
        if (c && c->_woken) CallHook(*c, &Component::OnFocusLost, "OnFocusLost");
}

void Runtime::SendQuit() {
    for (const auto& c : AsRefs(FindAll<Component>(true)))
        if (c && c->_woken) CallHook(*c, &Component::OnQuit, "OnQuit");
}

// ---- free functions ----

SceneObject& CreateObject(std::string name, SceneObject* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}
void Destroy(SceneObject& object) { Runtime::Current().Destroy(object); }
void Destroy(const Ref<SceneObject>& object) {
    if (object) Runtime::Current().Destroy(*object);
}
void KeepAcrossLoads(SceneObject& object) { Runtime::Current().KeepAcrossLoads(object); }
Task<> LoadScene(int index) { return Runtime::Current().LoadScene(index); }
int SceneCount() { return Runtime::Current().SceneCount(); }
SceneObject* FindActiveByName(std::string_view name) { return Runtime::Current().FindActiveByName(name); }

}  // namespace engine
