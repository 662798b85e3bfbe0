/*
 * Checks that the content library turns JSON files into live scenes, prefab templates and shared
 * assets. Each test writes a small tree, opens a library on it, then builds a scene or asks for a
 * template or asset and inspects the objects. The central rule is that templates stay apart and
 * asleep: copies take their own values and references, and the template keeps its own. Other tests
 * cover prefab cycles, faulty parts, objects that survive a scene change and the fields of engine
 * types.
 */
#include <gtest/gtest.h>

#include "ContentTestTree.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/ui/VectorSprite.h"

using namespace engine;
using content_test::ContentTree;
using content_test::Pile;
using content_test::Product;
using content_test::Shelf;
using content_test::TestRegistry;

namespace {

// A crate whose body pile points at the crate's own pile: an internal reference that every
// copy must carry over to itself.
const char* CRATE = R"({"root": {
  "id": "crate", "name": "Crate",
  "components": [{"type": "Pile", "count": 1}],
  "children": [
    {"name": "Body", "components": [{"type": "Pile", "count": 2, "next": "crate#Pile"}]}
  ]
}})";

// The model member names a template by path, so the asset refers to the crate prefab itself and
// not to a copy.
const char* APPLE = R"({"type": "Product", "price": 3, "model": "prefabs/Crate"})";

Pile* PileOf(GameObject& object) {
    return object.GetComponent<Pile>();
}
// Follows the result of Find without a null check: the object must still have a direct child named
// Body. The first test renames that child to Lid in its copy, so there it looks the child up by
// path instead.
Pile* BodyPileOf(GameObject& object) {
    return object.GetTransform().Find("Body")->GetGameObject().GetComponent<Pile>();
}

class ContentLibraryTest : public ::testing::Test {
protected:
    // As a fixture member it outlives the library that each test body creates with a reference to
    // it.
    World world;
};

TEST_F(ContentLibraryTest, SceneCopiesPrefabAppliesOverridesAndPointsReferencesIntoTheCopy) {
    // Override keys and references use the names inside the prefab, not those of the copy:
    // crateA/Body#Pile must resolve even though an override renames Body to Lid. The shelf also
    // names crateA and spot before either has been declared, so references can be settled only
    // once the objects exist.
    ContentTree tree({
        {"prefabs/Crate.json", CRATE},
        {"assets/products/apple.json", APPLE},
        {"scenes/Mart.json", R"({"objects": [
          {"id": "shelf", "name": "Shelf",
           "components": [{"type": "Shelf", "pile": "crateA/Body#Pile", "spawnPoint": "spot",
                           "prefab": "prefabs/Crate", "product": "products/apple"}],
           "children": [{"id": "spot", "name": "Spot", "position": [1, 2, 3]}]},
          {"id": "crateA", "prefab": "prefabs/Crate", "name": "Crate A", "position": [5, 0, 0],
           "overrides": {"Body#Pile": {"count": 7}, "Body": {"name": "Lid"}}}
        ]})"},
    });
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    library.BuildScene(world, "Mart");
    // Compared as a list of lines and not by count, so a failure prints the problems. Stopping
    // here avoids follow-on failures from content that did not load.
    ASSERT_EQ(library.ProblemLines(), std::vector<std::string>{});

    GameObject* crate = world.FindByPath("Crate A");
    GameObject* crateTemplate = library.FindTemplate("prefabs/Crate");
    // The checks below dereference these pointers, hence ASSERT, which ends the test, and not
    // EXPECT.
    ASSERT_TRUE(crate && crateTemplate);
    ASSERT_TRUE(world.FindByPath("Crate A/Lid"));
    GameObject& lid = *world.FindByPath("Crate A/Lid");
    // The override replaces the 2 from the prefab in this copy alone.
    EXPECT_EQ(PileOf(lid)->count, 7);
    EXPECT_EQ(BodyPileOf(*crateTemplate)->count, 2) << "an override must not reach the prefab";
    EXPECT_EQ(crate->GetTransform().LocalPosition(), Vector3(5, 0, 0));

    auto* shelf = world.FindByPath("Shelf")->GetComponent<Shelf>();
    EXPECT_EQ(shelf->pile.Get(), PileOf(lid))
        << "the reference names the copy's pile, by its prefab path";
    EXPECT_EQ(PileOf(lid)->next.Get(), PileOf(*crate)) << "the copy's internal reference";
    EXPECT_EQ(shelf->spawnPoint.Get(), world.FindByPath("Shelf/Spot")) << "a forward reference";
    EXPECT_EQ(shelf->prefab.Get(), crateTemplate);
    // The same pointer is expected from the field and from the lookup: an asset is shared by path,
    // while a prefab is copied for each instance.
    EXPECT_EQ(shelf->product, library.FindAsset<Product>("products/apple"));
    EXPECT_EQ(shelf->product->model.Get(), crateTemplate) << "an asset's reference to a template";
    EXPECT_EQ(PileOf(*crate)->awakened, 0) << "nothing wakes before the loader activates the scene";
}

