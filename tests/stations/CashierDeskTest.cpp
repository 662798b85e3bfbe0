#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bots/CashierWorkPlace.h"
#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "foundation/ReflectedField.h"
#include "goods/GoodsFixture.h"
#include "goods/MoneyContainer.h"
#include "goods/Product.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "progression/TutorialFocus.h"
#include "services/AudioManager.h"
#include "stations/CashierDesk.h"
#include "stations/PackagingBox.h"

using namespace engine;
using goods_test::ContentWorld;

namespace {

// Frames of 1/60 s.
constexpr int FRAMES_PER_PRODUCT = 12;  // 0.2 s per packed good
constexpr int FRAMES_TO_CLOSE = 30;     // 0.5 s from closing the lid to the hand-over
constexpr int FRAMES_PER_SECOND = 60;

ProductRequirement Line(ProductData* product, int units) {
    return ProductRequirement{product, units, units};
}

// "Fixture Checkout": the shipped desk on a floor, its checkout hint, the mart manager, a
// customer manager whose customers come in at the entrance, and the player standing away from
// the till. The sound service plays on a silent backend, so the cash sound can be counted.
// Customers arrive through the manager with every order line already taken (as a customer
// restored from a save), so they go straight for the desk.
class CashierDeskTest : public testing::Test {
protected:
    void SetUp() override {
        Audio::SetBackend(&backend);
        GameObject* sound = content.world.CreateGameObject("Audio");
        content.world.DontDestroyOnLoad(*sound);
        sound->SetActive(false);
        auto* audio = sound->AddComponent<AudioManager>();
        SetReflectedField(*audio, "mainMixer", mixer.get());
        sound->SetActive(true);

        content.Load("Fixture Checkout");
        desk = content.Find<CashierDesk>("Desk");
        customers = content.Find<CustomerManager>("Customers");
        player = content.Find<Player>("Player");
        hint = content.Find<TutorialFocus>("Checkout Hint");
        ASSERT_NE(desk, nullptr);
        ASSERT_NE(customers, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(desk->GetMoneyContainer(), nullptr);
        bread = content.Asset("products/bread");
        eggs = content.Asset("products/egg_box");
        ASSERT_NE(bread, nullptr);
        ASSERT_NE(eggs, nullptr);
        cash = content.library.FindAsset<AudioClip>("audio/cash_register");
        ASSERT_NE(cash, nullptr);
    }
    void TearDown() override { Audio::SetBackend(nullptr); }

    CustomerBot* Arrive(std::vector<ProductRequirement> lines) {
        const Vector3 entrance =
            content.world.FindByPath("Customer Entrance")->GetTransform().Position();
        CustomerBot* customer = customers->SpawnCustomer(entrance, std::move(lines));
        EXPECT_NE(customer, nullptr);
        return customer;
    }

    void MovePlayer(Vector3 position) {
        ASSERT_TRUE(player->GetComponent<NavMeshAgent>()->Warp(position));
    }
    // Where the player works the till: the middle of the desk's trigger volume.
    void StandAtTill() {
        const auto* volume = desk->GetComponent<BoxCollider>();
        Vector3 till = desk->GetTransform().TransformPoint(volume->Center());
        till.y = 0.0f;
        MovePlayer(till);
    }
    void LeaveTill() { MovePlayer(Vector3(5.0f, 0.0f, -5.0f)); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            content.world.Frame(goods_test::FRAME);
        }
    }
    // Frames until `done` holds, at most `seconds`; -1 if it never did.
    int FramesUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 1; frame <= seconds * FRAMES_PER_SECOND; ++frame) {
            content.world.Frame(goods_test::FRAME);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
    bool Serving() const { return desk->IsPacking(); }

    Transform* Spot(int index) {
        GameObject* spot = content.world.FindByPath("Desk/Queue " + std::to_string(index));
        EXPECT_NE(spot, nullptr) << "queue spot " << index;
        return spot ? &spot->GetTransform() : nullptr;
    }
    // Sent to that spot of the line and standing on it. The spots are 1 m apart, well inside
    // a bot's arrival range, so this asks for the agent's stopping distance (0.2 m) instead.
    bool StandsOn(CustomerBot* customer, int index) {
        Vector3 offset = Spot(index)->Position() - customer->GetTransform().Position();
        offset.y = 0.0f;
        return customer->TargetMove() == Spot(index) && offset.Magnitude() < 0.3f;
    }
    int Bills() const { return desk->GetMoneyContainer()->ProductCount(); }
    int CashSounds() const { return backend.StartCount(); }

    // Declared before the world so they outlive its objects.
    SilentAudioBackend backend;
    std::unique_ptr<AudioMixer> mixer = AudioMixer::Standard();
    ContentWorld content;

    CashierDesk* desk = nullptr;
    CustomerManager* customers = nullptr;
    Player* player = nullptr;
    TutorialFocus* hint = nullptr;
    ProductData* bread = nullptr;
    ProductData* eggs = nullptr;
    AudioClip* cash = nullptr;
};

TEST_F(CashierDeskTest, HandsTheBoxOverAfterPackingAndPaysOneBillPerCoinWhenItLands) {
    StandAtTill();
    CustomerBot* customer = Arrive({Line(bread, 2), Line(eggs, 1)});  // 3 + 3 + 5 coins
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 5.0), 0) << "never served";
    EXPECT_EQ(desk->QueueLength(), 0);

    // t = 0 serving starts; 0.2 s per good, then 0.5 s: the box is handed over at 1.1 s.
    RunFrames(3 * FRAMES_PER_PRODUCT + FRAMES_TO_CLOSE - 1);
    EXPECT_EQ(customer->CurrentBox(), nullptr) << "handed over before it was closed";
    RunFrames(1);
    PackagingBox* box = customer->CurrentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->PackagedCount(), 3);
    EXPECT_EQ(customer->Collector()->Count(), 0) << "the goods went into the box";

    // The payment waits for the box to land in the customer's hands.
    const int landed = FramesUntil([this] { return Bills() > 0; }, 2.0);
    ASSERT_GT(landed, 0);
    EXPECT_FALSE(box->IsMoving()) << "paid while the box was still in the air";
    EXPECT_EQ(Bills(), 11);
    EXPECT_EQ(CashSounds(), 1);
    EXPECT_EQ(backend.Voices().begin()->second.clip, cash);
    const Product* newest = desk->GetMoneyContainer()->At(Bills() - 1);
    EXPECT_LT(
        Vector3::Distance(newest->GetTransform().Position(), customer->CashPosition()->Position()),
        0.01f)
        << "the bills start at the customer's cash position";
    EXPECT_FALSE(Serving());
    EXPECT_EQ(customer->StateName(), "GoHomeState");
}

