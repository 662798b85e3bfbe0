#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "ui/RequirementItem.h"

// A line of the phone screen's order list: the product's icon, "current/total" and a bar
// filled as far as the line is handed over.
class CarRequirementItem : public RequirementItem {
public:
    void SetUp(const ProductRequirement& requirement) override;

    // Handed over per wanted unit; 0 for a line that wants nothing.
    static float Progress(const ProductRequirement& requirement);
    engine::Image* ProgressImage() const { return progressImage.Get(); }

    template <class R>
    static void Reflect(R& r) {
        RequirementItem::Reflect(r);
        r.Field("progressImage", &CarRequirementItem::progressImage);
    }

private:
    engine::Ref<engine::Image> progressImage;
};
