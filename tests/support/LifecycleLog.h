#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"

// A behaviour that writes each lifecycle call it receives into the test's log, so a test
// can compare the whole order of calls with the expected timeline. The label is reflected,
// so copies of a template log under the template's label.
class LoggingBehaviour : public engine::Behaviour {
public:
    static inline std::vector<std::string>* log = nullptr;
    std::string label;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const std::string& what) {
        if (log) {
            log->push_back(label + "." + what);
        }
    }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("label", &LoggingBehaviour::label);
    }
};

// Adds a logging behaviour to `object`, labelled before its Awake runs. Inside an outer
// World::Construction it stays asleep until that construction is activated.
template <class T = LoggingBehaviour>
T* AddLogger(engine::GameObject& object, std::vector<std::string>& log, std::string label) {
    LoggingBehaviour::log = &log;
    engine::World& world = object.GetWorld();
    const bool outerConstruction = world.Constructing();
    T* logger = nullptr;
    {
        engine::World::Construction hold(world);
        logger = object.AddComponent<T>();
        logger->label = std::move(label);
    }
    if (!outerConstruction) {
        world.Activate(object);
    }
    return logger;
}
