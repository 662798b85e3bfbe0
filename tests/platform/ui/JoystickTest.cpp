/*
 * Drives on-screen joysticks with made-up pointer events and checks the stored value, the
 * direction read from it, the handle's position and the callbacks. The fixture is a template over
 * the stick class, so the same base and handle serve both the fixed stick and a variant that
 * overrides the input steps. Most tests call the stick's pointer methods directly through Press,
 * Drag and Lift, while one sends the pointer through the router. Finger positions are given in
 * base radii and turned into screen pixels, whereas handle positions and the radius are in the
 * base's own units.
 */
#include "platform/ui/Joystick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Debug.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// A stick whose base is 200 reference pixels wide (a radius of 100, or 75 screen pixels)
// centred on the screen at (270, 480), with its handle inside the base.
template <class Stick>
class StickFixture : public UiFixture {
protected:
    static constexpr float RADIUS_PIXELS = 100.0f * SCALE;
    const Vector2 centre{270.0f, 480.0f};

    StickFixture() {
        RectTransform* root =
            MakeElement("Joystick", canvas->GetTransform(), {.sizeDelta = {300, 300}});
        background = MakePanel("Background", root->GetTransform(), {.sizeDelta = {200, 200}});
        // Off-centre on purpose: set-up puts the handle on the base's centre.
        handle = MakePanel("Handle", background->GetTransform(),
                           {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {80, 80}});
        stick = root->GetGameObject().template AddComponent<Stick>();
        stick->SetBackground(background);
        stick->SetHandle(handle);
        // SetUp comes after both parts are assigned, because it centres the handle and reports an
        // error when the background or handle is missing.
        stick->SetUp();
    }

    // A finger `offset` base radii from the base centre.
    PointerEventData Finger(Vector2 offset) {
        PointerEventData data;
        // An offset of (0.5, 0) becomes (270 + 37.5, 480) on the screen.
        data.position = centre + offset * RADIUS_PIXELS;
        return data;
    }
    void Press(Vector2 offset) {
        PointerEventData data = Finger(offset);
        stick->OnPointerDown(data);
    }
    void Drag(Vector2 offset) {
        PointerEventData data = Finger(offset);
        stick->OnDrag(data);
    }
    void Lift(Vector2 offset) {
        PointerEventData data = Finger(offset);
        stick->OnPointerUp(data);
    }

    Stick* stick = nullptr;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
};

using JoystickTest = StickFixture<FixedJoystick>;

void ExpectVector(Vector2 actual, Vector2 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
}

// One finger position with the settings it is read under; value and direction differ only where
// snapping is on, since snapping leaves the stored value alone.
struct StickCase {
    std::string label;
    AxisOptions axes;
    float deadZone;
    bool snapX;
    bool snapY;
    Vector2 finger;     // in base radii from the centre
    Vector2 value;      // stored
    Vector2 direction;  // as read, with the snapping
};

