#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

namespace engine {

class Camera;

// The root of a UI tree. Layouts are made for a reference screen and scaled to the real one
// by the match weight: 0 fits the reference width, 1 its height, values between blend the two
// in log space as the engines' canvas scalers do.
class Canvas final : public Behaviour {
public:
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // An opaque canvas over the whole screen (a full-screen advertisement): while one is active
    // the window does not draw the world under it, as a phone draws no game under such an ad.
    bool HidesWorld() const { return hidesWorld; }
    void SetHidesWorld(bool value) { hidesWorld = value; }
    // The camera that renders a camera-space canvas; null draws it over the screen.
    const Ref<Behaviour>& WorldCamera() const { return worldCamera; }
    void SetWorldCamera(Ref<Behaviour> camera) { worldCamera = std::move(camera); }

    // Reference pixels to screen pixels for a screen of the given size.
    float ScaleFactor(Vector2 screenSize) const;

    // Every canvas of every world from its Awake until it is destroyed, in the order their
    // objects were made (the worlds' own order): what a raycast looks through at each press
    // instead of searching the world.
    static const std::vector<Canvas*>& Awoken();
    void Awake() override;
    ~Canvas() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("referenceResolution", &Canvas::referenceResolution);
        r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        r.Field("sortingOrder", &Canvas::sortingOrder);
    }

private:
    Vector2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;
    bool hidesWorld = false;
    Ref<Behaviour> worldCamera;
};

}  // namespace engine
