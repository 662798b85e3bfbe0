#pragma once

#include "goods/ProductContainer.h"

// A pile without limit laid out in layers: each layer a rowCount x colCount grid centred on
// the pile's origin, the layers stacking upward distanceY apart. Up to drawnLayers layers
// stand as objects; the rest of the pile is held as a count on top of them.
class DynamicPositionProductContainer : public ProductContainer {
public:
    engine::Vector3 SlotWorldPosition(int index) const override;
    engine::Vector3 GetGenerateWorldRotation() const override;
    bool CanPushProduct() const override { return true; }
    void SetMaxCapcity(int) override {}
    int DrawLimit() const override;

    // The local point of pile index `index`.
    engine::Vector3 LocalSlot(int index) const;

    template <class R>
    static void Reflect(R& r) {
        ProductContainer::Reflect(r);
        r.Field("distanceX", &DynamicPositionProductContainer::distanceX);
        r.Field("distanceY", &DynamicPositionProductContainer::distanceY);
        r.Field("distanceZ", &DynamicPositionProductContainer::distanceZ);
        r.Field("rowCount", &DynamicPositionProductContainer::rowCount);
        r.Field("colCount", &DynamicPositionProductContainer::colCount);
        r.Field("drawnLayers", &DynamicPositionProductContainer::drawnLayers);
    }

private:
    float distanceX = 0.0f;
    float distanceY = 0.0f;
    float distanceZ = 0.0f;
    int rowCount = 1;      // [Limit: >= 1]
    int colCount = 1;      // [Limit: >= 1]
    int drawnLayers = 20;  // [Limit: >= 1]
};
