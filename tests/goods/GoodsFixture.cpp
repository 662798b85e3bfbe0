/*
 * Builds a carrier with a root and a marker child and adds a collector to it, whose settings are
 * filled in by field name through reflection. The names must therefore match the collector's
 * reflected fields.
 */
#include "goods/GoodsFixture.h"

#include "foundation/ReflectedField.h"

namespace goods_test {

DynamicPositionsCollector* GoodsWorld::MakeStack(int capacity) {
    engine::GameObject* carrier = world.CreateGameObject("Carrier");
    engine::GameObject* root = world.CreateGameObject("Root", &carrier->GetTransform());
    root->GetTransform().SetLocalPosition(engine::Vector3(0, 1, 0));
    engine::GameObject* marker = world.CreateGameObject("Full", &carrier->GetTransform());
    auto* stack = carrier->AddComponent<DynamicPositionsCollector>();
    SetReflectedField(*stack, "rootPosition",
                      engine::Ref<engine::Transform>(&root->GetTransform()));
    SetReflectedField(*stack, "maxObject", engine::Ref<engine::Transform>(&marker->GetTransform()));
    SetReflectedField(*stack, "objectDistance", 0.5f);
    SetReflectedField(*stack, "stackDistance", 1.0f);
    SetReflectedField(*stack, "maxObjectDistance", 0.2f);
    // Equal limits for the load and for one column keep everything in a single column: a capacity
    // of 3 gives slots at heights 1, 1.5 and 2.
    SetReflectedField(*stack, "maxObjectCanCollect", capacity);
    SetReflectedField(*stack, "maxObjectInStack", capacity);
    return stack;
}

}  // namespace goods_test
