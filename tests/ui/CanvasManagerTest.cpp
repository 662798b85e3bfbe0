/*
 * Opens and closes menus through CanvasManager and checks its records of them. MenuTemplate puts a
 * template on the shelf, and MakeManager builds a manager whose layer parents hold the opened
 * menus. LoadedUI has one entry per loaded menu, while OpenedUI keeps a list per layer with an
 * entry for each opening. The templates have to be on the shelf before the manager is asked for
 * them.
 */
#include <gtest/gtest.h>

#include "ui/CanvasManager.h"
#include "ui/GuiFixture.h"

using namespace engine;
using namespace gui_test;
using NimloExtension::UI::BaseUIMenu;
using NimloExtension::UI::CanvasManager;
using NimloExtension::UI::UILayer;

namespace {

// Counts the Init calls, which shows that a menu loaded once is still initialised at each opening.
class CountingMenu : public BaseUIMenu {
public:
    void Init(const std::vector<std::any>& initParams) override {
        ++inits;
        lastParams = initParams.size();
    }
    int inits = 0;
    std::size_t lastParams = 0;
};

class CanvasManagerTest : public ::testing::Test {
protected:
    GameObject& MenuTemplate(const std::string& name, UILayer layer) {
        GameObject* root = world.CreateTemplateObject(name);
        SetField(*root->AddComponent<CountingMenu>(), "UILayer", layer);
        // The key is lower case although the tests pass the folder to the manager as "UI/".
        shelf.Put("ui/" + name, *root);
        return *root;
    }

    CanvasManager& MakeManager(bool dontDestroyOnLoad = false) {
        GameObject* object = world.CreateGameObject("Canvas");
        CanvasManager* manager = nullptr;
        {
            // Holds construction until the field is set. The block ends before Activate, so the
            // manager wakes with its final dontDestroyOnLoad value.
            World::Construction hold(world);
            manager = object->AddComponent<CanvasManager>();
            SetField(*manager, "dontDestroyOnLoad", dontDestroyOnLoad);
        }
        world.Activate(*object);
        return *manager;
    }

    World world;
    TemplateShelf shelf;
    LogCapture logs;
};

TEST_F(CanvasManagerTest, CreationBuildsOneStretchedParentPerLayer) {
    CanvasManager& manager = MakeManager();
    EXPECT_EQ(CanvasManager::Ins(), &manager);
    const std::vector<std::string> layers = {"Menu", "Popup", "Top"};
    ASSERT_EQ(manager.UILayerParents().size(), layers.size());
    ASSERT_EQ(manager.OpenedUI().size(), layers.size());
    // The position in this list is the layer's index, which is why Popup menus are looked up at
    // index 1 in the next test.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Transform* parent = manager.UILayerParents()[i].Get();
        EXPECT_EQ(parent->GetGameObject().Path(), "Canvas/UI/" + layers[i]);
        auto* rect = parent->GetGameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        // With stretched anchors, a zero size delta means the layer is exactly as large as its
        // parent.
        EXPECT_EQ(rect->AnchorMax(), Vector2(1.0f, 1.0f));
        EXPECT_EQ(rect->SizeDelta(), Vector2(0.0f, 0.0f));
    }
}

TEST_F(CanvasManagerTest, MenuOpenedTwiceIsListedTwiceAndEachCloseTakesOneEntry) {
    MenuTemplate("Shop", UILayer::Popup);
    CanvasManager& manager = MakeManager();
    // Init with a folder and OpenUI both count as openings: one loaded menu, two Init calls and
    // two entries in its layer.
    manager.Init("Shop", {1, 2}, "UI/");
    manager.OpenUI("Shop", {}, CanvasManager::ON_TOP);

    ASSERT_EQ(manager.LoadedUI().size(), 1u);
    auto* menu = static_cast<CountingMenu*>(manager.LoadedUI().at("Shop").Get());
    EXPECT_EQ(menu->GetTransform().Parent(), manager.UILayerParents()[1].Get());
    EXPECT_EQ(menu->UIID(), "Shop");
    EXPECT_EQ(menu->inits, 2);
    EXPECT_EQ(manager.OpenedUI()[1].size(), 2u);

    manager.CloseUI("Shop");
    EXPECT_EQ(manager.OpenedUI()[1].size(), 1u);
    // The first close already hides the menu, although one of its two entries is left.
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    manager.CloseUI(*menu);
    EXPECT_TRUE(manager.OpenedUI()[1].empty());
    // Nothing is open any more, so closing by name and closing by reference report one error each.
    manager.CloseUI("Shop");
    manager.CloseUI(*menu);
    EXPECT_EQ(logs.Count("No Opened UI Name Shop", LogLevel::Error), 2);
}

TEST_F(CanvasManagerTest, SiblingPositionIsOnTopOrTheGivenIndex) {
    MenuTemplate("Home", UILayer::Menu);
    MenuTemplate("Map", UILayer::Menu);
    CanvasManager& manager = MakeManager();
    manager.OpenUI("Home", {}, CanvasManager::ON_TOP);
    // Index 0 puts Map in front of Home in the sibling order, which moves Home from 0 to 1.
    manager.OpenUI("Map", {}, 0);
    BaseUIMenu* home = manager.LoadedUI().at("Home").Get();
    EXPECT_EQ(home->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(logs.Count("OverrideIndex 0"), 1);

    manager.OpenUI("Home", {}, 0);
    EXPECT_EQ(home->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(logs.Count("OverrideIndex"), 1) << "a reopened menu logs without the index";
    // Map moves to the end of the siblings, so Home stays at 0.
    manager.OpenUI("Map", {}, CanvasManager::ON_TOP);
    EXPECT_EQ(home->GetTransform().GetSiblingIndex(), 0);
}

TEST_F(CanvasManagerTest, MissingMenuTemplateIsReportedAndNothingOpens) {
    CanvasManager& manager = MakeManager();
    manager.OpenUI("Nowhere", {}, CanvasManager::ON_TOP);
    EXPECT_EQ(logs.Count("[CanvasManager] Not exist UI: Nowhere (no template UI/Nowhere with a "
                         "BaseUIMenu on its root)",
                         LogLevel::Error),
              1);
    EXPECT_TRUE(manager.LoadedUI().empty());
}

TEST_F(CanvasManagerTest, PersistentManagerKeepsItsPlaceAgainstLaterCopies) {
    CanvasManager& first = MakeManager(true);
    EXPECT_EQ(first.GetGameObject().SceneHandle(), PERSISTENT_SCENE);
    CanvasManager& second = MakeManager(true);
    // A Ref and not a plain pointer, because the object is destroyed during the next frame and the
    // Ref then tests false.
    const Ref<GameObject> secondObject(&second.GetGameObject());
    world.Frame(FRAME);
    EXPECT_FALSE(secondObject);
    // The later persistent copy gives way, and the first manager remains the current one.
    EXPECT_EQ(CanvasManager::Ins(), &first);

    // A manager that is not persistent becomes the current one even while the persistent one is
    // alive.
    CanvasManager& sceneOwn = MakeManager(false);
    EXPECT_EQ(CanvasManager::Ins(), &sceneOwn) << "a scene's own manager simply takes over";
}

}  // namespace
