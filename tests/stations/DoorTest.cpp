#include "bots/StaffFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bots/CustomerBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "stations/Door.h"

using namespace engine;

namespace {

struct DoorKind {
    const char* prefab;
    // How far the left leaf is from its closed pose: degrees turned, or units slid.
    float (*leftOpening)(const Transform& leaf);
    float openPose;
};

float Turned(const Transform& leaf) {
    return std::abs(Mathf::DeltaAngle(0.0f, leaf.EulerAngles().y));
}
float Slid(const Transform& leaf) {
    return -leaf.LocalPosition().x;
}

void PrintTo(const DoorKind& kind, std::ostream* out) {
    *out << kind.prefab;
}

// A door placed on the open floor between the desks and the shelves, with the player out of
// its way at the back; customers walk through it as they walk anywhere, on the mesh.
class DoorInTheMart : public staff_test::StaffMart, public testing::WithParamInterface<DoorKind> {
protected:
    void SetUp() override {
        StaffMart::SetUp();
        mart.The<Player>().GetTransform().SetPosition(Vector3(-8, 0, 8));
        door = Place<Door>(GetParam().prefab, Vector3(0, 0, -2));
        ASSERT_NE(door, nullptr);
    }
    Transform* Spot(const char* name, Vector3 at) {
        GameObject* spot = mart.World().CreateGameObject(name);
        spot->GetTransform().SetPosition(at);
        return &spot->GetTransform();
    }
    CustomerBot* Customer(Vector3 at) {
        return Place<CustomerBot>("prefabs/characters/CustomerA", at);
    }
    float LeftOpening() const { return GetParam().leftOpening(*door->LeftDoor()); }

    Door* door = nullptr;
};

TEST_P(DoorInTheMart, StaysOpenWhileAnyoneIsInsideAndClosesBehindTheLast) {
    StepFor(0.5);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_NEAR(LeftOpening(), 0.0f, 1e-3f);

    CustomerBot* first = Customer(Vector3(-1, 0, -8));
    CustomerBot* second = Customer(Vector3(1, 0, -8));
    first->SetDestination(Spot("Inside A", Vector3(-1, 0, -2)));
    second->SetDestination(Spot("Inside B", Vector3(1, 0, -2)));
    ASSERT_TRUE(StepUntil([&] { return door->NumInside() == 2; }, 10)) << door->NumInside();
    StepFor(1);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(LeftOpening(), GetParam().openPose, 1e-2f);

    first->SetDestination(Spot("Outside A", Vector3(-1, 0, -8)));
    ASSERT_TRUE(StepUntil([&] { return door->NumInside() == 1; }, 10));
    StepFor(1);
    EXPECT_TRUE(door->IsOpen()) << "the second customer is still in the doorway";
    EXPECT_NEAR(LeftOpening(), GetParam().openPose, 1e-2f);

    second->SetDestination(Spot("Outside B", Vector3(1, 0, -8)));
    ASSERT_TRUE(StepUntil([&] { return door->NumInside() == 0; }, 10));
    StepFor(1);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_NEAR(LeftOpening(), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(SwingingAndSliding, DoorInTheMart,
                         testing::Values(DoorKind{"prefabs/stations/SwingDoor", Turned, 90.0f},
                                         DoorKind{"prefabs/stations/SlidingDoor", Slid, 2.6f}));

// More leaves than entries (a count driven below zero): the next entry opens the door and
// counts on from there.
TEST_P(DoorInTheMart, AnEntryAfterStrayLeavesOpensTheDoorAndCountsOnFromThere) {
    Collider& stray = *door->GetComponent<Collider>();
    door->OnTriggerExit(stray);
    door->OnTriggerExit(stray);
    EXPECT_EQ(door->NumInside(), -2);
    EXPECT_FALSE(door->IsOpen());
    door->OnTriggerEnter(stray);
    EXPECT_EQ(door->NumInside(), -1);
    EXPECT_TRUE(door->IsOpen());
    StepFor(1);
    EXPECT_NEAR(LeftOpening(), GetParam().openPose, 1e-2f);
}

}  // namespace
