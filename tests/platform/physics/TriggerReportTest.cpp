/*
 * Checks which pairs of colliders send trigger reports, in what order and on which step. Zones and
 * walkers are put into a World, whole physics steps are run, and the shared log filled by the
 * recorders is compared with what was expected. From the basic rules (one side a trigger, a moving
 * body involved, not two parts of one body) the tests go on to long frames, stopped time, fast
 * bodies, child colliders, throwing handlers, the grid's cell size and still colliders that
 * change. Tables run each case in its own World, with the log cleared first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TriggerFixture.h"
#include "platform/core/Debug.h"

using namespace engine;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TriggerReports : public TriggerFixture {};

// How one side of a pair is made: its collider's trigger flag and where a body is.
enum class Holder { None, Own, OwnDynamic, Parent, SharedParent };
// Own puts a kinematic body on the collider's object and OwnDynamic one that is not kinematic.
// Parent puts the body on a separate object above, one for each side, while SharedParent hangs the
// side under a body common to both.
struct Side {
    bool trigger;
    Holder body;
};

TEST_F(TriggerReports, MatrixSaysWhichPairsReport) {
    struct Case {
        const char* name;
        Side a;
        Side b;
        bool reports;
    };
    const Case cases[] = {
        {"trigger vs kinematic body", {true, Holder::None}, {false, Holder::Own}, true},
        {"trigger vs dynamic body", {true, Holder::None}, {false, Holder::OwnDynamic}, true},
        {"trigger on a body vs still collider", {true, Holder::Own}, {false, Holder::None}, true},
        {"trigger vs trigger on a body", {true, Holder::None}, {true, Holder::Own}, true},
        {"trigger vs collider below a body", {true, Holder::None}, {false, Holder::Parent}, true},
        {"trigger vs trigger, no body", {true, Holder::None}, {true, Holder::None}, false},
        {"still trigger vs still collider", {true, Holder::None}, {false, Holder::None}, false},
        {"still colliders", {false, Holder::None}, {false, Holder::None}, false},
        {"two bodies, no trigger", {false, Holder::Own}, {false, Holder::Own}, false},
        {"two parts of one body",
         {true, Holder::SharedParent},
         {false, Holder::SharedParent},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld;
        log.clear();
        // Made in each case, used or not: it has no collider, so it cannot add a report.
        GameObject* shared = caseWorld.CreateGameObject("Shared");
        shared->AddComponent<Rigidbody>();
        auto make = [&](const char* name, Side side, Vector3 position) {
            GameObject* holder = nullptr;
            if (side.body == Holder::Parent) {
                holder = caseWorld.CreateGameObject(std::string(name) + "Body");
                holder->AddComponent<Rigidbody>();
            }
            Transform* parent = side.body == Holder::SharedParent ? &shared->GetTransform()
                                : holder                          ? &holder->GetTransform()
                                                                  : nullptr;
            GameObject* object = caseWorld.CreateGameObject(name, parent);
            object->GetTransform().SetPosition(position);
            if (side.body == Holder::Own || side.body == Holder::OwnDynamic) {
                // Own passes true and OwnDynamic false, so the flag is set explicitly in both
                // cases.
                object->AddComponent<Rigidbody>()->SetIsKinematic(side.body == Holder::Own);
            }
            Box(*object, {1, 1, 1}, side.trigger);
            Record(*object);
        };
        // Boxes 1 m wide and 0.8 apart overlap from 0.3 to 0.5, so in the silent cases it is the
        // rule that keeps them quiet, not distance.
        make("A", c.a, {0, 0, 0});
        make("B", c.b, {0.8f, 0, 0});
        for (int i = 0; i < 2; ++i) {
            caseWorld.Frame(STEP);
        }
        const int expected = c.reports ? 1 : 0;
        EXPECT_EQ(Count("A", "enter", "B"), expected);
        EXPECT_EQ(Count("B", "enter", "A"), expected);
        EXPECT_EQ(Count("A", "stay", "B"), 2 * expected);
        EXPECT_EQ(Count("B", "stay", "A"), 2 * expected);
        // Over two steps each side gets one enter and two stays, 6 lines for both. The total also
        // rules out an exit or any other line.
        EXPECT_EQ(log.size(), c.reports ? 6u : 0u);
    }
}

TEST_F(TriggerReports, EnterAndStayOnTheFirstStepThenStayEveryStepThenExitTheStepAfter) {
    Zone("Zone", {0, 0, 0});
    GameObject& walker = Walker("Walker", {0, 0, 0});
    Steps(1);
    // On each step of contact both sides hear the enter before either hears the stay, with the
    // trigger's side first here.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Zone enter Walker", "Walker enter Zone",
                                                 "Zone stay Walker", "Walker stay Zone"}));
    log.clear();
    world.Frame(3 * STEP);  // a long frame runs several steps, each with its stay
    EXPECT_EQ(Count("Zone", "stay", "Walker"), 3);
    EXPECT_EQ(Count("Walker", "stay", "Zone"), 3);
    // Three steps times two sides, with no new enter between them.
    EXPECT_EQ(log.size(), 6u);

    log.clear();
    walker.GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    // The step that finds them apart sends the exit and no last stay.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Zone exit Walker", "Walker exit Zone"}));
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerReports, NothingIsReportedWhileTimeStandsStill) {
    Zone("Zone", {0, 0, 0});
    GameObject& walker = Walker("Walker", {0, 0, 0});
    Steps(1);
    log.clear();
    // With no time passing no physics step runs, so the walker can go out and come back without
    // being seen.
    world.SetTimeScale(0);
    walker.GetTransform().SetPosition({10, 0, 0});
    Steps(10);
    walker.GetTransform().SetPosition({0, 0, 0});
    Steps(10);
    EXPECT_TRUE(log.empty());
    world.SetTimeScale(1);
    Steps(1);
    EXPECT_EQ(Count("Zone", "stay", "Walker"), 1);
    // One stay for each side.
    EXPECT_EQ(log.size(), 2u);  // the walker is back where it was: no exit, no new enter
}

// Moves its object in a straight line every physics step, as an agent or a car does.
class Mover : public Behaviour {
public:
    Vector3 velocity;
    void FixedUpdate() override {
        Transform& t = GetTransform();
        // Sets the transform directly, so physics learns of the movement only from where the
        // object was and now is. At 20 m/s and 0.02 s a step is 0.4 m.
        t.SetPosition(t.Position() +
                      velocity * static_cast<float>(GetWorld().Clock().fixedDeltaTime));
    }
};

TEST_F(TriggerReports, BodyCrossingAThinZoneEntersOnceAndExitsOnceAtAnySpeed) {
    struct Case {
        float speed;  // m/s; the zone is 0.2 m thick and the ball 0.2 m across
        int stays;    // steps with an overlap
    };
    // At 2 m/s the ball overlaps the zone for 0.4 m (10 steps); from 20 m/s on it crosses
    // in less than a step and only the sweep along its path sees it.
    const Case cases[] = {{2, 10}, {20, 1}, {60, 1}, {140, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        World caseWorld;
        log.clear();
        GameObject* zone = caseWorld.CreateGameObject("Zone");
        Box(*zone, {0.2f, 2, 2}, true);
        Record(*zone);
        GameObject* ball = caseWorld.CreateGameObject("Ball");
        // The offset of 0.05 keeps the ball from stopping right on the boundary. At 2 m/s it moves
        // 0.04 a step, and the stops from -0.17 to 0.19 are the 10 that overlap.
        ball->GetTransform().SetPosition({-3.05f, 0, 0});
        ball->AddComponent<Rigidbody>();
        Sphere(*ball, 0.1f, false);
        ball->AddComponent<Mover>()->velocity = {c.speed, 0, 0};
        while (ball->GetTransform().Position().x < 4) {
            caseWorld.Frame(STEP);
        }
        // One more step, so that an exit due after the last movement is still in the log.
        caseWorld.Frame(STEP);
        EXPECT_EQ(Count("Zone", "enter", "Ball"), 1);
        EXPECT_EQ(Count("Zone", "exit", "Ball"), 1);
        EXPECT_EQ(Count("Zone", "stay", "Ball"), c.stays);
        ExpectBalanced(true);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().kind, "exit");
    }
}

TEST_F(TriggerReports, BodyPlacedFarAwayIsNotSweptAcrossWhatLiesBetween) {
    Zone("Zone", {0, 0, 0}, {0.2f, 2, 2});
    GameObject& walker = Walker("Walker", {-5, 0, 0}, 0.1f);
    Steps(1);
    // 10 m in one step, straight through the zone. The 2.8 m step of the fastest ball above is
    // swept, so the limit has to lie between the two.
    walker.GetTransform().SetPosition({5, 0, 0});  // a teleport, longer than any real step
    Steps(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerReports, EveryBehaviourOfBothObjectsHearsItDisabledOnesToo) {
    GameObject& zone = Zone("Zone", {0, 0, 0});
    // A second recorder under the same name, so both write "Zone enter Walker" and the count of 2
    // shows the disabled one was called as well.
    Record(zone).SetEnabled(false);
    Walker("Walker", {0, 0, 0});
    Steps(1);
    EXPECT_EQ(Count("Zone", "enter", "Walker"), 2);
    EXPECT_EQ(Count("Walker", "enter", "Zone"), 1);
}

TEST_F(TriggerReports, ChildColliderReportsToItsOwnObjectNotToTheBodyAbove) {
    // The player's own ball is 1.1 m from the thief's, more than the radii's sum of 1, so only the
    // net touches him. Net and player overlap too, but belong to one body.
    GameObject& player = Walker("Player", {0.6f, 0, 0});
    GameObject& net = Object("Net", {0, 0, 0}, &player.GetTransform());
    Sphere(net, 0.5f, true);
    Record(net);
    Walker("Thief", {-0.5f, 0, 0});
    Steps(1);
    // Both sides have a body, so the pair could be found from either one; it must still be a
    // single contact.
    EXPECT_EQ(PhysicsWorld::Of(world).ContactCount(), 1u) << "a pair of bodies counted once";
    // "Player" appears in no line, although it has a recorder and its body is what moves the net.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Net enter Thief", "Thief enter Net",
                                                 "Net stay Thief", "Thief stay Net"}));
}

TEST_F(TriggerReports, FaultyHandlerIsLoggedAndTheOthersStillHearIt) {
    std::vector<std::string> errors;
    // The sink is shared by the whole program, hence the previous one is kept to be put back.
    const Debug::Sink previous = Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    GameObject& zone = Zone("Zone", {0, 0, 0});
    // The recorder writes its line before it runs the action, so the throw does not take the
    // zone's enter out of the log.
    zone.GetComponent<TriggerRecorder>()->onEnter = [](Collider&) {
        throw std::runtime_error("zone broke");
    };
    Walker("Walker", {0, 0, 0});
    Steps(1);
    // Put back before the first ASSERT, which can leave the test early; the sink would then go on
    // pointing at the destroyed `errors`.
    Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnTriggerEnter"), std::string::npos);
    EXPECT_NE(errors[0].find("zone broke"), std::string::npos);
    // The zone that threw still gets its stay in the same step, and the walker its enter.
    EXPECT_EQ(Count("Zone", "stay", "Walker"), 1);
    EXPECT_EQ(Count("Walker", "enter", "Zone"), 1);
}

TEST_F(TriggerReports, WideZonesAndZonesAcrossCellEdgesReport) {
    struct Case {
        const char* name;
        Vector3 zoneAt;
        Vector3 zoneSize;
        Vector3 walkerAt;
    };
    // In the first case the walker is near the zone's corner, far from its centre. In the second
    // the nearest corner of the zone is (-41.5, -17.5), 0.14 from the walker's centre. In the
    // third the zone begins at x = 1 and the ball ends at 1.01.
    const Case cases[] = {
        {"a zone far wider than a cell", {0, 0, 0}, {200, 1, 200}, {95, 0, -95}},
        {"on negative coordinates", {-41, 0, -17}, {1, 1, 1}, {-41.6f, 0, -17.6f}},
        {"touching across a cell edge", {1.5f, 0, 0}, {1, 1, 1}, {0.51f, 0, 0}},
    };
    // The cell size may change how pairs are found but not which ones, so each layout runs with
    // cells smaller than, about as large as and much larger than the colliders.
    for (float cellSize : {0.5f, 2.0f, 7.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", cells of " + std::to_string(cellSize));
            World caseWorld;
            // Set before any collider exists, so the whole case runs on one cell size.
            PhysicsWorld::Of(caseWorld).SetCellSize(cellSize);
            log.clear();
            GameObject* zone = caseWorld.CreateGameObject("Zone");
            zone->GetTransform().SetPosition(c.zoneAt);
            Box(*zone, c.zoneSize, true);
            Record(*zone);
            GameObject* walker = caseWorld.CreateGameObject("Walker");
            walker->GetTransform().SetPosition(c.walkerAt);
            walker->AddComponent<Rigidbody>();
            Sphere(*walker, 0.5f, false);
            caseWorld.Frame(STEP);
            EXPECT_EQ(Count("Zone", "enter", "Walker"), 1);
        }
    }
}

// Still colliders keep their shape from step to step; every way a still one can come to touch
// a body must still be seen at the next step.
TEST_F(TriggerReports, AStillZoneThatIsMovedResizedOrJoinsABodyIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject& stand, GameObject& zone, BoxCollider& box)> change;
    };
    const Case cases[] = {
        {"its stand moves",
         [](GameObject& stand, GameObject&, BoxCollider&) {
             // The zone's own local values do not change here, only those of the object above it.
             stand.GetTransform().SetPosition({0, 0, 0});
         }},
        {"it moves",
         [](GameObject&, GameObject& zone, BoxCollider&) {
             // Local -6 under a stand at 6 comes to the world's origin, where the walker is.
             zone.GetTransform().SetLocalPosition({-6, 0, 0});
         }},
        {"it grows",
         [](GameObject&, GameObject&, BoxCollider& box) {
             // Half of 14 reaches from the zone's centre at 6 back to -1, past the walker.
             box.SetSize({14, 2, 2});
         }},
        {"its centre shifts",
         [](GameObject&, GameObject&, BoxCollider& box) {
             box.SetCenter({-6, 0, 0});
         }},
        {"it goes to another stand", [](GameObject&, GameObject& zone, BoxCollider&) {
             // With false the zone keeps its local position, which is zero, and so lands on the
             // walker when the stand's offset is gone.
             zone.GetTransform().SetParent(nullptr, false);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld;
        log.clear();
        GameObject* stand = caseWorld.CreateGameObject("Stand");
        stand->GetTransform().SetPosition({6, 0, 0});
        GameObject* zone = caseWorld.CreateGameObject("Zone", &stand->GetTransform());
        BoxCollider& box = Box(*zone, {2, 2, 2}, true);
        Record(*zone);
        GameObject* walker = caseWorld.CreateGameObject("Walker");
        walker->AddComponent<Rigidbody>();
        Sphere(*walker, 0.5f, false);
        // Two quiet steps, so the zone already counts as still, with its shape kept, when the
        // change comes.
        caseWorld.Frame(STEP);
        caseWorld.Frame(STEP);
        // The zone starts out covering x from 5 to 7, out of reach; an enter this early would make
        // the check after the change meaningless.
        ASSERT_EQ(Count("Zone", "enter", "Walker"), 0);
        c.change(*stand, *zone, box);
        caseWorld.Frame(STEP);
        EXPECT_EQ(Count("Zone", "enter", "Walker"), 1);
    }

    // A solid crate beside a trigger says nothing until a body is put on its stand.
    log.clear();
    Zone("Zone", {0, 0, 0});
    // This part uses the fixture's own world. Crate and zone overlap from the start, but neither
    // has a body, so the pair is silent.
    GameObject& cart = Object("Cart", {0, 0, 0});
    GameObject& crate = Object("Crate", {0, 0, 0}, &cart.GetTransform());
    Box(crate, {1, 1, 1}, false);
    Steps(2);
    ASSERT_EQ(Count("Zone", "enter", "Crate"), 0);
    // The crate itself is left alone: the body appears on the object above it, and that must be
    // enough for the pair to report on the next step.
    cart.AddComponent<Rigidbody>();
    Steps(1);
    EXPECT_EQ(Count("Zone", "enter", "Crate"), 1);
}

}  // namespace
