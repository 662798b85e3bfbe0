#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VectorSprite.h"
#include "ui/UIPositionControl.h"

// The hint's pointer: a big arrow bouncing over its point so that a newcomer sees it from
// anywhere in the mart; a point near the screen's edge keeps it just inside the border,
// still pointing down. When the point leaves the screen (or lies behind the camera), the
// pointer waits at the screen's edge on the line from the screen's centre to the point, its
// arrow pointing that way. Screen widgets are drawn unturned, so the arrow points by showing
// one of eight drawings, one per 45 degrees.
class TutorialPointer : public UIPositionControl {
public:
    static constexpr float DEFAULT_EDGE_MARGIN = 90.0f;
    static constexpr float DEFAULT_ARROW_REACH = 64.0f;
    static constexpr float DEFAULT_BOUNCE_HEIGHT = 30.0f;
    static constexpr float DEFAULT_BOUNCE_TIME = 0.4f;
    static constexpr int HEADINGS = 8;
    static constexpr float HEADING_STEP = 360.0f / HEADINGS;

    void LateUpdate() override;
    void OnSpawn() override;
    void Recyle() override;

    // Places the pointer for the current view: over its point, or at the edge.
    void Place();
    // True while the last placement found the point out of view.
    bool AtEdge() const { return atEdge; }
    // Degrees the arrow is turned from pointing straight down the screen, counter-clockwise:
    // a multiple of HEADING_STEP.
    float Heading() const { return heading; }

    template <class R>
    static void Reflect(R& r) {
        UIPositionControl::Reflect(r);
        r.Field("arrow", &TutorialPointer::arrow);
        r.Field("arrowSprites", &TutorialPointer::arrowSprites);
        r.Field("arrowReach", &TutorialPointer::arrowReach);
        r.Field("edgeMargin", &TutorialPointer::edgeMargin);
        r.Field("bounceHeight", &TutorialPointer::bounceHeight);
        r.Field("bounceTime", &TutorialPointer::bounceTime);
    }

private:
    void PlaceAtEdge(engine::Vector2 centre, engine::Vector2 towards);
    void Aim(float degrees);
    // The arrow stands back from the point against its heading, lifted by the bounce.
    void PlaceArrow();
    void StartBounce();

    engine::Ref<engine::RectTransform> arrow;  // the bouncing image, a child
    // The drawings from pointing down, counter-clockwise in HEADING_STEP steps.
    std::vector<engine::VectorSprite*> arrowSprites;
    float arrowReach = DEFAULT_ARROW_REACH;  // pixels from the point to the arrow's centre
    float edgeMargin = DEFAULT_EDGE_MARGIN;  // screen pixels kept between pivot and edge
    float bounceHeight = DEFAULT_BOUNCE_HEIGHT;
    float bounceTime = DEFAULT_BOUNCE_TIME;  // seconds of one rise
    float lift = 0.0f;                       // of the bounce, 0 to 1
    engine::Tween bounce;
    bool atEdge = false;
    float heading = 0.0f;
};