TEST_F(CashierDeskTest, AnEmptyStackIsHandedAnEmptyBoxAndPaysNothing) {
    StandAtTill();
    CustomerBot* customer = Arrive({Line(bread, 0)});
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 5.0), 0);

    RunFrames(FRAMES_TO_CLOSE);
    PackagingBox* box = customer->CurrentBox();
    ASSERT_NE(box, nullptr) << "an empty box closes after 0.5 s";
    EXPECT_EQ(box->PackagedCount(), 0);
    ASSERT_GT(FramesUntil([this] { return !Serving(); }, 2.0), 0);
    EXPECT_EQ(Bills(), 0);
    EXPECT_EQ(CashSounds(), 1) << "the till rings all the same";
}

TEST_F(CashierDeskTest, AnUnattendedLineWaitsOnItsSpotsAndMovesUpAfterTheHandOver) {
    CustomerBot* first = Arrive({Line(bread, 1)});
    CustomerBot* second = Arrive({Line(bread, 1)});
    RunFrames(4 * FRAMES_PER_SECOND);
    EXPECT_TRUE(StandsOn(first, 0));
    EXPECT_TRUE(StandsOn(second, 1));
    EXPECT_FALSE(Serving()) << "nobody works the till";
    EXPECT_EQ(desk->QueueLength(), 2);

    StandAtTill();
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 1.0), 0);
    LeaveTill();  // so the others wait where the line puts them
    // The first is out of the line but still stands at the till until its box is handed
    // over, so a newcomer queues behind the second, not on top of it.
    CustomerBot* third = Arrive({Line(bread, 1)});
    EXPECT_EQ(second->TargetMove(), Spot(1));
    EXPECT_EQ(third->TargetMove(), Spot(2));

    ASSERT_GT(FramesUntil([first] { return first->CurrentBox() != nullptr; }, 2.0), 0);
    EXPECT_EQ(second->TargetMove(), Spot(0));
    EXPECT_EQ(third->TargetMove(), Spot(1));
    RunFrames(2 * FRAMES_PER_SECOND);
    EXPECT_TRUE(StandsOn(second, 0));
    EXPECT_TRUE(StandsOn(third, 1));
}

