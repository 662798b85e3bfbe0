#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/VirtualInput.h"

using namespace engine;

namespace {

// 0.05 s frames: the keys move an axis 0.15 per frame.
constexpr double FRAME = 0.05;

class InputTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<VirtualInput> devices = std::make_shared<VirtualInput>();

    void SetUp() override {
        Input::SetBackend(devices);
        InputState::Of(world);  // sample from the first frame on, as a game that reads input
    }
    void TearDown() override { Input::SetBackend(nullptr); }

    void Frame() { world.Frame(FRAME); }
};

// Frame by frame, what a key reads (held, down, up) after what the player did before it.
TEST_F(InputTest, KeyReadsHeldDownAndUpOnTheFramesTheEnginesDo) {
    struct Step {
        const char* action;
        bool held;
        bool down;
        bool up;
    };
    const std::vector<Step> timeline = {
        {"press", true, true, false}, {"", true, false, false},   {"release", false, false, true},
        {"", false, false, false},    {"tap", true, true, false}, {"", false, false, true},
    };
    for (const Step& step : timeline) {
        const std::string action = step.action;
        if (action == "press" || action == "tap") {
            devices->Press(KeyCode::Space);
        }
        if (action == "release" || action == "tap") {
            devices->Release(KeyCode::Space);
        }
        Frame();
        const std::string at = "frame " + std::to_string(world.Clock().frameCount);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), step.held) << at;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), step.down) << at;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), step.up) << at;
    }
}

// Keys drive the axis at 3 units/s towards the pressed side and drop it to 0 on the first
// frame they are seen released; pressing the other side snaps through 0. Raw reads the keys
// as they are.
TEST_F(InputTest, KeyAxisEasesInLetsGoAtOnceAndSnapsWhenReversing) {
    devices->Press(KeyCode::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.15f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    for (int i = 0; i < 7; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    devices->Release(KeyCode::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    devices->Press(KeyCode::LeftArrow);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.15f);

    devices->Press(KeyCode::RightArrow);  // both sides: back towards 0
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, AxisSmoothingRunsOnUnscaledTime) {
    world.SetTimeScale(0.0);
    devices->Press(KeyCode::W);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.3f);
}

// The stick is read as it stands outside its dead zone; the axis reports keys or stick,
// whichever is further from 0.
TEST_F(InputTest, StickAxisHasADeadZoneAndTheStrongerSourceWins) {
    struct Case {
        float stickY;
        bool holdUpKey;
        float expected;
        float expectedRaw;
    };
    const std::vector<Case> cases = {
        {0.1f, false, 0.0f, 0.0f},
        {-0.5f, false, -0.5f, -0.5f},
        {0.5f, true, 0.5f, 1.0f},  // the keys have only reached 0.15
        {-1.7f, false, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        devices->ReleaseAll();
        devices->SetLeftStick(Vector2::Zero());
        for (int i = 0; i < 10; ++i) {
            Frame();  // the keys settle back to 0 from the previous case
        }
        if (c.holdUpKey) {
            devices->Press(KeyCode::UpArrow);
        }
        devices->SetLeftStick({0.0f, c.stickY});
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.expected) << "stick " << c.stickY;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.expectedRaw) << "stick " << c.stickY;
    }
}

TEST_F(InputTest, PointerButtonAndPositionFollowTheBackend) {
    devices->SetPointer({120.0f, 300.0f}, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector3(120.0f, 300.0f, 0.0f));
    devices->SetPointer({130.0f, 310.0f}, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(Input::MousePosition(), Vector3(130.0f, 310.0f, 0.0f));
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    std::vector<std::string> errors;
    Debug::Sink previous = Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    devices->Press(KeyCode::D);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizonal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizonal"), 0.0f);
    Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Horizonal' is not set up"), std::string::npos) << errors[0];
}

}  // namespace