TEST_F(ContentLibraryTest, InstantiatingATemplateRepointsItsInternalReferencesAndWakesOnlyTheCopy) {
    ContentTree tree(ContentTree::Files{{"prefabs/Crate.json", CRATE}});
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    GameObject* crateTemplate = library.FindTemplate("prefabs/Crate");
    ASSERT_TRUE(crateTemplate);

    GameObject* copy = world.Instantiate(*crateTemplate);
    // Carrying the pointer over unchanged would leave the copy's body linked to the template's
    // pile, so a change made through next would reach the prefab.
    EXPECT_EQ(BodyPileOf(*copy)->next.Get(), PileOf(*copy));
    EXPECT_EQ(BodyPileOf(*crateTemplate)->next.Get(), PileOf(*crateTemplate));
    // Instantiate wakes its copy at once, unlike BuildScene, which leaves waking to the scene
    // loader.
    EXPECT_EQ(PileOf(*copy)->awakened, 1);
    EXPECT_EQ(PileOf(*crateTemplate)->awakened, 0);
    EXPECT_EQ(library.FindTemplate("prefabs/Crate"), crateTemplate) << "a template is built once";
}

TEST_F(ContentLibraryTest, NestedPrefabsCopyWholeAndVariantsStayTemplates) {
    // In the override key #Pile the path before the # is empty, which means the root of that
    // instance, so Top gets 9 on its own pile and not on Body's. The scene gives the stack an id
    // but no name, and it is found below under the prefab's name, Stack.
    ContentTree tree({
        {"prefabs/Crate.json", CRATE},
        {"prefabs/Stack.json", R"({"root": {"name": "Stack", "children": [
            {"prefab": "prefabs/Crate", "name": "Bottom"},
            {"prefab": "prefabs/Crate", "name": "Top", "position": [0, 1, 0],
             "overrides": {"#Pile": {"count": 9}}}]}})"},
        {"prefabs/BigCrate.json",
         R"({"root": {"prefab": "prefabs/Crate", "name": "BigCrate", "scale": [2, 2, 2]}})"},
        {"scenes/Mart.json", R"({"objects": [
            {"id": "stack", "prefab": "prefabs/Stack"},
            {"name": "Shelf", "components": [{"type": "Shelf", "pile": "stack/Top/Body#Pile"}]}]})"},
    });
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    library.BuildScene(world, "Mart");
    ASSERT_EQ(library.ProblemLines(), std::vector<std::string>{});

    GameObject* top = world.FindByPath("Stack/Top");
    ASSERT_TRUE(top);
    EXPECT_EQ(PileOf(*top)->count, 9);
    // The crate is copied twice on its way into the scene, first into the Stack template and then
    // with the stack, and its internal reference must follow both times.
    EXPECT_EQ(BodyPileOf(*top)->next.Get(), PileOf(*top));
    EXPECT_EQ(world.FindByPath("Shelf")->GetComponent<Shelf>()->pile.Get(), BodyPileOf(*top));

    GameObject* big = library.FindTemplate("prefabs/BigCrate");
    ASSERT_TRUE(big);
    // The scene handle marks the object as a template, which fits the lookup by path below finding
    // nothing in the world.
    EXPECT_EQ(big->SceneHandle(), TEMPLATE_SCENE);
    EXPECT_EQ(big->Name(), "BigCrate");
    EXPECT_EQ(big->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(world.FindByPath("BigCrate"), nullptr) << "a template is no live object";
}