// The player walks off while the box is being packed: the sale in progress completes and is
// paid; the next customer waits for somebody to come back to the till.
TEST_F(CashierDeskTest, LeavingTheTillDuringPackingFinishesThatSaleOnly) {
    StandAtTill();
    CustomerBot* first = Arrive({Line(bread, 2)});
    CustomerBot* second = Arrive({Line(eggs, 1)});
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 5.0), 0);
    RunFrames(10);
    LeaveTill();
    RunFrames(3);
    ASSERT_FALSE(desk->IsPlayerStay());

    ASSERT_GT(FramesUntil([this] { return !Serving(); }, 3.0), 0);
    EXPECT_EQ(Bills(), 6);
    EXPECT_EQ(first->StateName(), "GoHomeState");

    RunFrames(3 * FRAMES_PER_SECOND);
    EXPECT_FALSE(Serving());
    EXPECT_EQ(second->CurrentBox(), nullptr);
    EXPECT_EQ(desk->QueuedAt(0), second);

    StandAtTill();
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 1.0), 0);
    ASSERT_GT(FramesUntil([this] { return !Serving(); }, 3.0), 0);
    EXPECT_EQ(Bills(), 11);
}

TEST_F(CashierDeskTest, ACashierKeepsTheDeskServingWithoutThePlayer) {
    auto* workPlace = content.Find<CashierWorkPlace>("Desk/Cashier Work Place");
    ASSERT_NE(workPlace, nullptr);
    ASSERT_EQ(workPlace->GetCashierDesk(), desk);
    CustomerBot* first = Arrive({Line(bread, 1)});
    CustomerBot* second = Arrive({Line(bread, 1)});
    RunFrames(2 * FRAMES_PER_SECOND);
    EXPECT_FALSE(Serving());

    workPlace->GetCashierDesk()->TurnOnCashier();
    ASSERT_GT(FramesUntil([this] { return Bills() == 6; }, 6.0), 0) << "both are served";
    EXPECT_EQ(first->StateName(), "GoHomeState");
    EXPECT_NE(second->CurrentBox(), nullptr);
}

// More customers than spots (the customer cap normally prevents it): the extra ones crowd
// onto the last spot, keep their order and move up as the line does.
TEST_F(CashierDeskTest, ALineLongerThanItsSpotsCrowdsOntoTheLastSpot) {
    ASSERT_EQ(desk->QueuePositionCount(), 4);
    std::vector<CustomerBot*> line;
    for (int i = 0; i < 6; ++i) {
        line.push_back(Arrive({Line(bread, 1)}));
    }
    RunFrames(1);
    ASSERT_EQ(desk->QueueLength(), 6);
    const int spotBefore[] = {0, 1, 2, 3, 3, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(desk->QueuedAt(i), line[i]);
        EXPECT_EQ(line[i]->TargetMove(), Spot(spotBefore[i])) << "customer " << i;
    }

    StandAtTill();
    ASSERT_GT(FramesUntil([&line] { return line[0]->CurrentBox() != nullptr; }, 8.0), 0);
    const int spotAfter[] = {0, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(desk->QueuedAt(i), line[i + 1]);
        EXPECT_EQ(line[i + 1]->TargetMove(), Spot(spotAfter[i])) << "customer " << i + 1;
    }
}

struct Vanishing {
    const char* name;
    std::function<void(World&, CustomerBot&)> vanish;
};

