/*
 * Checks the choices a MartManager makes among the desks, shelves, bins and work places it is
 * given. The fixture builds each station in code, writes its private fields by name through
 * SetReflectedField, and hands lists of stations to the manager through its setters. List order
 * matters in those calls, because ties and repeated products are settled by it. Locked stations
 * are ones whose GameObject is inactive, and the tests pin down which queries skip them and which
 * do not. The last two tests run a frame to check what the manager does on start.
 */
#include "flow/MartManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DataIdentifier.h"
#include "data/PrefsKeys.h"
#include "foundation/ReflectedField.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "goods/MoneyContainer.h"
#include "platform/core/Random.h"
#include "platform/core/UniqueId.h"
#include "progression/TutorialFocus.h"
#include "stations/PackagingBox.h"

using namespace engine;
using namespace goods_test;

namespace {

// Product ids, used as the keys of InputCase::ids and as the argument of GetStore. The tests use
// 42 for an id that no product here has.
constexpr int JUICE = 2;
constexpr int BREAD = 1;

// A mart manager and stations built in code; no frame runs unless a test asks, so the queries
// see exactly the piles the test made.
class MartManagerTest : public testing::Test {
protected:
    // Has to stay the first member: the initialisers below call it, and members are initialised in
    // declaration order. Destruction runs the other way, so the product data goes before the
    // world.
    GoodsWorld goods;
    std::unique_ptr<ProductData> juice = goods.MakeData(JUICE, goods.MakeTemplate("Juice"));
    std::unique_ptr<ProductData> bread = goods.MakeData(BREAD, goods.MakeTemplate("Bread"));
    std::unique_ptr<ProductData> bill = goods.MakeData(100, goods.MakeTemplate("Bill"));
    MartManager* mart = nullptr;

    void SetUp() override {
        // A fixed seed makes the tests that draw 40 times repeat the same picks on each run.
        Random::InitState(7);
        mart = goods.world.CreateGameObject("Mart")->AddComponent<MartManager>();
    }

    // Puts a DataIdentifier with a fresh UniqueID on the object before the pile, so that it is
    // already there when the pile is added. Pile is the concrete container type, which lets
    // shelves and cash desks share this step.
    template <class Pile>
    Pile* AddPile(GameObject& object, ProductData* kind) {
        auto* identity = object.AddComponent<DataIdentifier>();
        SetReflectedField(*identity, "UniqueID", UniqueId::Generate());
        auto* pile = object.AddComponent<Pile>();
        pile->SetProductData(kind);
        return pile;
    }

    // A pile of `slots` slots holding `goods` goods.
    FixedPositionProductContainer* MakePile(ProductData* kind, int slots, int count) {
        GameObject* object = goods.world.CreateGameObject("Pile");
        auto* pile = AddPile<FixedPositionProductContainer>(*object, kind);
        std::vector<Ref<Transform>> slotList;
        for (int index = 0; index < slots; ++index) {
            slotList.emplace_back(
                &goods.world.CreateGameObject("Slot", &object->GetTransform())->GetTransform());
        }
        // Slots and capacity are in place before the first good is generated. The count is not
        // clamped here, so callers keep it within slots; 3 of 3 makes a full pile.
        SetReflectedField(*pile, "productSlots", slotList);
        pile->SetMaxCapcity(slots);
        for (int index = 0; index < count; ++index) {
            pile->GenerateObject();
        }
        return pile;
    }

    // Moves just the child slot to slotX and leaves the station's own object where it was created,
    // so stations built here differ in distance by their worker slots alone.
    template <class Place>
    Place* MakeWorkPlace(const std::string& name, float slotX) {
        GameObject* object = goods.world.CreateGameObject(name);
        GameObject* slot = goods.world.CreateGameObject("Slot", &object->GetTransform());
        slot->GetTransform().SetPosition(Vector3(slotX, 0, 0));
        auto* place = object->AddComponent<Place>();
        SetReflectedField(*place, "workerSlot", Ref<Transform>(&slot->GetTransform()));
        return place;
    }

