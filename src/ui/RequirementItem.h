#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicles/ProductRequirement.h"

// One line of an order list: the product's icon and "current/total".
class RequirementItem : public engine::Behaviour {
public:
    // Overridable, in slot order: a car's list line shows more.
    virtual void SetUp(const ProductRequirement& requirement);

    std::string QuantityText() const;

    // Lines made for an order list: those up to the order's length show its lines in order,
    // the rest hide (they are kept for a longer order).
    static void ShowOrder(const std::vector<engine::Ref<RequirementItem>>& lines,
                          const std::vector<ProductRequirement>& order);

    // "{current}/{total}", shared with the single-line display.
    static std::string QuantityFormat(const ProductRequirement& requirement);

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("quantityText", &RequirementItem::quantityText);
        r.Field("iconImage", &RequirementItem::iconImage);
    }

protected:
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::Image> iconImage;
};