TEST_F(ContentLibraryTest, PrefabCyclesAreReportedNotFollowed) {
    ContentTree tree({
        {"prefabs/A.json", R"({"root": {"name": "A", "children": [{"prefab": "prefabs/B"}]}})"},
        {"prefabs/B.json", R"({"root": {"name": "B", "children": [{"prefab": "prefabs/A"}]}})"},
        {"prefabs/Self.json",
         R"({"root": {"name": "Self", "children": [{"prefab": "prefabs/Self"}]}})"},
    });
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    // Building A needs B, and B needs A, which is still being built, so the fault is reported in
    // B.json, where the circle closes. The chain lists the prefabs in the order they were entered.
    // B is then finished without that child, and the same cycle is not reported a second time.
    library.LoadAllTemplates();
    EXPECT_EQ(
        library.ProblemLines(),
        (std::vector<std::string>{
            "prefabs/B.json: B/A: prefab: prefab cycle: prefabs/A -> prefabs/B -> prefabs/A",
            "prefabs/Self.json: Self/Self: prefab: prefab cycle: prefabs/Self -> prefabs/Self",
        }));
    ASSERT_TRUE(library.FindTemplate("prefabs/A"));
    EXPECT_TRUE(library.FindTemplate("prefabs/A")->GetTransform().Find("B"))
        << "A keeps its copy of B";
}

TEST_F(ContentLibraryTest, FaultyPartsAreSkippedAndTheRestLoads) {
    // Faults and good parts are mixed on purpose: a bad component stands before a good one, a bad
    // child before a good one, and a bad root object before Door, so giving up at the first fault
    // would lose something the checks look for.
    ContentTree tree(ContentTree::Files{{"scenes/Mart.json", R"({"objects": [
        {"name": "Floor", "position": "low",
         "components": [{"type": "Nonsense"}, {"type": "PrimitiveModel", "castShadow": false},
                        {"type": "Pile", "count": "many", "next": "nobody"}],
         "children": [7, {"name": "Tile"}]},
        {"prefab": "prefabs/Missing"},
        {"name": "Door"}]})"}});
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    library.BuildScene(world, "Mart");

    // The six are the position given as text, the type Nonsense, the count given as text, the
    // reference to nobody, the number 7 in place of a child, and the missing prefab.
    EXPECT_EQ(library.Problems().size(), 6u);
    GameObject* floor = world.FindByPath("Floor");
    ASSERT_TRUE(floor);
    ASSERT_TRUE(floor->GetComponent<PrimitiveModel>());
    EXPECT_FALSE(floor->GetComponent<PrimitiveModel>()->CastShadow());
    // Both of its fields are faulty, yet the component is kept: a bad field is skipped by itself,
    // and an unresolved reference stays null.
    ASSERT_TRUE(floor->GetComponent<Pile>());
    EXPECT_EQ(floor->GetComponent<Pile>()->next.Get(), nullptr);
    EXPECT_TRUE(world.FindByPath("Floor/Tile"));
    EXPECT_TRUE(world.FindByPath("Door"));
}

TEST_F(ContentLibraryTest, RootsMarkedToSurviveOutliveTheNextLoadAndWakeWithTheirScene) {
    ContentTree tree({
        {"scenes/Boot.json", R"({"objects": [
            {"name": "Keeper", "dontDestroyOnLoad": true, "components": [{"type": "Pile"}]},
            {"name": "Local", "components": [{"type": "Pile"}]}]})"},
        {"scenes/Next.json", R"({"objects": [{"name": "Other"}]})"},
    });
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    // Scene names given to LoadSceneAsync are looked up through this source, so it has to be set
    // before the first load.
    world.Scenes().SetSource(&library);
    // Loading advances only as frames run, so the helper steps the world itself. The limit of 10
    // frames turns a stalled load into a failure instead of an endless loop. An ASSERT in here
    // leaves only the lambda; the calling test carries on.
    auto load = [this](const std::string& name) {
        auto operation = world.Scenes().LoadSceneAsync(name);
        ASSERT_TRUE(operation);
        for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) {
            world.Frame(1.0 / 60.0);
        }
        ASSERT_TRUE(operation->IsDone());
    };

    load("Boot");
    ASSERT_TRUE(world.FindByPath("Keeper"));
    // Exactly 1: the surviving root wakes once, together with the other objects of its scene.
    EXPECT_EQ(PileOf(*world.FindByPath("Keeper"))->awakened, 1);
    EXPECT_EQ(PileOf(*world.FindByPath("Local"))->awakened, 1);

    load("Next");
    // Loading Next removes what Boot brought in, except for the root marked to survive.
    EXPECT_TRUE(world.FindByPath("Keeper"));
    EXPECT_FALSE(world.FindByPath("Local"));
    EXPECT_TRUE(world.FindByPath("Other"));
}