TEST_F(JoystickTest, ValueStaysInTheUnitDiscWithDeadZoneAxesAndSnapping) {
    // The steps run in a fixed order: drop the unused axis, then apply the dead zone and the clamp
    // to what is left. Horizontal with (0.1, 0.9) leaves a length of 0.1, below the 0.2 dead zone,
    // so the value is zero although the finger is 0.9 out. Likewise (-3, 1) becomes (-3, 0) and
    // then exactly (-1, 0); clamping first would have left x near -0.95.
    const StickCase cases[] = {
        {"inside the base",
         AxisOptions::Both,
         0,
         false,
         false,
         {0.5f, -0.25f},
         {0.5f, -0.25f},
         {0.5f, -0.25f}},
        {"beyond the rim: unit length",
         AxisOptions::Both,
         0,
         false,
         false,
         {3, 4},
         {0.6f, 0.8f},
         {0.6f, 0.8f}},
        {"within the dead zone",
         AxisOptions::Both,
         0.2f,
         false,
         false,
         {0.1f, 0.1f},
         {0, 0},
         {0, 0}},
        {"past the dead zone: not rescaled",
         AxisOptions::Both,
         0.2f,
         false,
         false,
         {0.3f, 0},
         {0.3f, 0},
         {0.3f, 0}},
        {"dead zone judged after the axis is dropped",
         AxisOptions::Horizontal,
         0.2f,
         false,
         false,
         {0.1f, 0.9f},
         {0, 0},
         {0, 0}},
        {"horizontal only",
         AxisOptions::Horizontal,
         0,
         false,
         false,
         {0.4f, 0.9f},
         {0.4f, 0},
         {0.4f, 0}},
        {"horizontal only, clamped",
         AxisOptions::Horizontal,
         0,
         false,
         false,
         {-3, 1},
         {-1, 0},
         {-1, 0}},
        {"vertical only", AxisOptions::Vertical, 0, false, false, {2, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {"snapped near the horizontal",
         AxisOptions::Both,
         0,
         true,
         true,
         {0.5f, 0.1f},
         {0.5f, 0.1f},
         {1, 0}},
        {"snapped on the diagonal",
         AxisOptions::Both,
         0,
         true,
         true,
         {-0.4f, 0.45f},
         {-0.4f, 0.45f},
         {-1, 1}},
        {"snapped near straight down",
         AxisOptions::Both,
         0,
         true,
         true,
         {0.05f, -0.6f},
         {0.05f, -0.6f},
         {0, -1}},
        {"x snapped, y left",
         AxisOptions::Both,
         0,
         true,
         false,
         {-0.2f, 0.9f},
         {-0.2f, 0.9f},
         {0, 0.9f}},
        {"one axis snaps to its sign",
         AxisOptions::Horizontal,
         0,
         true,
         true,
         {0.3f, 0.9f},
         {0.3f, 0},
         {1, 0}},
    };
    // One stick serves all the cases, so each sets all four options again and lifts the finger at
    // the end, which returns the value to zero for the next case.
    for (const StickCase& c : cases) {
        stick->SetAxisOptions(c.axes);
        stick->SetDeadZone(c.deadZone);
        stick->SetSnapX(c.snapX);
        stick->SetSnapY(c.snapY);
        Press(c.finger);
        ExpectVector(stick->Value(), c.value, c.label + ": value");
        ExpectVector(stick->Direction(), c.direction, c.label + ": direction");
        Lift(c.finger);
        ExpectVector(stick->Direction(), {0, 0}, c.label + ": after the lift");
    }
}

TEST_F(JoystickTest, TheHandleIsDrawnAtValueTimesRadiusTimesHandleRange) {
    EXPECT_EQ(handle->AnchoredPosition(), Vector2(0, 0)) << "set-up centres the handle";
    // The base's radius is 100 units, so a range of 0.5 lets the handle travel 50: (0.6, 0.8) is
    // drawn at (30, 40), and a finger two radii out is clamped to (1, 0) and drawn at (50, 0).
    stick->SetHandleRange(0.5f);

    Press({0.6f, 0.8f});
    ExpectVector(handle->AnchoredPosition(), {30, 40}, "inside");
    Drag({2, 0});
    ExpectVector(handle->AnchoredPosition(), {50, 0}, "held at the rim");
    Lift({2, 0});
    ExpectVector(handle->AnchoredPosition(), {0, 0}, "centred on the lift");
}

// What each callback list sees of the value when it runs.
TEST_F(JoystickTest, CallbacksRunAroundTheValueUpdateInTheirOrder) {
    std::vector<std::string> seen;
    // Builds a listener that notes its label and the value's x at the moment it is called;
    // std::to_string writes six decimals, hence the form of the expected strings.
    auto record = [&](const std::string& what) {
        return [&seen, what, this](const PointerEventData&) {
            seen.push_back(what + " " + std::to_string(stick->Value().x));
        };
    };
    stick->onPointerDown.AddListener(record("down"));
    stick->onDrag.AddListener(record("drag"));
    stick->onPointerUp.AddListener(record("up"));

    Press({0.5f, 0});
    Drag({0.25f, 0});
    Lift({0.25f, 0});

    // Down runs the drag step first; drag callbacks see the value before the update; up
    // callbacks see it before it returns to zero.
    EXPECT_EQ(seen, (std::vector<std::string>{"drag 0.000000", "down 0.500000", "drag 0.500000",
                                              "up 0.250000"}));
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
}

TEST_F(JoystickTest, ThePointerRouterDrivesItThroughItsBaseImage) {
    PointerRouter& router = PointerRouter::Of(world);

    // Half a radius is 50 units from the centre, beyond the 80-wide handle's edge at 40, so the
    // press lands on the background panel and passes up to the stick on the parent object.
    router.PointerDown(0, Finger({0.5f, 0}).position);
    ExpectVector(stick->Value(), {0.5f, 0}, "down over the base");
    // The stick keeps the pointer it was pressed with, so a finger five radii up still drives it
    // and the value is clamped to (0, 1).
    router.PointerMove(0, Finger({0, 5}).position);
    ExpectVector(stick->Value(), {0, 1}, "dragged far outside the base");
    router.PointerUp(0, Finger({0, 5}).position);
    ExpectVector(stick->Value(), {0, 0}, "lifted outside the base");
}

TEST_F(JoystickTest, SetUpNamesAMissingCanvasOrPart) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors list, so the previous sink is put back before
    // the checks; a failing ASSERT would otherwise leave the function with the sink still
    // installed.
    const Debug::Sink previous = Debug::SetSink([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    GameObject* loose = world.CreateGameObject("Loose");
    auto* orphan = loose->AddComponent<FixedJoystick>();
    orphan->SetUp();
    PointerEventData data;
    orphan->OnPointerDown(data);  // nothing to measure with: stays at rest
    Debug::SetSink(previous);

    // SetUp reports the canvas first and the parts second; the press that follows must add no
    // third error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Loose\" is not inside a Canvas"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("needs both a background and a handle"), std::string::npos);
    EXPECT_EQ(orphan->Value(), Vector2(0, 0));
}

// A variant as a game builds one: its base jumps to the finger on the press and trails the
// finger beyond one radius.
class TrailingJoystick final : public Joystick {
public:
    void OnPointerDown(PointerEventData& eventData) override {
        // The base has to move before the base class handles the press, which then measures the
        // finger from the new centre and gets a value of zero.
        Background()->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        Joystick::OnPointerDown(eventData);
    }
    float lastMagnitude = 0.0f;
    Vector2 lastRadius;

protected:
    // Receives the unclamped distance in radii, the unit vector towards the finger and the radius
    // in the base's units. At 1.5 radii to the right the base moves by (1, 0) * 100 * 0.5 = 50
    // units, which puts the finger back on the rim. The same arguments then go on to
    // Joystick::HandleInput, so the value is still the clamped (1, 0).
    void HandleInput(float magnitude, Vector2 normalised, Vector2 radius) override {
        lastMagnitude = magnitude;
        lastRadius = radius;
        if (magnitude > 1.0f) {
            Background()->SetAnchoredPosition(Background()->AnchoredPosition() +
                                              Vector2::Scale(normalised, radius) *
                                                  (magnitude - 1.0f));
        }
        Joystick::HandleInput(magnitude, normalised, radius);
    }
};

using JoystickVariantTest = StickFixture<TrailingJoystick>;

TEST_F(JoystickVariantTest, VariantsCanPlaceTheBaseAndSeeTheRawOffset) {
    const Vector2 touch = centre + Vector2(-60.0f, 90.0f);
    PointerEventData down;
    down.position = touch;
    stick->OnPointerDown(down);
    ExpectVector(RectTransformUtility::PivotScreenPoint(*background), touch,
                 "base under the finger");
    ExpectVector(stick->Value(), {0, 0}, "finger on the new centre");

    PointerEventData drag;
    // The finger is 112.5 screen pixels right of the new centre; the base follows by the 37.5 that
    // lie beyond its 75-pixel radius.
    drag.position = touch + Vector2(1.5f * RADIUS_PIXELS, 0.0f);
    stick->OnDrag(drag);
    EXPECT_FLOAT_EQ(stick->lastMagnitude, 1.5f);
    ExpectVector(stick->lastRadius, {100, 100}, "radius in the base's own units");
    ExpectVector(stick->Value(), {1, 0}, "unit vector towards the finger");
    ExpectVector(RectTransformUtility::PivotScreenPoint(*background),
                 touch + Vector2(0.5f * RADIUS_PIXELS, 0.0f), "base trailed half a radius");
}

}  // namespace
