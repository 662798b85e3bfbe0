/*
 * Makes one good for its pile each time the delay caller fires, unless the pile has no room then.
 */
#include "goods/ProductCreator.h"

#include "goods/ProductContainer.h"

void ProductCreator::Start() {
    spawnCaller = std::make_unique<DelayCaller>(delaySpawnTime);
}

void ProductCreator::Update() {
    if (!spawnCaller || !spawnCaller->Call()) {
        return;
    }
    ProductContainer* pile = container.Get();
    if (pile && pile->CanPushProduct()) {
        pile->GenerateObject();
    }
}
