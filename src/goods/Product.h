#pragma once

#include "goods/MovingObject.h"
#include "platform/core/Vector3.h"

class ProductData;

// A good that is carried, stacked, sold or thrown away. Its kind comes from CurrentData, set
// by whoever creates it; the pool does not clear it, so every user sets it again.
class Product : public MovingObject {
public:
    ProductData* CurrentData() const { return currentData; }
    Product* SetData(ProductData* data) {
        currentData = data;
        return this;
    }

    // Overridable, in slot order after those of MovingObject.
    // Places a freshly made good: world position, local Euler angles, unit scale, and the
    // model grows in.
    virtual void Init(engine::Vector3 startPosition, engine::Vector3 startRotation);
    // The player picked it up from a pile; nothing to do for ordinary goods.
    virtual void OnPlayerCollect() {}

    template <class R>
    static void Reflect(R& r) {
        MovingObject::Reflect(r);
    }

protected:
    // Init without the scale-in.
    void Place(engine::Vector3 startPosition, engine::Vector3 startRotation);

private:
    ProductData* currentData = nullptr;
};
