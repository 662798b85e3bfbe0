/*
 * Keeps one list of awoken canvases shared by all worlds, and works out how much a layout is
 * scaled on a given screen. Awake inserts a canvas and the destructor removes it, so the list
 * holds no pointer to a destroyed one.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

std::vector<Canvas*>& AwokenCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool MadeEarlier(const Canvas* a, const Canvas* b) {
    return std::make_tuple(a->GetGameObject().InstanceId(), a->InstanceId()) <
           std::make_tuple(b->GetGameObject().InstanceId(), b->InstanceId());
}

}  // namespace

const std::vector<Canvas*>& Canvas::Awoken() {
    return AwokenCanvases();
}

void Canvas::Awake() {
    std::vector<Canvas*>& canvases = AwokenCanvases();
    // Inserting at the upper bound keeps the list sorted by object id, then component id, whatever
    // order the Awakes run in.
    canvases.insert(std::upper_bound(canvases.begin(), canvases.end(), this, MadeEarlier), this);
}

Canvas::~Canvas() {
    std::erase(AwokenCanvases(), this);
}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Logs make halving and doubling cancel out: a 360 x 2560 screen against 720 x 1280 gives -1
    // and 1, so a match of 0.5 yields a scale of 1, where a plain average would give 1.25.
    const float widthScale = std::log2(screenSize.x / referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(widthScale + (heightScale - widthScale) * matchWidthOrHeight);
}

}  // namespace engine
