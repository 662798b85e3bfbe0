/*
 * Writes a requirement's icon and quantity into one line, and spreads a whole order over a fixed
 * set of such lines by matching indices.
 */
#include "ui/RequirementItem.h"

#include "goods/ProductData.h"
#include "platform/core/GameObject.h"

std::string RequirementItem::QuantityFormat(const ProductRequirement& requirement) {
    return std::to_string(requirement.CurrentQuantity) + "/" +
           std::to_string(requirement.TotalQuantity);
}

void RequirementItem::SetUp(const ProductRequirement& requirement) {
    if (iconImage) {
        iconImage->SetSprite(requirement.Product ? requirement.Product->Avatar() : nullptr);
    }
    if (quantityText) {
        quantityText->SetText(QuantityFormat(requirement));
    }
}

std::string RequirementItem::QuantityText() const {
    return quantityText ? quantityText->GetText() : std::string();
}

void RequirementItem::ShowOrder(const std::vector<engine::Ref<RequirementItem>>& lines,
                                const std::vector<ProductRequirement>& order) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RequirementItem* line = lines[i].Get();
        if (!line) {
            continue;
        }
        const bool shown = i < order.size();
        line->GetGameObject().SetActive(shown);
        if (shown) {
            line->SetUp(order[i]);
        }
    }
}
