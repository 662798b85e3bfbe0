#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/prefs/PrefsTestFiles.h"
#include "support/ChildProcess.h"
#include "support/ContentCopy.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first unique id that a shipped map gives, to copy into another file.
std::string FirstUniqueIdOf(const nlohmann::json& node) {
    if (node.is_object()) {
        if (node.contains("UniqueID") && node["UniqueID"].is_string()) {
            return node["UniqueID"];
        }
        for (const auto& [key, value] : node.items()) {
            if (std::string found = FirstUniqueIdOf(value); !found.empty()) {
                return found;
            }
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            if (std::string found = FirstUniqueIdOf(value); !found.empty()) {
                return found;
            }
        }
    }
    return {};
}

TEST(ContentCheckCommand, PassesOnTheShippedContent) {
    const ChildResult result = RunGame({"content", "check"});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

TEST(ContentCheckCommand, ReportsEachFaultOnOneLineAndFails) {
    ContentCopy content;
    const std::string takenId =
        FirstUniqueIdOf(nlohmann::json::parse(content.Read("scenes/Map 0.json")));
    ASSERT_FALSE(takenId.empty());
    content.Write("scenes/Faults.json", R"({"objects": [
        {"name": "Panel", "components": [{"type": "GUIScaleAnim", "target": "nowhere"}]},
        {"name": "Spot", "components": [{"type": "DataIdentifier", "UniqueID": ")" +
                                            takenId + R"("}]},
        {"name": "Sign", "components": [{"type": "Text", "text": "Open", "colour": "#FFFFFF"}]}
    ]})");
    content.Write("prefabs/Torn.json", R"({"root": {"name": "Torn", "components": [)");

    const ChildResult result = RunGame({"content", "check", "--content", content.root.string()});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u) << result.out;
    auto hasLine = [&lines](const std::string& start, const std::string& mentions) {
        for (const std::string& line : lines) {
            if (line.rfind(start, 0) == 0 && line.find(mentions) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasLine("scenes/Faults.json: Panel: GUIScaleAnim.target: ", "nowhere"))
        << result.out;
    // A duplicate is reported at one place, naming the other.
    EXPECT_TRUE(hasLine("scenes/Map 0.json: ",
                        "duplicate unique id " + takenId + " (also at scenes/Faults.json: Spot") ||
                hasLine("scenes/Faults.json: Spot: ", "duplicate unique id " + takenId))
        << result.out;
    EXPECT_TRUE(hasLine("scenes/Faults.json: Sign: Text.colour: ", "unknown field")) << result.out;
    EXPECT_TRUE(hasLine("prefabs/Torn.json: ", "")) << result.out;
}

// A screen other than the loading screen that cannot be closed by a tap is refused, once per
// screen and naming why; the loading screen closes itself and needs no button.
TEST(ContentCheckCommand, RefusesAScreenWithoutAWorkingCloseButton) {
    ContentCopy content;
    const auto withCloseButton = [&](const std::string& screen, const std::string& from,
                                     const std::string& to) {
        std::string text = content.Read("gui/" + screen + ".json");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << screen << " has " << from;
        content.Write("gui/" + screen + ".json", text.replace(at, from.size(), to));
    };
    withCloseButton("ShopGUI", R"(},
              {
                "type": "CloseButton"
              })",
                    "}");
    withCloseButton("SettingGUI", R"({
                "type": "ButtonScale"
              })",
                    R"({
                "type": "ButtonScale",
                "interactable": false
              })");

    const ChildResult result = RunGame({"content", "check", "--content", content.root.string()});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_EQ(lines[0].rfind("gui/SettingGUI.json: SettingGUI: CloseButton: ", 0), 0u)
        << result.out;
    EXPECT_NE(lines[0].find("not interactable"), std::string::npos) << result.out;
    EXPECT_EQ(lines[1].rfind("gui/ShopGUI.json: ShopGUI: CloseButton: no close button", 0), 0u)
        << result.out;
}