const Vanishing VANISHINGS[] = {
    {"Recycled", [](World&, CustomerBot& customer) { customer.Recyle(); }},
    {"Destroyed",
     [](World& world, CustomerBot& customer) { world.Destroy(&customer.GetGameObject()); }},
};

void PrintTo(const Vanishing& vanishing, std::ostream* out) {
    *out << vanishing.name;
}

class VanishedCustomer : public CashierDeskTest, public testing::WithParamInterface<Vanishing> {};

TEST_P(VanishedCustomer, LeavesTheLineAndTheNextIsServed) {
    CustomerBot* gone = Arrive({Line(bread, 1)});
    CustomerBot* next = Arrive({Line(eggs, 1)});
    RunFrames(2 * FRAMES_PER_SECOND);
    GetParam().vanish(content.world, *gone);
    RunFrames(2);
    EXPECT_EQ(desk->QueueLength(), 1);
    EXPECT_EQ(next->TargetMove(), Spot(0));

    StandAtTill();
    ASSERT_GT(FramesUntil([this] { return Bills() > 0; }, 6.0), 0);
    EXPECT_EQ(Bills(), 5);
}

// A customer gone before its box lands must not leave the desk packing for good, and what
// it never paid is not paid later.
TEST_P(VanishedCustomer, BeforePayingFreesTheDeskForTheNext) {
    StandAtTill();
    CustomerBot* gone = Arrive({Line(bread, 1)});
    CustomerBot* next = Arrive({Line(eggs, 1)});
    ASSERT_GT(FramesUntil([gone] { return gone->CurrentBox() != nullptr; }, 5.0), 0);
    GetParam().vanish(content.world, *gone);

    ASSERT_GT(FramesUntil([next] { return next->CurrentBox() != nullptr; }, 3.0), 0)
        << "the desk stayed busy with a customer that is gone";
    RunFrames(2 * FRAMES_PER_SECOND);
    EXPECT_EQ(Bills(), 5) << "only the customer still there paid";
    EXPECT_FALSE(Serving());
}

INSTANTIATE_TEST_SUITE_P(WhileQueued, VanishedCustomer, testing::ValuesIn(VANISHINGS),
                         [](const testing::TestParamInfo<Vanishing>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CashierDeskTest, PackingGoodsOfACustomerThatVanishedGoBackToThePool) {
    StandAtTill();
    CustomerBot* gone = Arrive({Line(bread, 2)});
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 5.0), 0);
    gone->Recyle();
    ASSERT_GT(FramesUntil([this] { return !Serving(); }, 3.0), 0);
    EXPECT_EQ(Bills(), 0);
    EXPECT_EQ(CashSounds(), 0);
    const std::vector<PackagingBox*> boxes = content.world.FindObjectsOfType<PackagingBox>(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes.front()->IsAvailable()) << "the box is back in the pool";
    EXPECT_EQ(boxes.front()->PackagedCount(), 0);
}

TEST_F(CashierDeskTest, TheHintPointsAtTheTillForTheFirstWaitingCustomerOnly) {
    ASSERT_NE(hint, nullptr);
    Arrive({Line(bread, 1)});
    RunFrames(2 * FRAMES_PER_SECOND);
    EXPECT_TRUE(hint->IsPointing()) << "a customer waits and nobody is at the till";

    StandAtTill();
    ASSERT_GT(FramesUntil([this] { return Serving(); }, 1.0), 0);
    EXPECT_FALSE(hint->IsPointing()) << "serving has started";
    ASSERT_GT(FramesUntil([this] { return !Serving(); }, 3.0), 0);

    LeaveTill();
    Arrive({Line(bread, 1)});
    RunFrames(3 * FRAMES_PER_SECOND);
    EXPECT_FALSE(hint->IsPointing()) << "the hint is shown once";
}

TEST_F(CashierDeskTest, ABoxIsSpawnedAsAChildOfTheDeskOnTheCounter) {
    PackagingBox* box = desk->SpawnPackagingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Parent(), &desk->GetTransform());
    EXPECT_LT(
        Vector3::Distance(box->GetTransform().Position(), desk->PackagingBoxPosition()->Position()),
        1e-4f);
    EXPECT_EQ(box->SlotCount(), 4);
}

}  // namespace