TEST_F(ContentLibraryTest, EngineSchemasReadTheirFieldsByName) {
    // The values are chosen to be told apart from one another, such as a width of 32 and a height
    // of 48, so that swapped or ignored members show up.
    ContentTree tree({
        {"assets/sprites/coin.json", R"({"type": "VectorSprite", "shape": "roundedRectangle",
            "size": [32, 48], "fillColor": "#FF0000", "outlineWidth": 2, "glyph": "$"})"},
        {"assets/anim/catch.json", R"({"type": "AnimationClip", "name": "Catch", "length": 0.8,
            "loop": true, "events": [{"name": "OnCatch", "time": 0.4}]})"},
        {"assets/audio/coin.json",
         R"({"type": "AudioClip", "tone": {"frequency": 880, "duration": 0.1, "waveform": "square"}})"},
        {"assets/audio/music.json",
         R"({"type": "AudioClip", "file": "music/mart.ogg", "length": 92.5})"},
        {"scenes/Mart.json", R"({"objects": [{"name": "Bot", "components": [
            {"type": "SphereCollider", "radius": 2, "isTrigger": true},
            {"type": "CapsuleCollider", "height": 3, "direction": "x", "center": [0, 1, 0]},
            {"type": "NavMeshObstacle", "carve": false, "size": [2, 1, 2]},
            {"type": "PrimitiveModel", "parts": [{"shape": "cone", "rotation": [90, 0, 0],
                                                  "color": [0, 0, 1]}]}]}]})"},
    });
    ContentLibrary library(tree.Root(), TestRegistry(), world, nullptr);
    library.BuildScene(world, "Mart");
    // A misspelt or unsupported field name would be listed here, so an empty list shows that the
    // schemas know each member used above.
    ASSERT_EQ(library.ProblemLines(), std::vector<std::string>{});

    const auto* coin = library.FindAsset<VectorSprite>("sprites/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Shape(), SpriteShape::RoundedRectangle);
    EXPECT_EQ(coin->Size(), Vector2(32, 48));
    // Colours can be written in two forms: hexadecimal text here, and a list of red, green and
    // blue from 0 to 1 for the cone below.
    EXPECT_EQ(coin->FillColor(), Color::Red());
    EXPECT_EQ(coin->OutlineWidth(), 2.0f);
    EXPECT_EQ(coin->Glyph(), "$");

    const auto* clip = library.FindAsset<AnimationClip>("anim/catch");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Catch");
    EXPECT_TRUE(clip->Loop());
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].name, "OnCatch");
    EXPECT_FLOAT_EQ(clip->Events()[0].time, 0.4f);

    // A clip is either a synthesised tone or a file. The tone gives no length, so 0.1 comes from
    // its duration, while the file clip states 92.5 in the JSON.
    const auto* tone = library.FindAsset<AudioClip>("audio/coin");
    const auto* music = library.FindAsset<AudioClip>("audio/music");
    ASSERT_TRUE(tone && music);
    EXPECT_EQ(tone->Tone().waveform, Waveform::Square);
    EXPECT_FLOAT_EQ(tone->Length(), 0.1f) << "a tone lasts its duration";
    EXPECT_EQ(music->File(), "music/mart.ogg");
    EXPECT_FLOAT_EQ(music->Length(), 92.5f);

    GameObject& bot = *world.FindByPath("Bot");
    EXPECT_FLOAT_EQ(bot.GetComponent<SphereCollider>()->Radius(), 2.0f);
    EXPECT_TRUE(bot.GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_EQ(bot.GetComponent<CapsuleCollider>()->Direction(), CapsuleDirection::X);
    EXPECT_EQ(bot.GetComponent<CapsuleCollider>()->Center(), Vector3(0, 1, 0));
    EXPECT_FALSE(bot.GetComponent<NavMeshObstacle>()->Carve());
    // at() throws if the list is empty, so a part that failed to load makes the test fail instead
    // of reading out of bounds.
    const PrimitivePart& part = bot.GetComponent<PrimitiveModel>()->Parts().at(0);
    EXPECT_EQ(part.shape, PrimitiveShape::Cone);
    // Compares the angle between the rotations and not their components, because a quaternion and
    // its negation describe the same rotation and rounding may shift the last digits.
    EXPECT_LT(Quaternion::Angle(part.rotation, Quaternion::Euler(90, 0, 0)), 1e-3f);
    EXPECT_EQ(part.color, Color::Blue());
}

}  // namespace
