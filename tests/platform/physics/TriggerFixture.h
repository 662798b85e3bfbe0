#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// One trigger report as "Self enter Other", "Self stay Other" or "Self exit Other", by the
// names of the two objects (the receiving recorder's suffix added to Self), with the physics
// step it came in.
struct TriggerLine {
    std::string self;
    std::string kind;
    std::string other;
    long step;
};

// Writes every trigger call of its object into a shared log; a test can hang an action on
// any of the three to play a handler that changes the world.
class TriggerRecorder : public engine::Behaviour {
public:
    std::vector<TriggerLine>* log = nullptr;
    std::string suffix;  // told apart from other recorders on the same object
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collider&)> onStay;
    std::function<void(engine::Collider&)> onExit;

    void OnTriggerEnter(engine::Collider& other) override { Record("enter", other, onEnter); }
    void OnTriggerStay(engine::Collider& other) override { Record("stay", other, onStay); }
    void OnTriggerExit(engine::Collider& other) override { Record("exit", other, onExit); }

private:
    void Record(const char* kind, engine::Collider& other,
                const std::function<void(engine::Collider&)>& action) {
        log->push_back({GetGameObject().Name() + suffix, kind, other.GetGameObject().Name(),
                        static_cast<long>(GetWorld().Clock().fixedStepCount)});
        if (action) {
            const auto run = action;  // the handler may destroy this recorder, and `action`
            run(other);
        }
    }
};

// A world stepped one physics step per frame, with builders for zones and bodies that record
// their reports.
class TriggerFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;

    // Before the world: its teardown still sends the exits of what it destroys.
    std::vector<TriggerLine> log;
    engine::World world;

    engine::GameObject& Object(const std::string& name, engine::Vector3 position,
                               engine::Transform* parent = nullptr) {
        engine::GameObject* object = world.CreateGameObject(name, parent);
        object->GetTransform().SetPosition(position);
        return *object;
    }

    TriggerRecorder& Record(engine::GameObject& object) {
        auto* recorder = object.AddComponent<TriggerRecorder>();
        recorder->log = &log;
        return *recorder;
    }

    engine::BoxCollider& Box(engine::GameObject& object, engine::Vector3 size, bool trigger) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return *box;
    }

    engine::SphereCollider& Sphere(engine::GameObject& object, float radius, bool trigger) {
        auto* sphere = object.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return *sphere;
    }

    // A still trigger box that records.
    engine::GameObject& Zone(const std::string& name, engine::Vector3 position,
                             engine::Vector3 size = {2, 2, 2}) {
        engine::GameObject& zone = Object(name, position);
        Box(zone, size, true);
        Record(zone);
        return zone;
    }

    // A solid ball on a body that records, as a walking character.
    engine::GameObject& Walker(const std::string& name, engine::Vector3 position,
                               float radius = 0.5f) {
        engine::GameObject& walker = Object(name, position);
        walker.AddComponent<engine::Rigidbody>();
        Sphere(walker, radius, false);
        Record(walker);
        return walker;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(STEP);
        }
    }

    long StepNumber() const { return static_cast<long>(world.Clock().fixedStepCount); }

    int Count(const std::string& self, const std::string& kind, const std::string& other) const {
        int count = 0;
        for (const TriggerLine& line : log) {
            count += line.self == self && line.kind == kind && line.other == other ? 1 : 0;
        }
        return count;
    }

    // The log read as lines without their steps, for short exact comparisons.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const TriggerLine& line : log) {
            lines.push_back(line.self + " " + line.kind + " " + line.other);
        }
        return lines;
    }

    // Every side of every pair goes enter, stays, exit, in that order and never twice in a row
    // inside or outside; with `allEnded`, every pair must be outside at the end.
    void ExpectBalanced(bool allEnded) const {
        std::map<std::pair<std::string, std::string>, bool> inside;
        for (const TriggerLine& line : log) {
            bool& in = inside[{line.self, line.other}];
            const std::string what = line.self + " " + line.kind + " " + line.other + " at step " +
                                     std::to_string(line.step);
            if (line.kind == "enter") {
                EXPECT_FALSE(in) << "second enter without exit: " << what;
                in = true;
            } else {
                EXPECT_TRUE(in) << line.kind << " outside: " << what;
                in = line.kind == "stay";
            }
        }
        if (allEnded) {
            for (const auto& [pair, in] : inside) {
                EXPECT_FALSE(in) << pair.first << " never got the exit from " << pair.second;
            }
        }
    }
};
