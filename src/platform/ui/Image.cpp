#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!sprite || !rect) {
        return;
    }
    // Through the size delta, so stretched anchors end up at the sprite's size as well.
    const RectTransform::Rect local = RectTransformUtility::LocalRect(*rect);
    rect->SetSizeDelta(rect->SizeDelta() + sprite->Size() - Vector2(local.width, local.height));
}

}  // namespace engine
