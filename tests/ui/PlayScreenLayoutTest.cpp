/*
 * Lays out the play screen at three window shapes and checks where its buttons end up. The fixture
 * sets the global screen size before it loads the scene, so the layout is computed for the shape
 * under test, and puts the old size back afterwards. The tests then compare world rectangles: the
 * ad group must stay narrow, and the buttons must stay on the screen, clear of each other and of
 * the coin bar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/PlayScreenFixture.h"

using namespace engine;
using play_test::PlayScreenWorld;

namespace {

struct ScreenShape {
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages, so it has to stay in the same namespace as ScreenShape.
void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.width << " x " << shape.height;
}

// The phone the layout is drawn for, the reference layout itself, and a landscape window.
const ScreenShape SHAPES[] = {{540, 960}, {720, 1280}, {1280, 720}};

// The panel behind the ad buttons comes first, and the width test takes its starting edge from
// that entry.
const char* const AD_GROUP[] = {"AdPanel",
                                "BuffPlayerSpeedButton",
                                "BuffShelverSpeedButton",
                                "BuffCustomerSpeedButton",
                                "X2CoinEarnfor5MinButton",
                                "AdsToCoinsButton"};

struct PlacedButton {
    std::string path;
    RectTransform::Rect rect;
};

// The comparisons are strict, so rectangles that merely touch don't overlap: with a spanning 0 to
// 100 and b starting at 100, the test 100 < 100 is false.
bool Overlap(const RectTransform::Rect& a, const RectTransform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The shipped play screen laid out for one screen shape; the screen's own size comes back
// after it.
class PlayScreenLayoutTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override {
        // The old size must be read before SetSize replaces it. TearDown runs even if Load fails,
        // so the size is restored in that case too.
        savedWidth = Screen::Width();
        savedHeight = Screen::Height();
        Screen::SetSize(GetParam().width, GetParam().height);
        game.Load();
    }
    void TearDown() override { Screen::SetSize(savedWidth, savedHeight); }

    RectTransform::Rect RectOf(const std::string& name) const {
        auto* rect = game.Find<RectTransform>("PlayGUI/" + name);
        EXPECT_NE(rect, nullptr) << name;
        return rect ? RectTransformUtility::WorldRect(*rect) : RectTransform::Rect{};
    }

    // Every button of the screen, shown or waiting to be shown (the car, the income), except
    // the developer's own; the widgets that follow the world come and go with it.
    std::vector<PlacedButton> Buttons() const {
        std::vector<PlacedButton> buttons;
        // The true argument includes inactive objects, so buttons hidden at creation are measured
        // as well.
        for (Button* button : game.screen->GetGameObject().GetComponentsInChildren<Button>(true)) {
            const std::string path = button->GetGameObject().Path();
            if (path.find("/WorldFollowers/") == std::string::npos &&
                path.find("/HackButton") == std::string::npos) {
                buttons.push_back({path, RectTransformUtility::WorldRect(
                                             *button->GetComponent<RectTransform>())});
            }
        }
        return buttons;
    }

    int savedWidth = 0;
    int savedHeight = 0;
    PlayScreenWorld game;
};

TEST_P(PlayScreenLayoutTest, TheAdButtonsTogetherTakeLessThanAFifthOfTheWidth) {
    // Both edges start at the panel's left side and spread outwards. The span therefore includes
    // gaps between the buttons; at 540 wide it must stay below 108, at 1280 below 256.
    float left = RectOf(AD_GROUP[0]).x;
    float right = left;
    for (const char* name : AD_GROUP) {
        const RectTransform::Rect rect = RectOf(name);
        left = std::min(left, rect.x);
        right = std::max(right, rect.x + rect.width);
    }
    EXPECT_LT(right - left, GetParam().width / 5.0f);
}

TEST_P(PlayScreenLayoutTest, EveryButtonLiesOnTheScreenAndNoneOverlapsAnotherOrTheCoinBar) {
    const std::vector<PlacedButton> buttons = Buttons();
    // Five navigation buttons, counting the car, and five ad buttons. The exact count keeps the
    // loops below from passing on an empty or partial list, and makes a newly added button fail
    // here until the number is updated.
    ASSERT_EQ(buttons.size(), 10u) << "the navigation, car and ad buttons";
    const RectTransform::Rect coinBar = RectOf("CoinBar");
    const auto width = static_cast<float>(GetParam().width);
    const auto height = static_cast<float>(GetParam().height);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const RectTransform::Rect& rect = buttons[i].rect;
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= width &&
                    rect.y + rect.height <= height)
            << buttons[i].path << " leaves the screen";
        EXPECT_FALSE(Overlap(rect, coinBar)) << buttons[i].path << " covers the coin bar";
        // Starting at i + 1 checks each pair once and never compares a button with itself.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, buttons[j].rect))
                << buttons[i].path << " and " << buttons[j].path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, PlayScreenLayoutTest, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so this gives "540x960" where PrintTo writes spaces.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
