#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// Counts what a zone or a character hears, as the game's counters do.
class ContactCounter : public Behaviour {
public:
    int inside = 0;
    int stays = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { --inside; }
};

// A mart floor: still colliders on a lattice 2.5 m apart (every third a solid shelf turned
// 0 or 90 degrees, the rest floor zones and round pick-up zones), and walking characters,
// each an upright capsule on a body circling its own spot at about 4 m/s, so that they keep
// walking into and out of zones.
struct MartFloor {
    World world;
    std::vector<Transform*> walkers;
    std::vector<Vector3> centres;
    float angle = 0;

    MartFloor(int still, int moving) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(float(still) * 1.2f)));
        for (int i = 0; i < still; ++i) {
            GameObject* object = world.CreateGameObject("Still");
            object->GetTransform().SetPosition(
                {2.5f * float(i % columns), 0, 2.5f * float(i / columns)});
            if (i % 3 == 0) {
                object->GetTransform().SetEulerAngles({0, i % 2 == 0 ? 0.0f : 90.0f, 0});
                object->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 0.8f});
            } else if (i % 3 == 1) {
                auto* zone = object->AddComponent<BoxCollider>();
                zone->SetSize({1.5f, 0.2f, 1.5f});
                zone->SetIsTrigger(true);
            } else {
                auto* zone = object->AddComponent<SphereCollider>();
                zone->SetRadius(0.6f);
                zone->SetIsTrigger(true);
            }
            object->AddComponent<ContactCounter>();
        }
        for (int i = 0; i < moving; ++i) {
            GameObject* object = world.CreateGameObject("Walker");
            object->AddComponent<Rigidbody>();
            auto* body = object->AddComponent<CapsuleCollider>();
            body->SetRadius(0.4f);
            body->SetHeight(1.8f);
            body->SetCenter({0, 0.9f, 0});
            object->AddComponent<ContactCounter>();
            walkers.push_back(&object->GetTransform());
            centres.push_back(
                {2.5f * float((i * 7) % columns), 0, 2.5f * float((i * 3) % columns)});
        }
        Walk();
    }

    // One physics step of walking: 0.08 m along a circle of 3 m.
    void Walk() {
        angle += 0.027f;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = angle + float(i);
            walkers[i]->SetPosition(centres[i] + Vector3(3 * std::cos(a), 0, 3 * std::sin(a)));
        }
    }
};

// One physics step (overlaps and trigger calls) of 300 colliders, 30 of them moving.
// Arguments: still colliders, moving ones.
void BM_PhysicsStep(benchmark::State& state) {
    MartFloor floor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PhysicsWorld& physics = PhysicsWorld::Of(floor.world);
    physics.Step();
    double contacts = 0;
    for (auto _ : state) {
        floor.Walk();
        physics.Step();
        contacts += double(physics.ContactCount());
    }
    state.counters["contacts"] = contacts / double(state.iterations());
    state.counters["colliders"] = double(physics.ColliderCount());
}
BENCHMARK(BM_PhysicsStep)
    ->Args({270, 30})
    ->Args({2700, 30})
    ->Args({2700, 300})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
