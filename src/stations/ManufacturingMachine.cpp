/*
 * Runs the production cycle from Update: materials are popped from the input piles at the start,
 * held while a countdown runs, and sent back to their pools once the output pile has been told to
 * generate its product. isManufacturing separates the idle from the running state, and one Update
 * does either the start or a countdown step, never both. The jump callbacks arrive at their own
 * time, so each carries the number of the cycle it belongs to.
 */
#include "stations/ManufacturingMachine.h"

#include <algorithm>

#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "platform/core/Time.h"
#include "stations/ManufacturingMachineAnimationController.h"

namespace {

// Upgrade tables are read with the level limited to their last entry (and to the first).
template <class T>
const T& AtLevel(const std::vector<T>& table, int level) {
    // The table must not be empty: last would be -1, below the lower bound given to clamp. With
    // three entries, level 5 reads index 2 and level -1 reads index 0.
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace

bool ManufacturingMachine::canManufacture() const {
    if (isManufacturing) {
        return false;
    }
    const ProductContainer* output = outputContainer.Get();
    if (!output || !output->CanPushProduct()) {
        return false;
    }
    // all_of is true for an empty list, which is what lets a machine without inputs run. A listed
    // pile that no longer exists blocks the machine instead of being skipped.
    return std::all_of(
        inputContainers.begin(), inputContainers.end(),
        [](const engine::Ref<ProductContainer>& input) { return input && input->CanPopObject(); });
}

void ManufacturingMachine::SetManuSpeedLevel(int level) {
    // An empty table leaves timeManufacture as it was and keeps AtLevel from being called with
    // nothing to read.
    if (!manuTimes.empty()) {
        timeManufacture = AtLevel(manuTimes, level);
    }
}

void ManufacturingMachine::SetCapacityLevel(int level) {
    if (capacities.empty()) {
        return;
    }
    const int capacity = AtLevel(capacities, level);
    for (const engine::Ref<ProductContainer>& input : inputContainers) {
        if (ProductContainer* pile = input.Get()) {
            pile->SetMaxCapcity(capacity);
        }
    }
    if (ProductContainer* output = outputContainer.Get()) {
        output->SetMaxCapcity(capacity);
    }
}

void ManufacturingMachine::Update() {
    CheckToManufacture();
}

void ManufacturingMachine::CheckToManufacture() {
    if (canManufacture()) {
        StartManufacture(timeManufacture);
        return;
    }
    if (!isManufacturing) {
        return;
    }
    // The starting frame returns before this line, so its delta is not counted. With a time of 1
    // and steps of 0.25, the fourth step reaches exactly 0, which is not below it, and the fifth
    // finishes the cycle.
    timeManufactureRemaining -= engine::Time::DeltaTime();
    if (timeManufactureRemaining < 0.0f) {
        FinishManufacture();
    }
}

void ManufacturingMachine::StartManufacture(float time) {
    // Raised before the jumps begin, because their callbacks capture the number by value and must
    // carry this cycle's.
    ++cycle;
    isManufacturing = true;
    ShowWorking(true);
    timeManufactureRemaining = time;
    manufacturingMaterial.clear();
    // Without an input position the materials land at the machine's own origin.
    const engine::Transform* landing = inputPosition ? inputPosition.Get() : &GetTransform();
    for (const engine::Ref<ProductContainer>& input : inputContainers) {
        // Needs no null test on the pile: canManufacture found every input present just before
        // this call.
        Product* material = input->PopLastObject();
        if (!material) {
            continue;
        }
        manufacturingMaterial.emplace_back(material);
        // Held by the machine now, so moving or clearing the pile leaves it alone.
        material->GetTransform().SetParent(&GetTransform(), true);
        // The captured Ref reads as empty if the machine is destroyed during the flight, so the
        // callback then does not touch it.
        material->Jump(landing->Position(), MATERIAL_JUMP_SECONDS, MATERIAL_JUMP_HEIGHT,
                       [this, machine = engine::Ref<ManufacturingMachine>(this), cycle = cycle] {
                           if (machine) {
                               OnMaterialLanded(cycle);
                           }
                       });
    }
}

void ManufacturingMachine::OnMaterialLanded(std::uint64_t landedCycle) {
    // A cycle shorter than the jump has already stopped the press; starting it again would
    // leave an idle machine animating.
    if (!isManufacturing || landedCycle != cycle) {
        return;
    }
    if (ManufacturingMachineAnimationController* controller = animationController.Get()) {
        controller->StartManufacturing();
    }
}

void ManufacturingMachine::FinishManufacture() {
    isManufacturing = false;
    ShowWorking(false);
    if (ProductContainer* output = outputContainer.Get()) {
        output->GenerateObject(outputPosition ? *outputPosition : GetTransform());
    }
    for (const engine::Ref<Product>& material : manufacturingMaterial) {
        // A material destroyed while the cycle ran reads as null and is passed over.
        if (Product* product = material.Get()) {
            product->ScaleDownAndRecyle(MATERIAL_SHRINK_SECONDS);
        }
    }
    manufacturingMaterial.clear();
    if (ManufacturingMachineAnimationController* controller = animationController.Get()) {
        controller->StopManufacturing();
    }
}

void ManufacturingMachine::ShowWorking(bool working) {
    if (engine::GameObject* cook = objectCook.Get()) {
        cook->SetActive(working);
    }
    if (engine::GameObject* particles = machineParticles.Get()) {
        particles->SetActive(working);
    }
}

void ManufacturingMachine::SetInputContainers(std::vector<ProductContainer*> containers) {
    inputContainers.assign(containers.begin(), containers.end());
}

void ManufacturingMachine::SetOutputContainer(ProductContainer* value) {
    outputContainer = value;
}

void ManufacturingMachine::SetAnimationController(ManufacturingMachineAnimationController* value) {
    animationController = value;
}
