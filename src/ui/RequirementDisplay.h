#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorSprite.h"
#include "ui/UIPositionControl.h"
#include "vehicles/ProductRequirement.h"

// An icon and a short text over a world point: a customer's order line ("1/3" under the
// product's icon) or a buy zone's remaining price.
class RequirementDisplay : public UIPositionControl {
public:
    void UpdateOrder(const ProductRequirement& order);
    RequirementDisplay* SetIcon(engine::VectorSprite* icon);
    RequirementDisplay* SetText(const std::string& text);
    std::string Text() const;

    template <class R>
    static void Reflect(R& r) {
        UIPositionControl::Reflect(r);
        r.Field("iconImage", &RequirementDisplay::iconImage);
        r.Field("orderText", &RequirementDisplay::orderText);
    }

private:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> orderText;
};
