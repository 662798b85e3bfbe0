#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Product;
class ProductContainer;
class ManufacturingMachineAnimationController;

// Turns goods into another good. Whenever every input pile holds a product and the output
// pile has room, it takes one product from each input, works for timeManufacture seconds and
// then makes one product of the output pile's kind on that pile. Without input piles it is a
// source of raw goods: one product per cycle while the output pile has room.
//
// Frame timeline of one cycle of time T (frame step dt):
//   frame 0      the check finds canManufacture: the cycle starts, the materials jump (0.3 s,
//                height 5) to inputPosition and set "StartManufacture" as each lands
//                (unless the cycle is already over: T shorter than the jump)
//   frames 1..n  remaining -= dt; the first frame it drops below 0 the product is made at
//                outputPosition and jumps onto the output pile, the materials shrink away
//                (0.5 s) into their pools, "StopManufacture"
//   frame n + 1  the next cycle may start
// So a cycle with T = 0 still takes one frame, and a source makes one product every T
// seconds plus one frame.
class ManufacturingMachine : public engine::Behaviour {
public:
    static constexpr float MATERIAL_JUMP_SECONDS = 0.3f;
    static constexpr float MATERIAL_JUMP_HEIGHT = 5.0f;
    static constexpr float MATERIAL_SHRINK_SECONDS = 0.5f;

    // Every input pile can give a product, the output pile can take one, and no cycle runs.
    bool canManufacture() const;
    bool IsManufacturing() const { return isManufacturing; }
    float TimeManufacture() const { return timeManufacture; }
    float TimeManufactureRemaining() const { return timeManufactureRemaining; }
    const std::vector<engine::Ref<ProductContainer>>& InputContainers() const {
        return inputContainers;
    }
    ProductContainer* OutputContainer() const { return outputContainer.Get(); }
    // The materials taken in for the running cycle, one per input pile.
    const std::vector<engine::Ref<Product>>& ManufacturingMaterial() const {
        return manufacturingMaterial;
    }

    // The working time of the next cycle (a running cycle keeps its own). Levels past the end
    // of manuTimes use the last entry.
    void SetManuSpeedLevel(int level);
    // Every input pile, then the output pile, takes capacities[level]; levels past the end use
    // the last entry.
    void SetCapacityLevel(int level);

    void Update() override;

    void SetInputPosition(engine::Transform* value) { inputPosition = value; }
    void SetOutputPosition(engine::Transform* value) { outputPosition = value; }
    void SetInputContainers(std::vector<ProductContainer*> containers);
    void SetOutputContainer(ProductContainer* value);
    void SetAnimationController(ManufacturingMachineAnimationController* value);
    void SetManuTimes(std::vector<float> value) { manuTimes = std::move(value); }
    void SetCapacities(std::vector<int> value) { capacities = std::move(value); }
    void SetTimeManufacture(float value) { timeManufacture = value; }
    void SetObjectCook(engine::GameObject* value) { objectCook = value; }
    void SetMachineParticles(engine::GameObject* value) { machineParticles = value; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("inputPosition", &ManufacturingMachine::inputPosition);
        r.Field("outputPosition", &ManufacturingMachine::outputPosition);
        r.Field("inputContainers", &ManufacturingMachine::inputContainers);
        r.Field("outputContainer", &ManufacturingMachine::outputContainer).Required();
        r.Field("animationController", &ManufacturingMachine::animationController);
        r.Field("manuTimes", &ManufacturingMachine::manuTimes);
        r.Field("capacities", &ManufacturingMachine::capacities);
        r.Field("timeManufacture", &ManufacturingMachine::timeManufacture);
        r.Field("objectCook", &ManufacturingMachine::objectCook);
        r.Field("machineParticles", &ManufacturingMachine::machineParticles);
    }

private:
    void CheckToManufacture();
    void StartManufacture(float time);
    void FinishManufacture();
    void ShowWorking(bool working);
    void OnMaterialLanded(std::uint64_t landedCycle);

    engine::Ref<engine::Transform> inputPosition;
    engine::Ref<engine::Transform> outputPosition;
    std::vector<engine::Ref<ProductContainer>> inputContainers;
    engine::Ref<ProductContainer> outputContainer;
    engine::Ref<ManufacturingMachineAnimationController> animationController;
    std::vector<float> manuTimes;  // seconds per cycle, index = speed level
    std::vector<int> capacities;   // pile capacity, index = capacity level
    float timeManufacture = 1.0f;  // seconds [Limit: >= 0]
    engine::Ref<engine::GameObject> objectCook;
    // The engine has no particle systems; the effect is an object shown while a cycle runs.
    engine::Ref<engine::GameObject> machineParticles;
    float timeManufactureRemaining = 0.0f;
    bool isManufacturing = false;
    std::vector<engine::Ref<Product>> manufacturingMaterial;
    std::uint64_t cycle = 0;  // counts cycles, so a late landing knows it is late
};
