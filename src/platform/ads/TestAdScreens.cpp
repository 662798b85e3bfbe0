/*
 * Two widget trees are built once by the constructor and left inactive; afterwards the show, hide
 * and set methods only switch, relabel or recolour them. A tap goes from a Button's onClick
 * through a listener keyed by `this` to one of the public events, so the subscribers decide what
 * it means, and no tap hides an ad here. The widgets belong to the world and may be destroyed
 * before this object, which is why they are held as Ref handles and tested before they are
 * touched.
 */
#include "platform/ads/TestAdScreens.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Where a widget sits in its parent, in the canvas's reference pixels.
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};
};

// Between spread anchors the size is added to the parent's own, so it must be zero here; Layout's
// default of 100 would make the widget overhang its parent.
const Layout FILL{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};

constexpr Color BACKDROP{0.10f, 0.30f, 0.24f, 1.0f};
constexpr Color CREAM{1.00f, 0.96f, 0.88f, 1.0f};
constexpr Color AWNING_RED{0.85f, 0.22f, 0.20f, 1.0f};
constexpr Color BRICK{0.78f, 0.55f, 0.40f, 1.0f};
constexpr Color GLASS{0.62f, 0.85f, 0.95f, 1.0f};
constexpr Color DOOR{0.36f, 0.25f, 0.20f, 1.0f};
constexpr Color PLAY_YELLOW{1.00f, 0.80f, 0.16f, 1.0f};
constexpr Color INK{0.12f, 0.12f, 0.12f, 1.0f};
constexpr Color CLOSE_GREY{0.0f, 0.0f, 0.0f, 0.55f};

// A null parent gives a root object, which is how PersistentCanvas starts its tree. The world owns
// the result.
GameObject& Widget(World& world, const char* name, Transform* parent, const Layout& layout) {
    GameObject& object = *world.CreateGameObject(name, parent);
    auto* rect = object.AddComponent<RectTransform>();
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetAnchoredPosition(layout.position);
    rect->SetSizeDelta(layout.size);
    return object;
}

Image& Block(World& world, const char* name, Transform& parent, const Layout& layout, Color color) {
    auto* image = Widget(world, name, &parent, layout).AddComponent<Image>();
    image->SetColor(color);
    return *image;
}

Text& Label(World& world, const char* name, Transform& parent, const Layout& layout,
            const char* words, float fontSize, Color color) {
    auto* text = Widget(world, name, &parent, layout).AddComponent<Text>();
    text->SetText(words);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    // Captions lie on top of buttons, so the text must not catch the taps meant for what is behind
    // it.
    text->SetRaycastTarget(false);
    return *text;
}

// A root canvas that survives scene loads, laid out for the game's portrait reference screen.
GameObject& PersistentCanvas(World& world, const char* name, int sortingOrder) {
    GameObject& root = Widget(world, name, nullptr, FILL);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetReferenceResolution({720.0f, 1280.0f});
    // Width and height count equally when the canvas scales to a screen that is not shaped like
    // 720 by 1280.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(sortingOrder);
    world.DontDestroyOnLoad(root);
    return root;
}

// A little corner shop drawn in blocks: brick front, striped awning, two windows and a door.
void Storefront(World& world, Transform& parent) {
    Transform& shop =
        Block(world, "Front", parent, {.position = {0, 40}, .size = {420, 300}}, BRICK)
            .GetTransform();
    for (int stripe = 0; stripe < 6; ++stripe) {
        // Six stripes of 70 cover the front's width of 420 exactly: the centres run from -175 to
        // 175, so the outer edges fall at -210 and 210. Changing the width, the count or the
        // stripe size means changing the others.
        const float x = -175.0f + 70.0f * static_cast<float>(stripe);
        Block(
            world, "Awning", shop,
            {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, 0}, .size = {70, 70}},
            stripe % 2 == 0 ? AWNING_RED : CREAM);
    }
    Block(world, "WindowLeft", shop, {.position = {-120, -10}, .size = {110, 100}}, GLASS);
    Block(world, "WindowRight", shop, {.position = {120, -10}, .size = {110, 100}}, GLASS);
    // Anchored to the front's bottom edge and raised by half its height of 140, so that it stands
    // on the ground line.
    Block(world, "Door", shop,
          {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 70}, .size = {90, 140}},
          DOOR);
}

// With no default label, a compiler that warns about unhandled enumerators can point here when
// AdFormat grows. The plain text also serves formats without a headline of their own.
const char* HeadlineOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Watch to the end for your reward";
        case AdFormat::AppOpen:
            return "Welcome back, shopkeeper!";
        case AdFormat::Interstitial:
        case AdFormat::Banner:
            break;
    }
    return "Advertisement";
}

}  // namespace

TestAdScreens::TestAdScreens(World& world) {
    BuildPanel(world);
    BuildBanner(world);
}