// A worker that cannot place its goods goes to a recycle bin and has no other way back to work:
// a map with workers needs a bin its MartManager lists, showing no later than the first worker.
TEST(ContentCheckCommand, RefusesWorkersWithoutABinShownBeforeThem) {
    ContentCopy content;
    content.Write("scenes/Staff Without Bin.json", R"({"objects": [
        {"id": "worker", "prefab": "prefabs/characters/Worker", "name": "Worker"}]})");
    // The bin's zone needs the worker's zone bought first.
    content.Write("scenes/Staff Late Bin.json", R"({"objects": [
        {"name": "Mart", "components": [{"type": "MartManager",
            "recyleBinWorkPlaces": ["bin/Worker Slot#RecyleBinWorkPlace"]}]},
        {"id": "workerArea", "name": "Worker Area", "active": false,
         "components": [{"type": "LockedFeature", "mainRender": "worker"}],
         "children": [{"id": "worker", "prefab": "prefabs/characters/Worker", "name": "Worker"}]},
        {"id": "binArea", "name": "Bin Area", "active": false,
         "components": [{"type": "LockedFeature", "mainRender": "bin"}],
         "children": [{"id": "bin", "prefab": "prefabs/stations/RecyleBin", "name": "Bin"}]},
        {"id": "workerZone", "prefab": "prefabs/progression/UnlockFeatureZone",
         "name": "Worker Zone", "overrides": {
            "#UnlockFeatureZone": {"defaultUnlocked": true,
                                   "lockedFeature": "workerArea#LockedFeature"},
            "#DataIdentifier": {"UniqueID": "7a1c0e5b3d9f4e2a8b6c4d2e0f1a3b5c"}}},
        {"id": "binZone", "prefab": "prefabs/progression/UnlockFeatureZone", "name": "Bin Zone",
         "overrides": {
            "#UnlockFeatureZone": {"unlockConditionZone": ["workerZone#UnlockFeatureZone"],
                                   "lockedFeature": "binArea#LockedFeature"},
            "#DataIdentifier": {"UniqueID": "2e4f6a8c0b1d3f5a7c9e1b3d5f7a9c0e"}}}]})");

    const ChildResult result = RunGame({"content", "check", "--content", content.root.string()});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_EQ(lines[0],
              "scenes/Staff Late Bin.json: Worker Area/Worker: WorkerBot: the worker can be hired "
              "before any recycle bin shows: Bin Area/Bin also needs Bin Zone");
    EXPECT_EQ(lines[1].rfind("scenes/Staff Without Bin.json: Worker: WorkerBot: a worker and no "
                             "recycle bin",
                             0),
              0u)
        << result.out;
}

// A van fills its pile until the pile takes no more: on a pile without a capacity it would
// fill for ever, so such a van is refused, naming the van and its pile.
TEST(ContentCheckCommand, RefusesAVanOnAPileWithoutACapacity) {
    ContentCopy content;
    content.Write("scenes/Van On A Heap.json", R"({"objects": [
        {"id": "heap", "name": "Heap", "components": [
            {"type": "DynamicPositionProductContainer", "productData": "products/orange"},
            {"type": "DataIdentifier", "UniqueID": "40338db84c7d47539b203600cf2cafb9"}]},
        {"prefab": "prefabs/vehicles/SupplyVan", "name": "Van", "overrides": {
            "#TransitCar": {"container": "heap#DynamicPositionProductContainer"},
            "Drop Pile#DataIdentifier": {"UniqueID": "cb7c7f02f9a042f88ccd416cdc0e24b0"}}}]})");

    const ChildResult result = RunGame({"content", "check", "--content", content.root.string()});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 1u) << result.out;
    EXPECT_EQ(lines[0],
              "scenes/Van On A Heap.json: Van: TransitCar.container: the van's pile Heap is not a "
              "FixedPositionProductContainer: a pile without a capacity would be filled for ever");
}

// Tab i of the upgrade screen lists upgrade list i of the map: a map with fewer lists than
// the screen has tabs, and one with more, are refused, each once, naming the list file.
TEST(ContentCheckCommand, RefusesUpgradeListsThatDoNotMatchTheUpgradeScreensTabs) {
    ContentCopy content;
    nlohmann::json map0 = nlohmann::json::parse(content.Read("assets/catalog/map0_upgrades.json"));
    nlohmann::json map1 = nlohmann::json::parse(content.Read("assets/catalog/map1_upgrades.json"));
    const std::size_t tabs = map0["Datas"].size();
    ASSERT_EQ(map1["Datas"].size(), tabs) << "the shipped maps fill every tab";
    map0["Datas"].erase(map0["Datas"].size() - 1);
    map1["Datas"].push_back(map1["Datas"].back());
    content.Write("assets/catalog/map0_upgrades.json", map0.dump());
    content.Write("assets/catalog/map1_upgrades.json", map1.dump());

    const ChildResult result = RunGame({"content", "check", "--content", content.root.string()});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    const std::string field = ": -: MapUpgradeDatas.Datas: ";
    EXPECT_EQ(lines[0].rfind("assets/catalog/map0_upgrades.json" + field, 0), 0u) << result.out;
    EXPECT_NE(lines[0].find("would show no upgrades"), std::string::npos) << result.out;
    EXPECT_EQ(lines[1].rfind("assets/catalog/map1_upgrades.json" + field, 0), 0u) << result.out;
    EXPECT_NE(lines[1].find("can never be bought"), std::string::npos) << result.out;
}

