/*
 * Fills an icon and a text from one requirement, using the same "current/total" format as the
 * order list lines.
 */
#include "ui/RequirementDisplay.h"

#include "goods/ProductData.h"
#include "ui/RequirementItem.h"

void RequirementDisplay::UpdateOrder(const ProductRequirement& order) {
    // An order without a product passes a null sprite, while its quantity text is still written.
    SetIcon(order.Product ? order.Product->Avatar() : nullptr);
    SetText(RequirementItem::QuantityFormat(order));
}

RequirementDisplay* RequirementDisplay::SetIcon(engine::VectorSprite* icon) {
    if (iconImage) {
        iconImage->SetSprite(icon);
    }
    return this;
}

RequirementDisplay* RequirementDisplay::SetText(const std::string& text) {
    if (orderText) {
        orderText->SetText(text);
    }
    return this;
}

std::string RequirementDisplay::Text() const {
    return orderText ? orderText->GetText() : std::string();
}