// The listeners capture `this`, and the buttons can outlive this object because the world owns
// them, so each listener has to go. An empty handle means that the world destroyed the button
// first.
TestAdScreens::~TestAdScreens() {
    for (const Ref<Button>& button : {closeButton, playButton, bannerButton}) {
        if (button) {
            button->onClick.RemoveListener(this);
        }
    }
}

// The cover is the object that gets switched on and off, and everything visible hangs below it;
// the canvas root above it stays active.
void TestAdScreens::BuildPanel(World& world) {
    Transform& root = PersistentCanvas(world, "TestAd", PANEL_SORTING_ORDER).GetTransform();
    Image& cover = Block(world, "Panel", root, FILL, BACKDROP);
    panel = &cover.GetGameObject();
    Transform& at = cover.GetTransform();

    headline = &Label(
        world, "Headline", at,
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -200}, .size = {640, 60}},
        "Advertisement", 36, CREAM);
    Label(world, "Title", at, {.position = {0, 380}, .size = {680, 140}}, "Corner Mart", 96, CREAM);

    // This container has no image of its own: the shop and the yellow face below it are what the
    // player sees and taps, and both count as the same click.
    GameObject& play = Widget(world, "Play", &at, {.position = {0, -20}, .size = {560, 620}});
    playButton = play.AddComponent<Button>();
    Storefront(world, play.GetTransform());
    Label(world, "Line", play.GetTransform(), {.position = {0, -200}, .size = {560, 60}},
          "Open your second mart across town!", 34, CREAM);
    Image& playFace = Block(world, "PlayFace", play.GetTransform(),
                            {.position = {0, -290}, .size = {260, 90}}, PLAY_YELLOW);
    Label(world, "Caption", playFace.GetTransform(), FILL, "Play", 48, INK);

    // Anchored to the top left corner: 200 less half the width of 360 leaves a margin of 20.
    countdown = &Label(
        world, "Countdown", at,
        {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {200, -70}, .size = {360, 60}}, "",
        34, CREAM);

    Image& closeFace =
        Block(world, "CloseButton", at,
              {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-70, -70}, .size = {90, 90}},
              CLOSE_GREY);
    Label(world, "Caption", closeFace.GetTransform(), FILL, "X", 52, CREAM);
    closeButton = closeFace.GetGameObject().AddComponent<Button>();

    playButton->onClick.AddListener(this, [this] { onPanelClicked.Invoke(); });
    closeButton->onClick.AddListener(this, [this] { onCloseClicked.Invoke(); });
    closeFace.GetGameObject().SetActive(false);
    panel->SetActive(false);
}

void TestAdScreens::BuildBanner(World& world) {
    Transform& root = PersistentCanvas(world, "TestAdBanner", BANNER_SORTING_ORDER).GetTransform();
    Image& background =
        Block(world, "Strip", root,
              {.anchorMin = {0, 0}, .anchorMax = {1, BANNER_HEIGHT_SHARE}, .size = {0, 0}},
              Color::Black());
    strip = &background.GetGameObject();
    // The image sits on the strip object itself, so a test of `strip` also covers `stripImage`.
    stripImage = &background;
    Label(world, "Line", background.GetTransform(), FILL,
          "Corner Mart: a second mart is waiting for you", 30, PLAY_YELLOW);
    bannerButton = strip->AddComponent<Button>();
    bannerButton->onClick.AddListener(this, [this] { onBannerClicked.Invoke(); });
    strip->SetActive(false);
}

// One panel serves every full-screen format, so what the previous ad left behind, its countdown
// text and its close button, is reset before the panel becomes visible. The test of `panel` stands
// for the labels as well, since they are its descendants.
void TestAdScreens::ShowPanel(AdFormat format) {
    if (!panel) {
        return;
    }
    headline->SetText(HeadlineOf(format));
    countdown->SetText("");
    SetCloseButtonShown(false);
    panel->SetActive(true);
}

// The comparison lets a caller pass the text every frame while the widget is touched only when the
// words change.
void TestAdScreens::SetCountdown(const std::string& text) {
    if (countdown && countdown->GetText() != text) {
        countdown->SetText(text);
    }
}

// ActiveSelf is the button's own flag, whatever the state of the panel around it, so ShowPanel can
// clear it while the panel is still hidden.
void TestAdScreens::SetCloseButtonShown(bool shown) {
    if (closeButton && closeButton->GetGameObject().ActiveSelf() != shown) {
        closeButton->GetGameObject().SetActive(shown);
    }
}

void TestAdScreens::HidePanel() {
    if (panel) {
        panel->SetActive(false);
    }
}

bool TestAdScreens::PanelShows() const {
    return panel && panel->ActiveSelf();
}

// The colour is set first so that the strip does not appear in its old one. Calling this while the
// banner shows only recolours it.
void TestAdScreens::ShowBanner(Color background) {
    if (strip) {
        stripImage->SetColor(background);
        strip->SetActive(true);
    }
}

void TestAdScreens::HideBanner() {
    if (strip) {
        strip->SetActive(false);
    }
}

bool TestAdScreens::BannerShows() const {
    return strip && strip->ActiveSelf();
}

}  // namespace engine