    ProductWorkPlace* MakeProductPlace(const std::string& name, float slotX,
                                       ProductContainer* pile) {
        auto* place = MakeWorkPlace<ProductWorkPlace>(name, slotX);
        // The Ref is made with the base type ProductContainer, whatever kind of pile is passed in.
        SetReflectedField(*place, "container", Ref<ProductContainer>(pile));
        return place;
    }

    // The bills are generated before the desk is switched off, so a locked desk can still hold the
    // largest pile, as in the LockedDeskIsSkipped case.
    CashierDesk* MakeDesk(int bills, bool active) {
        GameObject* object = goods.world.CreateGameObject("Desk");
        GameObject* pileObject = goods.world.CreateGameObject("Money", &object->GetTransform());
        auto* money = AddPile<MoneyContainer>(*pileObject, bill.get());
        for (int count = 0; count < bills; ++count) {
            money->GenerateObject();
        }
        auto* desk = object->AddComponent<CashierDesk>();
        SetReflectedField(*desk, "moneyContainer", Ref<MoneyContainer>(money));
        object->SetActive(active);
        return desk;
    }

    // A null kind gives a shelf without a container, which the search for a store has to step
    // over.
    StoreShelf* MakeShelf(ProductData* kind, bool active) {
        GameObject* object = goods.world.CreateGameObject("Shelf");
        auto* shelf = object->AddComponent<StoreShelf>();
        shelf->SetContainer(kind ? MakePile(kind, 4, 0) : nullptr);
        object->SetActive(active);
        return shelf;
    }
};

struct RichestCase {
    std::string name;
    // Runs parallel to active: entry i of both describes desk i, so the two need the same length.
    std::vector<int> bills;
    std::vector<bool> active;
    int richest;  // index into the desks, -1 for none
};

class RichestDesk : public MartManagerTest, public testing::WithParamInterface<RichestCase> {};

// Desks are made and listed in the order of the case, which is what lets richest index them. Both
// the active flag and the bill count decide, and a result of no desk is compared as nullptr.
TEST_P(RichestDesk, IsTheActiveDeskWithMostBillsAboveTwentyFour) {
    std::vector<CashierDesk*> desks;
    for (std::size_t index = 0; index < GetParam().bills.size(); ++index) {
        desks.push_back(MakeDesk(GetParam().bills[index], GetParam().active[index]));
    }
    mart->SetCashierDesks(desks);
    CashierDesk* expected = GetParam().richest < 0 ? nullptr : desks[GetParam().richest];
    EXPECT_EQ(mart->GetRichestCashierDesk(), expected);
}

// The limit lies between 24 and 25: {24, 20} yields no desk while {24, 25} yields the second. With
// {30, 30} the first desk stays chosen, so a later one must hold strictly more to replace it.
INSTANTIATE_TEST_SUITE_P(
    MartManager, RichestDesk,
    testing::Values(RichestCase{"FortyBeatsThirty", {30, 40}, {true, true}, 1},
                    RichestCase{"TwentyFourAndTwentyAreNotWorthIt", {24, 20}, {true, true}, -1},
                    RichestCase{"EqualCountsGoToTheFirstListed", {30, 30}, {true, true}, 0},
                    RichestCase{"TwentyFiveIsEnough", {24, 25}, {true, true}, 1},
                    RichestCase{"LockedDeskIsSkipped", {25, 40}, {true, false}, 0},
                    RichestCase{"NoDesks", {}, {}, -1},
                    // Far above the 20 bills such a pile draws: the rest are held, and count.
                    RichestCase{"HeldBillsCountToo", {130, 400}, {true, true}, 1}),
    [](const testing::TestParamInfo<RichestCase>& info) { return info.param.name; });

TEST_F(MartManagerTest, CustomersQueueAtARandomActiveDesk) {
    CashierDesk* first = MakeDesk(0, true);
    CashierDesk* locked = MakeDesk(0, false);
    CashierDesk* second = MakeDesk(0, true);
    mart->SetCashierDesks({first, locked, second});

    std::set<CashierDesk*> chosen;
    // With two desks to draw from, a fair draw would miss one of them in all 40 tries about once
    // in 2^39 runs, so the set shows both that each is reachable and that the locked one is not.
    for (int draw = 0; draw < 40; ++draw) {
        chosen.insert(mart->GetNearestCashierDesk());
    }
    EXPECT_EQ(chosen, (std::set<CashierDesk*>{first, second}));

    // The list is not set again after the desks are switched off, so the manager has to look at
    // their active state when asked, not when it receives them.
    first->GetGameObject().SetActive(false);
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(mart->GetNearestCashierDesk(), nullptr);
}

// Input work places for the shelving worker: A (juice, worker slot at x = 5), B (juice, x = 2),
// C (bread, x = 1), listed A, B, C; the mart manager at the origin unless a case moves it.
struct InputCase {
    std::string name;
    // The keys are product ids, and a place qualifies when its pile's product is among them. The
    // expected places follow from the keys alone.
    std::map<int, int> ids;
    std::string expected;  // "" for none
    // Fills all three slots of B, which otherwise starts empty, so that it has no room for more.
    bool fullB = false;
    bool lockedB = false;
    // At -2 it ties with B, whose slot is at 2: both are 2 away from a manager at the origin.
    float slotAX = 5.0f;
    // At 6 the manager is 1 away from A and 4 from B, which reverses the usual order.
    float managerX = 0.0f;
};

class NearestInputWorkPlace : public MartManagerTest,
                              public testing::WithParamInterface<InputCase> {};

// Builds the three places afresh for each case and applies the changes to B, A and the manager
// before asking. Places with the wrong product, a full pile or an inactive object drop out first,
// and distance decides among the rest.
TEST_P(NearestInputWorkPlace, IsNearestToTheMartManager) {
    const InputCase& input = GetParam();
    std::map<std::string, ProductWorkPlace*> places{
        {"A", MakeProductPlace("A", input.slotAX, MakePile(juice.get(), 3, 1))},
        {"B", MakeProductPlace("B", 2.0f, MakePile(juice.get(), 3, input.fullB ? 3 : 0))},
        {"C", MakeProductPlace("C", 1.0f, MakePile(bread.get(), 3, 2))},
    };
    places["B"]->GetGameObject().SetActive(!input.lockedB);
    mart->GetTransform().SetPosition(Vector3(input.managerX, 0, 0));
    mart->SetInputWorkPlaces({places["A"], places["B"], places["C"]});

    // A non-empty name has to be one of the keys above. For another name operator[] would insert a
    // null pointer, and the case would then read as expecting no place.
    ProductWorkPlace* expected = input.expected.empty() ? nullptr : places[input.expected];
    EXPECT_EQ(mart->GetNearestInputWorkPlace(input.ids), expected);
}

// With juice asked for, B at 2 beats A at 5, although C at 1 is nearer still but holds bread. Once
// bread is a key as well, C wins.
INSTANTIATE_TEST_SUITE_P(
    MartManager, NearestInputWorkPlace,
    testing::Values(
        InputCase{"EmptyDictionaryFindsNone", {}, ""},
        InputCase{"NearestOfTheKind", {{JUICE, 2}}, "B"},
        InputCase{"AnyKeyCounts", {{JUICE, 1}, {BREAD, 4}}, "C"},
        InputCase{"UnknownKindFindsNone", {{42, 1}}, ""},
        InputCase{"FullPileIsSkipped", {{JUICE, 1}}, "A", true},
        InputCase{"LockedPlaceIsSkipped", {{JUICE, 1}}, "A", false, true},
        InputCase{"EqualDistanceGoesToTheFirstListed", {{JUICE, 1}}, "A", false, false, -2.0f},
        InputCase{
            "MeasuredFromTheManagerNotTheWorker", {{JUICE, 1}}, "A", false, false, 5.0f, 6.0f}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// The empty place at 1 and the locked one at 1.5 are both nearer than the expected one at 3, so a
// choice by distance alone would fail here.
TEST_F(MartManagerTest, OutputWorkPlacesOfferOnlyActivePilesWithGoods) {
    ProductWorkPlace* empty = MakeProductPlace("Empty", 1.0f, MakePile(juice.get(), 3, 0));
    ProductWorkPlace* locked = MakeProductPlace("Locked", 1.5f, MakePile(juice.get(), 3, 2));
    ProductWorkPlace* far = MakeProductPlace("Far", 6.0f, MakePile(bread.get(), 3, 1));
    ProductWorkPlace* near = MakeProductPlace("Near", 3.0f, MakePile(juice.get(), 3, 3));
    locked->GetGameObject().SetActive(false);
    mart->SetOutputWorkPlaces({empty, locked, far, near});

    EXPECT_EQ(mart->GetNearestOutputWorkPlace(), near);
    std::set<ProductWorkPlace*> chosen;
    // GetOutputWorkPlace draws at random and ignores distance, so the far place has to turn up as
    // well as the near one.
    for (int draw = 0; draw < 40; ++draw) {
        chosen.insert(mart->GetOutputWorkPlace());
    }
    EXPECT_EQ(chosen, (std::set<ProductWorkPlace*>{far, near}));

    far->GetGameObject().SetActive(false);
    // Takes out all three goods. Near is then active but empty and far is full enough but
    // inactive, so each fails one of the two conditions and both queries find nothing.
    near->Container()->PopLastObjects(3);
    EXPECT_EQ(mart->GetNearestOutputWorkPlace(), nullptr);
    EXPECT_EQ(mart->GetOutputWorkPlace(), nullptr);
}

// The locked bin is 1 away and the other 4, and the locked one is expected. This differs from
// input and output places, where an inactive station is skipped. The first query runs before a
// list is set and must give null.
TEST_F(MartManagerTest, NearestRecycleBinCountsLockedBinsToo) {
    EXPECT_EQ(mart->FindNearestRecyleBin(), nullptr);
    auto* far = MakeWorkPlace<RecyleBinWorkPlace>("Far", 4.0f);
    auto* locked = MakeWorkPlace<RecyleBinWorkPlace>("Locked", -1.0f);
    locked->GetGameObject().SetActive(false);
    mart->SetRecyleBinWorkPlaces({far, locked});
    EXPECT_EQ(mart->FindNearestRecyleBin(), locked);
}

TEST_F(MartManagerTest, StoreIsTheFirstListedShelfOfTheProductLockedOrNot) {
    StoreShelf* bare = MakeShelf(nullptr, true);
    StoreShelf* breadShelf = MakeShelf(bread.get(), true);
    StoreShelf* lockedJuice = MakeShelf(juice.get(), false);
    StoreShelf* openJuice = MakeShelf(juice.get(), true);
    // The bare shelf comes first, so the search has to pass a shelf with no container. The locked
    // juice shelf stands before the open one, which makes list order, not active state, decide the
    // result.
    mart->SetStores({bare, breadShelf, lockedJuice, openJuice});

    EXPECT_EQ(mart->GetStore(JUICE), lockedJuice);
    EXPECT_EQ(mart->GetStore(BREAD), breadShelf);
    EXPECT_EQ(mart->GetStore(42), nullptr);
}

TEST_F(MartManagerTest, FirstFrameStoresTheFeatureZoneCountAsTheMapsProgressTotal) {
    const std::string key = std::string(PrefsKeys::TOTAL_MAP_PROGRESS) + "1";
    // An old total of 9 under the key of map 1 shows that the first frame overwrites an existing
    // value instead of filling in a missing one.
    PlayerPrefs::SetInt(key, 9);
    std::vector<UnlockFeatureZone*> zones;
    for (int count = 0; count < 3; ++count) {
        GameObject* object = goods.world.CreateGameObject("Zone");
        // The zones are inactive, and all three still count towards the total.
        object->SetActive(false);
        zones.push_back(object->AddComponent<UnlockFeatureZone>());
    }
    // Index and zones must be set before the frame below, since the index picks the key and the
    // number of zones is the value written.
    mart->SetMapIndex(1);
    mart->SetUnlockFeatureZones(zones);

    goods.world.Frame(FRAME);
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 3) << "rewritten every time the map loads";
}

// Uses a bare World instead of the fixture and sets nothing on the manager, so the start-up step
// has to cope with what is absent. The map index stays at its default of 0.
TEST(MartManagerAlone, FirstFrameWithoutProgressStoreOrMusicPassesQuietly) {
    World world;
    auto* mart = world.CreateGameObject("Mart")->AddComponent<MartManager>();
    world.Frame(FRAME);
    EXPECT_EQ(mart->MapIndex(), 0);
}

}  // namespace
