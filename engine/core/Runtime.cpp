#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;

template <class F>
void ForEachInTree(SceneObject& root, const F& visit) {
    visit(root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) ForEachInTree(root.Child(i), visit);
}

std::vector<Ref<Component>> ComponentsOf(const SceneObject& o) {
    std::vector<Ref<Component>> out;
    for (const auto& c : o.Components()) out.emplace_back(c.get());
    return out;
}

std::vector<Ref<SceneObject>> Snapshot(const std::vector<std::unique_ptr<SceneObject>>& list) {
    std::vector<Ref<SceneObject>> out;
    for (const auto& o : list) out.emplace_back(o.get());
    return out;
}
}  // namespace

Runtime::Runtime() : _kept(std::make_unique<Scene>(-1, "KeptAcrossLoads")) {
    _previous = g_current;
    g_current = this;
}

Runtime::~Runtime() {
    for (auto it = _subsystemOrder.rbegin(); it != _subsystemOrder.rend(); ++it) _subsystems[*it]->Shutdown();
    _scheduler.Shutdown();
    UnloadNonKept();
    for (const auto& root : Snapshot(_kept->_roots))
        if (root) RemoveNow(*root);
    RemoveDestroyed();
    _scheduler.Shutdown();
    for (auto it = _subsystemOrder.rbegin(); it != _subsystemOrder.rend(); ++it) _subsystems.erase(*it);
    g_current = _previous;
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

void Runtime::UnloadNonKept() {
    auto scenes = std::move(_scenes);
    _scenes.clear();
    for (auto& scene : scenes) {
        _scenes.push_back(std::move(scene));  // still found while its objects are removed
        for (const auto& root : Snapshot(_scenes.back()->_roots))
            if (root) RemoveNow(*root);
        RemoveDestroyed();
        _scenes.pop_back();
    }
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

void Runtime::RemoveNow(SceneObject& object) {
    Ref<SceneObject> self(object);
    ForEachInTree(object, [this](SceneObject& o) {
        for (const auto& c : ComponentsOf(o))
            if (c) Deactivate(*c, true);
    });
    ForEachInTree(object, [this](SceneObject& o) {
        for (const auto& c : ComponentsOf(o)) {
            if (!c) continue;
            c->_destroySource.Cancel();
            c->_routineSource.Cancel();
            if (c->_woken) CallHook(*c, &Component::OnDestroyed, "OnDestroyed");
        }
    });
    if (!self) return;
    auto& from = object._parent ? object._parent->_children : object._scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    owned.reset();
}

void Runtime::ForEachObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const {
    bool stop = false;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (stop || (!includeInactive && !o.ActiveSelf())) return;
        if (!visit(o)) {
            stop = true;
            return;
        }
        for (std::size_t i = 0; i < o.ChildCount() && !stop; ++i) walk(o.Child(i));
    };
    for (const auto& scene : _scenes)
        for (std::size_t i = 0; i < scene->_roots.size() && !stop; ++i) walk(*scene->_roots[i]);
    for (std::size_t i = 0; i < _kept->_roots.size() && !stop; ++i) walk(*_kept->_roots[i]);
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
    auto built = std::move(_constructed);
    _constructed.clear();
    for (auto& c : built) {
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

void Runtime::OnHierarchyActivated(SceneObject& root) {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.ActiveSelf()) return;
        for (const auto& c : ComponentsOf(o))
            if (c && c->Object().ActiveInHierarchy()) Activate(*c);
        std::vector<Ref<SceneObject>> children = Snapshot(o._children);
        for (const auto& child : children)
            if (child && child->Parent() == &o) walk(*child);
    };
    walk(root);
}

void Runtime::OnHierarchyDeactivated(SceneObject& root) {
    ForEachInTree(root, [this](SceneObject& o) {
        for (const auto& c : ComponentsOf(o))
            if (c) Deactivate(*c, true);
    });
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
    c._frameSlot = static_cast<int>(_frameList.size());
    _frameList.push_back(&c);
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
    if (c._frameSlot >= 0) {
        _frameList[static_cast<std::size_t>(c._frameSlot)] = nullptr;
        ++_frameListHoles;
        c._frameSlot = -1;
    }
    CallHook(c, &Component::OnDisable, "OnDisable");
}

void Runtime::CallHook(Component& c, void (Component::*hook)(), const char* /*what*/) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Error(e.what(), &c);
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
        if (c && c->_started) CallHook(*c, &Component::OnFrame, "OnFrame");
    }
    if (_frameListHoles == 0) return;
    std::erase(_frameList, nullptr);
    for (std::size_t i = 0; i < _frameList.size(); ++i) _frameList[i]->_frameSlot = static_cast<int>(i);
    _frameListHoles = 0;
}

void Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    _phaseHooks.emplace_back(phase, std::move(hook));
}

void Runtime::RunHooks(FramePhase phase) {
    for (std::size_t i = 0; i < _phaseHooks.size(); ++i) {
        if (_phaseHooks[i].first != phase) continue;
        try {
            auto hook = _phaseHooks[i].second;
            hook();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

void Runtime::RunFrame(double unscaledDelta, double realDelta) {
    _clock.Advance(unscaledDelta, realDelta);
    _input.BeginFrame();
    RunFirstFrames();
    RunFrameHooks();
    _scheduler.RunUpdatePhase();
    RunHooks(FramePhase::Tweens);
    _scheduler.RunRepeatingPhase();
    RunHooks(FramePhase::Draw);
    RemoveDestroyed();
    ApplyPendingLoad();
}

void Runtime::SendFocusLost() {
    for (Component* c : FindAll<Component>(true))
        if (c->_woken) CallHook(*c, &Component::OnFocusLost, "OnFocusLost");
}

void Runtime::SendQuit() {
    for (Component* c : FindAll<Component>(true))
        if (c->_woken) CallHook(*c, &Component::OnQuit, "OnQuit");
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
