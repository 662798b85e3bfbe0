#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/UpdateList.h"
#include "platform/core/WallClock.h"

namespace engine {

struct WorldSettings {
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    std::uint64_t seed = 0;
    int sceneLoadFrames = 2;
};

// Where engine subsystems (physics, navigation, tweens, camera, rendering, the save) hook
// into the frame; see World::Frame for the order.
// Why the application is paused. It is paused while any reason holds; OnApplicationPause is
// called when the first reason comes and when the last one goes.
enum class PauseReason : std::uint8_t {
    FocusLost,
    Minimized,
    CoveredByAd,  // a full-screen advertisement shows over the game, as a phone's ad would
    Console,      // the automation console let wall-clock time pass without frames
};

enum class SystemPhase {
    EarlyUpdate,
    FixedStep,
    PreUpdate,
    Update,
    LateUpdate,
    Render,
    EndOfFrame
};

// The running game: owns every object, the clocks, the routines and the scenes, and runs the
// frame loop. Exactly one world is current at a time; the engine's static facades (Time,
// Random, SceneManager) read it.
class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // --- Objects -------------------------------------------------------------------------
    // In the parent's scene, else in the active scene.
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A template object (prefab, screen): never woken, never updated, kept across loads.
    GameObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);
    // Copies a template or live object with its children and components; references into
    // the copied tree are re-pointed to the copy. The copy wakes before this returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& component, Transform* parent = nullptr);

    // Takes effect at the end of the frame (or `delaySeconds` of game time later).
    void Destroy(GameObject* object, double delaySeconds = 0);
    void Destroy(Component* component, double delaySeconds = 0);
    void DestroyImmediate(GameObject* object);
    // Root objects only; the whole tree then survives single scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Objects built inside a construction are not woken until Activate: a scene or a copy
    // is complete before any of its Awakes runs.
    class Construction {
    public:
        explicit Construction(World& world) : world(world) { ++world.constructionDepth; }
        ~Construction() { --world.constructionDepth; }
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        World& world;
    };
    void Activate(GameObject& root);
    bool Constructing() const { return constructionDepth > 0; }

    GameObject* FindByPath(std::string_view path) const;
    std::vector<GameObject*> RootObjects(int sceneHandle) const;
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::size_t ObjectCount() const { return objects.size(); }
    std::size_t UpdatingBehaviourCount() const { return updateList.Count(); }

    // --- Loop ----------------------------------------------------------------------------
    // One frame: load integration and Starts, physics steps (FixedUpdate, physics systems,
    // WaitForFixedUpdate), PreUpdate systems, Update, routines, Update systems, LateUpdate,
    // LateUpdate systems, destroys, Render systems, WaitForEndOfFrame, EndOfFrame systems.
    void Frame(double unscaledDeltaSeconds);
    void SetPaused(PauseReason reason, bool held);
    bool IsPaused() const { return pauseReasons != 0; }
    // OnApplicationQuit to every woken behaviour, then every object is destroyed.
    void Quit();
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    FrameClock& Clock() { return clock; }
    const FrameClock& Clock() const { return clock; }
    void SetTimeScale(double scale);
    const WallClock& GetWallClock() const { return *wallClock; }
    void SetWallClock(std::unique_ptr<WallClock> clock);
    RandomGenerator& Random() { return random; }
    RoutineScheduler& Routines() { return routines; }
    SceneLoader& Scenes() { return scenes; }
    int ActiveSceneHandle() const { return scenes.ActiveScene().handle; }

    using SystemId = std::uint64_t;
    SystemId AddSystem(SystemPhase phase, std::function<void()> step);
    void RemoveSystem(SystemId id);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneLoader;

    GameObject* NewObject(std::string name, int sceneHandle, Transform* parent);
    void OnComponentAdded(Component& component);
    bool IsLive(const GameObject& object) const { return object.sceneHandle != TEMPLATE_SCENE; }
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void SetSceneOfTree(GameObject& root, int sceneHandle);

    void Wake(GameObject& root);
    void WakeBehaviour(Behaviour& behaviour);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void Sleep(GameObject& root);
    void FlushStarts();
    void Join(Behaviour& behaviour);
    void Leave(Behaviour& behaviour);

    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Forget(GameObject& object);
    void ReleaseForgotten();
    template <class Hook>
    void Call(Behaviour& behaviour, const char* hookName, Hook hook);

    std::vector<Ref<Behaviour>> WokenBehaviours() const;
    void RunFixedSteps();
    void RunSystems(SystemPhase phase);

    FrameClock clock;
    std::unique_ptr<WallClock> wallClock;
    RandomGenerator random;
    RoutineScheduler routines;
    SceneLoader scenes;

    std::vector<std::unique_ptr<GameObject>> objects;
    UpdateList updateList;
    UpdateList lateUpdateList;
    UpdateList fixedUpdateList;
    std::vector<Ref<Behaviour>> pendingStarts;

    struct PendingDestroy {
        double at;
        Ref<Object> target;
    };
    std::vector<Ref<Object>> destroyQueue;
    std::vector<PendingDestroy> delayedDestroys;

    struct System {
        SystemId id;
        SystemPhase phase;
        std::function<void()> step;
        bool removed = false;
    };
    // A deque, so a system that adds another while it runs keeps its own place; removed
    // systems are erased once no system is running.
    std::deque<System> systems;
    SystemId nextSystemId = 1;
    int runningSystems = 0;

    std::size_t forgottenObjects = 0;
    int constructionDepth = 0;
    bool quitRequested = false;
    bool quitting = false;
    std::uint32_t pauseReasons = 0;
    World* previousCurrent = nullptr;
};

template <class T>
T* World::Instantiate(const T& component, Transform* parent) {
    GameObject* copy = Instantiate(component.GetGameObject(), parent);
    // The same position among the copy's components.
    const auto& originals = component.GetGameObject().Components();
    for (std::size_t i = 0; i < originals.size(); ++i) {
        if (originals[i].get() == &component) {
            return static_cast<T*>(copy->Components()[i].get());
        }
    }
    return copy->GetComponent<T>();
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects) {
        if (!IsLive(*object) || (!includeInactive && !object->ActiveInHierarchy())) {
            continue;
        }
        for (T* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

}  // namespace engine
