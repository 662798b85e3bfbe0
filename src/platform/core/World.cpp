/*
 * Owns the game objects and drives their behaviours through waking, enabling, starting, updating
 * and destruction. Frame advances the clocks, then runs fixed steps, updates, coroutines and
 * registered systems in a set order, with queued starts flushed before the update groups and
 * queued destroys after the late updates. Creation can be nested inside a construction scope,
 * which holds back callbacks until the whole tree is built. Callbacks may change the world while
 * it is being walked, so the code works on copies, handles and index loops and tests state again
 * after a call.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/SystemWallClock.h"
#include "platform/core/TreeCopier.h"
#include "platform/core/VirtualWallClock.h"

namespace engine {

namespace {

// Works as a stack: each World remembers the one that was current before it and puts it back when
// destroyed. Overlapping worlds must therefore be destroyed in reverse order of creation.
World* currentWorld = nullptr;

// Game times are sums of frame steps; a small tolerance keeps "0.5 s after" from landing a
// frame late through rounding.
constexpr double TIME_TOLERANCE = 1e-9;

// Lists a parent before its children, depth first, so the teardown passes in DestroyNow reach a
// parent's behaviours before those of its descendants.
void CollectTree(GameObject& root, std::vector<GameObject*>& tree) {
    tree.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectTree(child->GetGameObject(), tree);
    }
}

// Returns a copy of the list so that a callback adding a component does not upset the caller's
// loop. A behaviour added during that loop is not in the copy; OnComponentAdded deals with it.
std::vector<Behaviour*> BehavioursOf(const GameObject& object) {
    std::vector<Behaviour*> found;
    for (const auto& component : object.Components()) {
        if (auto* behaviour = Behaviour::From(component.get())) {
            found.push_back(behaviour);
        }
    }
    return found;
}

}  // namespace

// Each update list is given its own slot member in Behaviour, so one behaviour can be in all three
// lists at once.
World::World(WorldSettings settings)
    : random(settings.seed),
      routines(*this),
      scenes(*this, settings.sceneLoadFrames),
      updateList(&Behaviour::updateSlot),
      lateUpdateList(&Behaviour::lateUpdateSlot),
      fixedUpdateList(&Behaviour::fixedUpdateSlot) {
    clock.fixedDeltaTime = settings.fixedDeltaTime;
    clock.maximumDeltaTime = settings.maximumDeltaTime;
    // The system clock is read once, for the starting date. From then on the date follows this
    // world's unscaled time, until SetWallClock installs another clock.
    wallClock = std::make_unique<VirtualWallClock>(SystemWallClock().Now(), clock);
    previousCurrent = currentWorld;
    currentWorld = this;
}

// Tears down live root objects with their callbacks, unless Quit has already done so. The flag is
// set first, so a Quit call from a callback returns at once. Whatever remains is released by clear
// without OnDisable or OnDestroy from this world.
World::~World() {
    if (!quitting) {
        quitting = true;
        for (GameObject* root : AllObjects()) {
            // The list was taken before the loop, so an earlier root's callbacks may have
            // destroyed or re-parented this one.
            if (root->IsAlive() && !root->GetTransform().Parent() && IsLive(*root)) {
                DestroyNow(*root);
            }
        }
    }
    ReleaseForgotten();
    objects.clear();
    currentWorld = previousCurrent;
}

// Throws when no world exists; CurrentOrNull is for callers that can do without one.
World& World::Current() {
    if (!currentWorld) {
        throw std::logic_error(
            "No world is running: create an engine::World before using the engine");
    }
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

// --- Objects ---------------------------------------------------------------------------------

GameObject* World::NewObject(std::string name, int sceneHandle, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), sceneHandle));
    auto transform = std::make_unique<Transform>();
    transform->owner = object.get();
    transform->type = &ComponentType::Of<Transform>();
    object->transform = transform.get();
    object->components.push_back(std::move(transform));
    if (parent) {
        object->transform->Attach(parent);
    }
    objects.push_back(std::move(object));
    return objects.back().get();
}

// A child takes its parent's scene; an object without a parent goes to the active one.
GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    const int scene = parent ? parent->GetGameObject().sceneHandle : ActiveSceneHandle();
    return NewObject(std::move(name), scene, parent);
}

GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), TEMPLATE_SCENE, parent);
}

// Wakes a behaviour added to an object that is already live and active. In the other cases the
// work is left to Wake, which runs when the object is activated or its construction ends.
void World::OnComponentAdded(Component& component) {
    auto* behaviour = Behaviour::From(&component);
    GameObject& object = component.GetGameObject();
    if (!behaviour || constructionDepth > 0 || !IsLive(object) || !object.ActiveInHierarchy()) {
        return;
    }
    WakeBehaviour(*behaviour);
    // Tested again because Awake may have disabled the behaviour, deactivated the object or
    // already caused OnEnable.
    if (behaviour->enabled && object.ActiveInHierarchy() && !behaviour->enableCalled) {
        EnableBehaviour(*behaviour);
    }
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    GameObject* copy = nullptr;
    {
        // The inner block ends the construction scope before the depth is tested below. Only the
        // outermost call then finds depth zero and activates the copy, so no Awake sees a
        // half-built tree.
        Construction construction(*this);
        copy = TreeCopier(*this).Copy(original);
        copy->name = original.name + "(Clone)";
        if (parent) {
            copy->transform->SetParent(parent, worldPositionStays);
        }
    }
    if (constructionDepth == 0) {
        Activate(*copy);
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    GameObject* copy = nullptr;
    {
        // This outer scope keeps the nested Instantiate from activating the copy, so Awake already
        // sees the final position and rotation.
        Construction construction(*this);
        // World position need not be kept, as the pose is overwritten on the next two lines.
        copy = Instantiate(original, parent, false);
        copy->transform->SetPosition(position);
        copy->transform->SetRotation(rotation);
    }
    if (constructionDepth == 0) {
        Activate(*copy);
    }
    return copy;
}

void World::Activate(GameObject& root) {
    if (IsLive(root) && root.ActiveInHierarchy()) {
        Wake(root);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + object.Path() +
                          "' has a parent");
        return;
    }
    // The handle is changed on the whole tree because each object stores its own; changing only
    // the root would leave its children in the old scene.
    SetSceneOfTree(object, PERSISTENT_SCENE);
}

void World::SetSceneOfTree(GameObject& root, int sceneHandle) {
    root.sceneHandle = sceneHandle;
    for (Transform* child : root.transform->children) {
        SetSceneOfTree(child->GetGameObject(), sceneHandle);
    }
}

// Splits at the first slash: "Hud/Panel/Title" looks for a root named "Hud" and then passes
// "Panel/Title" to its Transform. If that root lacks the rest of the path, the search goes on to
// other roots of the same name. Inactive roots are not skipped. Returns null when nothing matches.
GameObject* World::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object->IsAlive() && IsLive(*object) && !object->transform->Parent() &&
            object->name == rootName) {
            if (slash == std::string_view::npos) {
                return object.get();
            }
            if (Transform* found = object->transform->Find(path.substr(slash + 1))) {
                return &found->GetGameObject();
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        if (object->IsAlive() && object->sceneHandle == sceneHandle &&
            !object->transform->Parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// Gives a copy, so callers can create or destroy objects while walking it, but they must check
// IsAlive again after running callbacks.
std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(objects.size());
    for (const auto& object : objects) {
        if (object->IsAlive()) {
            all.push_back(object.get());
        }
    }
    return all;
}

// --- Lifecycle -------------------------------------------------------------------------------

namespace {

void LogHookFault(const char* hookName, const Behaviour& behaviour, const std::exception& error) {
    Debug::LogError(std::string(hookName) + " of " + behaviour.Type().Name() + " on '" +
                    behaviour.GetGameObject().Path() + "' failed: " + error.what());
}

}  // namespace

// Only exceptions derived from std::exception are caught; anything else passes through to the
// caller.
template <class Hook>
void World::Call(Behaviour& behaviour, const char* hookName, Hook hook) {
    // A fault in one script is logged and the frame goes on, as in the common engines.
    try {
        hook(behaviour);
    } catch (const std::exception& error) {
        LogHookFault(hookName, behaviour, error);
    }
}

void World::WakeBehaviour(Behaviour& behaviour) {
    if (behaviour.awoken) {
        return;
    }
    // Set before the call, so Awake cannot be entered twice if it triggers another wake. An Awake
    // that throws still counts as done.
    behaviour.awoken = true;
    Call(behaviour, "Awake", [](Behaviour& b) { b.Awake(); });
}

// Runs OnEnable, then puts the behaviour in the update lists if it has started before, or queues
// it for Start. Until Start has run it receives no updates.
void World::EnableBehaviour(Behaviour& behaviour) {
    behaviour.enableCalled = true;
    Call(behaviour, "OnEnable", [](Behaviour& b) { b.OnEnable(); });
    if (!behaviour.enableCalled) {
        return;  // disabled again from inside OnEnable
    }
    if (behaviour.started) {
        // Start runs once only, so a behaviour that is enabled again goes straight back to its
        // lists.
        Join(behaviour);
    } else if (!behaviour.startQueued) {
        behaviour.startQueued = true;
        pendingStarts.emplace_back(&behaviour);
    }
}

// enableCalled pairs the callbacks: OnDisable runs only after an OnEnable, and once for each. The
// behaviour leaves its lists before the callback.
void World::DisableBehaviour(Behaviour& behaviour) {
    if (!behaviour.enableCalled) {
        return;
    }
    behaviour.enableCalled = false;
    Leave(behaviour);
    Call(behaviour, "OnDisable", [](Behaviour& b) { b.OnDisable(); });
}

// Only the lists whose callback the type declares are joined, so the loops do not visit behaviours
// with nothing to run.
void World::Join(Behaviour& behaviour) {
    const ComponentType& type = behaviour.Type();
    if (type.hasUpdate) {
        updateList.Add(behaviour);
    }
    if (type.hasLateUpdate) {
        lateUpdateList.Add(behaviour);
    }
    if (type.hasFixedUpdate) {
        fixedUpdateList.Add(behaviour);
    }
}

// Also reached by behaviours that never joined, such as one disabled while still waiting for
// Start.
void World::Leave(Behaviour& behaviour) {
    updateList.Remove(behaviour);
    lateUpdateList.Remove(behaviour);
    fixedUpdateList.Remove(behaviour);
}

// Wakes the object's own behaviours first, each getting Awake and then OnEnable before the next
// one, and then goes down to the children. Behaviours already awake or enabled are not called
// again, so repeated calls do no harm.
void World::Wake(GameObject& root) {
    if (!root.IsAlive() || !root.ActiveInHierarchy()) {
        return;
    }
    Ref<GameObject> keep(&root);
    for (Behaviour* behaviour : BehavioursOf(root)) {
        if (!keep || !root.ActiveInHierarchy()) {
            return;  // a callback deactivated or destroyed the object
        }
        WakeBehaviour(*behaviour);
        if (behaviour->enabled && root.ActiveInHierarchy() && !behaviour->enableCalled) {
            EnableBehaviour(*behaviour);
        }
    }
    // Copied because callbacks may re-parent. A child moved elsewhere in the meantime is skipped
    // by the parent test below.
    const std::vector<Transform*> children = root.transform->children;
    for (Transform* child : children) {
        if (keep && child->IsAlive() && child->Parent() == root.transform) {
            Wake(child->GetGameObject());
        }
    }
}

// Disables behaviours and stops their coroutines from the root downwards. Unlike a plain disable,
// this ends running coroutines, and waking the object later does not resume them.
void World::Sleep(GameObject& root) {
    for (Behaviour* behaviour : BehavioursOf(root)) {
        DisableBehaviour(*behaviour);
        if (behaviour->routineCount > 0) {
            routines.StopAll(*behaviour);
        }
    }
    const std::vector<Transform*> children = root.transform->children;
    for (Transform* child : children) {
        // A child that is itself switched off was already asleep, so its subtree needs no work.
        if (child->IsAlive() && child->GetGameObject().activeSelf) {
            Sleep(child->GetGameObject());
        }
    }
}

// wasAwake is the state the caller saw before the change, so callbacks run only on a real
// transition. Waking is held back during construction, when Activate does it at the end; going to
// sleep is not.
void World::OnActiveChanged(GameObject& object, bool wasAwake) {
    const bool isAwake = IsLive(object) && object.ActiveInHierarchy();
    if (isAwake && !wasAwake && constructionDepth == 0) {
        Wake(object);
    } else if (!isAwake && wasAwake) {
        Sleep(object);
    }
}

void World::FlushStarts() {
    // Indexed because Start may enable other behaviours, which are appended to this list and
    // started in the same flush.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* behaviour = pendingStarts[i].Get();
        if (!behaviour) {
            continue;
        }
        // Cleared even when Start is skipped, otherwise a behaviour disabled before its Start
        // could never be queued again.
        behaviour->startQueued = false;
        if (!behaviour->enableCalled || behaviour->started) {
            continue;  // queued again when it is next enabled
        }
        behaviour->started = true;
        Ref<Behaviour> keep(behaviour);
        Call(*behaviour, "Start", [](Behaviour& b) { b.Start(); });
        // If Start disabled the behaviour it stays out of the lists, and EnableBehaviour adds it
        // on the next enable because started is now true.
        if (keep && behaviour->enableCalled) {
            Join(*behaviour);
        }
    }
    pendingStarts.clear();
}

// --- Destruction -----------------------------------------------------------------------------

void World::Destroy(GameObject* object, double delaySeconds) {
    if (!object || !object->IsAlive()) {
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys.push_back({clock.time + delaySeconds, Ref<Object>(object)});
    } else if (!object->pendingDestroy) {
        object->pendingDestroy = true;
        destroyQueue.emplace_back(object);
    }
}

void World::Destroy(Component* component, double delaySeconds) {
    if (!component || !component->IsAlive()) {
        return;
    }
    // A GameObject keeps a direct pointer to its Transform, which must live as long as the object
    // does.
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy '" +
                        component->GetGameObject().Path() + "' instead");
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys.push_back({clock.time + delaySeconds, Ref<Object>(component)});
    } else if (!component->pendingDestroy) {
        component->pendingDestroy = true;
        destroyQueue.emplace_back(component);
    }
}

// Runs the callbacks and frees the object before returning, without waiting for the flush. Raw
// pointers to it or its descendants must not be used afterwards.
void World::DestroyImmediate(GameObject* object) {
    if (object) {
        DestroyNow(*object);
        ReleaseForgotten();
    }
}

void World::FlushDestroys() {
    // Due entries move to the queue and have their handle cleared, which marks them for removal
    // below. Entries whose target has already died are dropped by the same test.
    for (auto& delayed : delayedDestroys) {
        if (delayed.at <= clock.time + TIME_TOLERANCE && delayed.target) {
            destroyQueue.push_back(delayed.target);
            delayed.target.Reset();
        }
    }
    std::erase_if(delayedDestroys, [](const PendingDestroy& delayed) { return !delayed.target; });
    // OnDestroy may destroy more; those go in the same flush.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        // The handle is empty if an earlier entry already destroyed this target; both casts then
        // give null and the entry is skipped.
        Object* target = destroyQueue[i].Get();
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            DestroyNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyComponentNow(*component);
        }
    }
    destroyQueue.clear();
    ReleaseForgotten();
}

// Tears down a whole tree in separate passes: mark, disable, OnDestroy, stop coroutines, detach,
// forget. Each pass covers the tree before the next begins, so OnDestroy can still reach other
// objects in it. The destroying flag makes a nested request for any of them return at once.
void World::DestroyNow(GameObject& root) {
    if (!root.IsAlive() || root.destroying) {
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        object->destroying = true;
    }
    for (GameObject* object : tree) {
        for (Behaviour* behaviour : BehavioursOf(*object)) {
            DisableBehaviour(*behaviour);
        }
    }
    for (GameObject* object : tree) {
        for (Behaviour* behaviour : BehavioursOf(*object)) {
            // OnDestroy pairs with Awake, so a behaviour on an object that was never active gets
            // neither.
            if (behaviour->awoken) {
                Call(*behaviour, "OnDestroy", [](Behaviour& b) { b.OnDestroy(); });
            }
        }
    }
    // Done after the callbacks so that coroutines started from OnDisable or OnDestroy are stopped
    // too.
    for (GameObject* object : tree) {
        for (Behaviour* behaviour : BehavioursOf(*object)) {
            if (behaviour->routineCount > 0) {
                routines.StopAll(*behaviour);
            }
        }
    }
    // Only the root needs detaching, as it alone can have a parent that survives.
    root.transform->Detach();
    for (GameObject* object : tree) {
        Forget(*object);
    }
}

void World::DestroyComponentNow(Component& component) {
    // The callbacks may destroy the owning object, so the handle is tested before the component is
    // touched again.
    Ref<Component> keep(&component);
    if (auto* behaviour = Behaviour::From(&component)) {
        DisableBehaviour(*behaviour);
        if (behaviour->awoken) {
            Call(*behaviour, "OnDestroy", [](Behaviour& b) { b.OnDestroy(); });
        }
        if (behaviour->routineCount > 0) {
            routines.StopAll(*behaviour);
        }
    }
    if (!keep) {
        return;
    }
    auto& owned = component.GetGameObject().components;
    component.MarkDestroyed();
    // Erasing the owning pointer frees the component; the reference is invalid from here on.
    std::erase_if(owned, [&component](const auto& held) { return held.get() == &component; });
}

// Marks the object dead but keeps its memory, so loops holding raw pointers can still ask IsAlive.
// ReleaseForgotten frees it later.
void World::Forget(GameObject& object) {
    for (const auto& component : object.components) {
        component->MarkDestroyed();
    }
    object.MarkDestroyed();
    ++forgottenObjects;
}

void World::ReleaseForgotten() {
    if (forgottenObjects == 0) {
        return;  // the common frame: nothing died, so no walk over every object
    }
    std::erase_if(objects, [](const auto& object) { return !object->IsAlive(); });
    forgottenObjects = 0;
}

// --- Loop ------------------------------------------------------------------------------------

void World::Frame(double unscaledDeltaSeconds) {
    // A negative step counts as zero, so time never runs backwards.
    const double step = std::max(0.0, unscaledDeltaSeconds);
    ++clock.frameCount;
    clock.unscaledDeltaTime = step;
    clock.unscaledTime += step;
    // The cap applies before the scale: a step of 0.5 with a maximum of 0.1 and a scale of 2 gives
    // 0.2, while unscaledTime still gains 0.5.
    clock.deltaTime = std::min(step, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;

    scenes.Integrate();
    RunSystems(SystemPhase::EarlyUpdate);
    // Starts are flushed here and again before Update and LateUpdate, so behaviours enabled by an
    // earlier phase have had Start before their first callback.
    FlushStarts();
    RunFixedSteps();
    RunSystems(SystemPhase::PreUpdate);
    FlushStarts();
    updateList.ForEach([](Behaviour& b) { b.Update(); },
                       [](Behaviour& b, const std::exception& e) { LogHookFault("Update", b, e); });
    routines.ResumeAfterUpdate();
    RunSystems(SystemPhase::Update);
    FlushStarts();
    lateUpdateList.ForEach(
        [](Behaviour& b) { b.LateUpdate(); },
        [](Behaviour& b, const std::exception& e) { LogHookFault("LateUpdate", b, e); });
    RunSystems(SystemPhase::LateUpdate);
    // Placed after all updates and before rendering, so objects destroyed this frame are not there
    // to be drawn. Requests made later in the frame wait for the next one.
    FlushDestroys();
    RunSystems(SystemPhase::Render);
    routines.ResumeAtEndOfFrame();
    RunSystems(SystemPhase::EndOfFrame);
}

// Runs as many fixed steps as fit into the game time reached. With a step of 0.02, fixedTime at
// 0.10 and time at 0.15 it steps to 0.12 and 0.14 and leaves the rest for a later frame.
// fixedDeltaTime must be positive or the loop does not end.
void World::RunFixedSteps() {
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + TIME_TOLERANCE) {
        clock.fixedTime += clock.fixedDeltaTime;
        ++clock.fixedStepCount;
        clock.inFixedStep = true;
        FlushStarts();
        fixedUpdateList.ForEach(
            [](Behaviour& b) { b.FixedUpdate(); },
            [](Behaviour& b, const std::exception& e) { LogHookFault("FixedUpdate", b, e); });
        RunSystems(SystemPhase::FixedStep);
        routines.ResumeAfterFixedStep();
        clock.inFixedStep = false;
    }
}

// Negative scales become 0, which freezes game time and fixed steps while unscaled time runs on.
void World::SetTimeScale(double scale) {
    clock.timeScale = std::max(0.0, scale);
}

void World::SetWallClock(std::unique_ptr<WallClock> newClock) {
    wallClock = std::move(newClock);
}

// As handles: the application-wide callbacks may create or destroy objects.
std::vector<Ref<Behaviour>> World::WokenBehaviours() const {
    std::vector<Ref<Behaviour>> woken;
    for (GameObject* object : AllObjects()) {
        if (IsLive(*object)) {
            for (Behaviour* behaviour : BehavioursOf(*object)) {
                if (behaviour->awoken) {
                    woken.emplace_back(behaviour);
                }
            }
        }
    }
    return woken;
}

// Each reason holds its own bit, so several can be held together and releasing one does not
// release the others. With reasons numbered 0 and 1 both held the mask is 3; releasing 0 leaves 2.
// Behaviours are told only when the overall state changes.
void World::SetPaused(PauseReason reason, bool held) {
    const bool wasPaused = IsPaused();
    const std::uint32_t bit = 1u << static_cast<unsigned>(reason);
    pauseReasons = held ? (pauseReasons | bit) : (pauseReasons & ~bit);
    const bool paused = IsPaused();
    if (paused == wasPaused) {
        return;
    }
    for (const Ref<Behaviour>& behaviour : WokenBehaviours()) {
        if (behaviour) {
            Call(*behaviour, "OnApplicationPause",
                 [paused](Behaviour& b) { b.OnApplicationPause(paused); });
        }
    }
}

// Sends OnApplicationQuit to every woken behaviour still alive before anything is destroyed, then
// tears down the live roots. A second call does nothing, and the destructor skips its own teardown
// afterwards.
void World::Quit() {
    if (quitting) {
        return;
    }
    quitting = true;
    quitRequested = true;
    for (const Ref<Behaviour>& behaviour : WokenBehaviours()) {
        if (behaviour) {
            Call(*behaviour, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
        }
    }
    for (GameObject* object : AllObjects()) {
        if (object->IsAlive() && IsLive(*object) && !object->transform->Parent()) {
            DestroyNow(*object);
        }
    }
    ReleaseForgotten();
}

// Systems of the same phase run in the order they were added. Keep the returned id, as
// RemoveSystem needs it.
World::SystemId World::AddSystem(SystemPhase phase, std::function<void()> step) {
    systems.push_back({nextSystemId, phase, std::move(step)});
    return nextSystemId++;
}

void World::RemoveSystem(SystemId id) {
    for (System& system : systems) {
        if (system.id == id) {
            // Only flagged at first, because erasing while RunSystems is looping would shift its
            // indices. A flagged system that has not yet had its turn is skipped.
            system.removed = true;
        }
    }
    if (runningSystems == 0) {
        std::erase_if(systems, [](const System& system) { return system.removed; });
    }
}

void World::RunSystems(SystemPhase phase) {
    ++runningSystems;
    // Systems added while these run wait for the next time their phase comes round.
    const std::size_t count = systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        System& system = systems[i];
        if (system.phase == phase && !system.removed && system.step) {
            system.step();
        }
    }
    // A counter and not a flag, since a step may run systems again; only the outermost run may
    // erase.
    if (--runningSystems == 0) {
        std::erase_if(systems, [](const System& system) { return system.removed; });
    }
}

}  // namespace engine
