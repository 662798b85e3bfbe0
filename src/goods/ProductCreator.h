#pragma once

#include <memory>

#include "foundation/DelayCaller.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ProductContainer;

// Tops a pile up at a fixed pace. The delay is used up even while the pile is full, so once
// the pile has room again the next good comes within one delaySpawnTime.
class ProductCreator : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("delaySpawnTime", &ProductCreator::delaySpawnTime);
        r.Field("container", &ProductCreator::container);
    }

private:
    float delaySpawnTime = 1.0f;  // seconds
    engine::Ref<ProductContainer> container;
    std::unique_ptr<DelayCaller> spawnCaller;
};
