/*
 * Checks how the player passes its trigger contacts on to handler components on the other object.
 * Zones are trigger boxes carrying counting handlers; the tests place them on the player, run
 * frames and compare the counts. A report goes to the first component that implements its
 * interface, and a stay is reported once per physics step, which the probe on the same object
 * counts independently.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/physics/BoxCollider.h"
#include "player/IPlayerEnterTrigger.h"
#include "player/IPlayerExitTrigger.h"
#include "player/IPlayerStayTrigger.h"

namespace player_test {
namespace {

// Counts the physics steps of its zone: a stay handler runs once per step, no more.
class StepProbe : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Implements no stay or exit interface, so those reports must pass it by and reach the next
// component that does.
class EnterOnly : public engine::Behaviour, public IPlayerEnterTrigger {
public:
    int enters = 0;
    void OnPlayerEnter(Player&) override { ++enters; }
};

class StayAndExit : public engine::Behaviour, public IPlayerStayTrigger, public IPlayerExitTrigger {
public:
    int stays = 0;
    int exits = 0;
    void OnPlayerStay(Player&) override { ++stays; }
    void OnPlayerExit(Player&) override { ++exits; }
};

class PlayerContactTest : public PlayerFixture {
protected:
    // A trigger box around `position` whose components, in order: a step probe, an enter-only
    // handler, then two stay handlers of which only the first may hear anything.
    struct Zone {
        StepProbe* probe;
        EnterOnly* enter;
        StayAndExit* first;
        StayAndExit* second;
    };
    Zone AddZone(engine::Vector3 position) {
        engine::GameObject* object = world.CreateGameObject("Zone");
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2.0f, 2.0f, 2.0f});
        // Braced initialisers are evaluated left to right, so the components are added in the
        // order of the fields. The tests rely on that order to know which handler is first.
        Zone zone{object->AddComponent<StepProbe>(), object->AddComponent<EnterOnly>(),
                  object->AddComponent<StayAndExit>(), object->AddComponent<StayAndExit>()};
        return zone;
    }
};

TEST_F(PlayerContactTest, EachReportReachesOnlyTheFirstImplementingComponent) {
    Build(0);
    Zone zone = AddZone(PlayerPosition());
    RunFrames(6);
    EXPECT_EQ(zone.enter->enters, 1);
    EXPECT_GT(zone.first->stays, 0);
    EXPECT_EQ(zone.second->stays, 0);

    // Moves the whole zone about 14 units from the player, far beyond its half-size of 1, so the
    // contact ends. The enter count must still be 1 afterwards.
    zone.enter->GetGameObject().GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
    RunFrames(3);
    EXPECT_EQ(zone.first->exits, 1);
    EXPECT_EQ(zone.second->exits, 0);
    EXPECT_EQ(zone.enter->enters, 1);
}

TEST_F(PlayerContactTest, OverlappingZonesEachHearOneStayPerPhysicsStep) {
    Build(0);
    // Each box reaches 1 unit from its centre and is shifted by only 0.5, so the player's centre
    // lies inside both at once.
    Zone left = AddZone(PlayerPosition() + engine::Vector3(-0.5f, 0.0f, 0.0f));
    Zone right = AddZone(PlayerPosition() + engine::Vector3(0.5f, 0.0f, 0.0f));
    RunFrames(20);
    // Guards the equalities below, which would also hold if no physics step had run and both sides
    // were 0.
    ASSERT_GT(left.probe->steps, 10);
    EXPECT_EQ(left.first->stays, left.probe->steps);
    EXPECT_EQ(right.first->stays, right.probe->steps);
}

TEST_F(PlayerContactTest, ContactsAreIgnoredWhileDisabled) {
    Build(0);
    player->GoToNextMap();
    Zone zone = AddZone(PlayerPosition());
    // The contact is handed over directly and no frame runs after the zone is made, so this call
    // is the only one that could raise the count.
    player->OnTriggerStay(*zone.enter->GetGameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(zone.first->stays, 0);
}

}  // namespace
}  // namespace player_test
