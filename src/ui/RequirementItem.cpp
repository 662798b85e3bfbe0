#include "ui/RequirementItem.h"

#include "goods/ProductData.h"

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