std::string NestedChildren(std::size_t levels) {
    std::string object = R"({"name": "Leaf"})";
    for (std::size_t level = 0; level < levels; ++level) {
        object = R"({"name": "L", "children": [)" + object + "]}";
    }
    return R"({"objects": [)" + object + "]}";
}

// Hostile and incomplete content is reported, one line a fault, and neither the check nor the
// game falls over: numbers beyond a double's range, nesting beyond the bounds, and fields the
// game cannot work without left empty (in an asset, in a scene object, and in a prefab
// instance that does not fill what its prefab leaves to its instances).
TEST(ContentCheckCommand, ReportsHostileAndIncompleteContentWithoutFallingOver) {
    ContentCopy content;
    content.Write("assets/products/broken.json",
                  R"({"type": "ProductData", "ID": 99, "Price": 1e999})");
    content.Write("assets/products/money.json",
                  R"({"type": "ProductData", "ID": 100, "Price": 1, "Avatar": "sprites/coin"})");
    // A level that would pay the player for buying it.
    content.Write("assets/upgrades/map0/player_speed.json", R"({
        "type": "UpgradeData", "ID": "upgrade_map0_player_speed", "Name": "Speed",
        "Avatar": "upgrades/icons/speed", "OwnerName": "Player",
        "UpgradeLevelDatas": [{"Cost": -500, "UpgradeType": "Coin"}]})");
    // A hat whose price would add coins through the purchase.
    content.Write("assets/hats/straw_hat.json", R"({
        "type": "HatData", "ID": "hat_straw_hat", "Name": "Straw Hat",
        "Avatar": "hats/icons/straw_hat", "Cost": -300, "Model": "prefabs/hats/StrawHat"})");
    content.Write("scenes/Deep.json", NestedChildren(50000));
    content.Write("scenes/Tall.json", NestedChildren(100));
    content.Write("scenes/Bare.json", R"({"objects": [
        {"name": "Shelf", "components": [{"type": "StoreShelf"}]},
        {"prefab": "prefabs/goods/OutputPile", "name": "Bare Pile", "overrides": {
            "#DataIdentifier": {"UniqueID": "0f1e2d3c4b5a69788796a5b4c3d2e1f0"}}}
    ]})");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"assets/products/broken.json: -: -: ",
         "bad JSON at line 1, column 44: number overflow parsing '1e999'"},
        {"assets/products/money.json: -: ProductData.Prefab: ", "missing"},
        {"assets/upgrades/map0/player_speed.json: ", "is -500, below its least value 0"},
        {"assets/hats/straw_hat.json: -: HatData.Cost: ", "is -300, below its least value 0"},
        {"scenes/Deep.json: -: -: ", "bad JSON: nesting deeper than 256"},
        {"scenes/Tall.json: L", "children[0]: objects nest deeper than 64 levels"},
        {"scenes/Bare.json: Shelf: StoreShelf.container: ", "missing"},
        {"scenes/Bare.json: Bare Pile: FixedPositionProductContainer.productData: ", "missing"},
    };

    const ChildResult check = RunGame({"content", "check", "--content", content.root.string()});
    EXPECT_EQ(check.exitCode, 1) << check.err;
    const std::vector<std::string> lines = Lines(check.out);
    for (const auto& [start, mentions] : expected) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.starts_with(start) &&
                                           line.find(mentions) != std::string::npos;
                                }),
                  1)
            << start << mentions << "\n"
            << check.out;
    }
    EXPECT_EQ(lines.size(), expected.size()) << check.out;

    prefs_test::TemporaryDirectory save;
    const ChildResult game = RunGame({"--headless", "--frames", "60", "--content",
                                      content.root.string(), "--save-dir", save.Path().string()});
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.err.find("number overflow parsing '1e999'"), std::string::npos) << game.err;
}

}  // namespace
