/*
 * Checks that a contact which ends by removal, instead of by moving apart, still sends its exits,
 * each side once and at the right moment. Tables of actions switch off, deactivate or destroy a
 * collider or its object, from the test body or from inside a trigger handler while reports are
 * still going out. Each case builds its own World but writes to the fixture's one log, so the log
 * is cleared when a case starts: the previous world's teardown may have added lines. The verdict
 * comes from counting lines or from ExpectBalanced replaying the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TriggerFixture.h"

using namespace engine;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TriggerLifetime : public TriggerFixture {};

// Ways a collider leaves the physics while it is inside something.
struct Leaving {
    const char* name;
    // Receives the leaving object, which must have a collider and a parent, since one of the ways
    // switches off the parent.
    std::function<void(World&, GameObject&)> act;
    bool waitsForFrameEnd;  // a plain Destroy takes effect in the frame's flush
};

std::vector<Leaving> WaysToLeave() {
    return {
        {"collider disabled",
         [](World&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }, false},
        {"object deactivated", [](World&, GameObject& o) { o.SetActive(false); }, false},
        {"parent deactivated",
         [](World&, GameObject& o) { o.GetTransform().Parent()->GetGameObject().SetActive(false); },
         false},
        {"object destroyed", [](World& w, GameObject& o) { w.Destroy(&o); }, true},
        {"collider destroyed",
         [](World& w, GameObject& o) { w.Destroy(o.GetComponent<Collider>()); }, true},
        {"object destroyed at once", [](World& w, GameObject& o) { w.DestroyImmediate(&o); },
         false},
    };
}

TEST_F(TriggerLifetime, LeavingWhileInsideSendsOneExitAtThatMoment) {
    for (const bool leaverIsZone : {true, false}) {
        for (const Leaving& way : WaysToLeave()) {
            SCOPED_TRACE(std::string(way.name) + (leaverIsZone ? " (zone)" : " (walker)"));
            // Declared inside the loop so that contacts and objects of one way of leaving cannot
            // reach the next.
            World caseWorld;
            log.clear();
            // Only the leaver hangs under the holder. Deactivating the holder thus takes away one
            // side and leaves the other in place to hear its exit.
            GameObject* holder = caseWorld.CreateGameObject("Holder");
            GameObject* zone = caseWorld.CreateGameObject(
                "Zone", leaverIsZone ? &holder->GetTransform() : nullptr);
            Box(*zone, {2, 2, 2}, true);
            Record(*zone);
            GameObject* walker = caseWorld.CreateGameObject(
                "Walker", leaverIsZone ? nullptr : &holder->GetTransform());
            walker->AddComponent<Rigidbody>();
            Sphere(*walker, 0.5f, false);
            Record(*walker);
            caseWorld.Frame(STEP);
            // Drops the enter and stay lines of the first step, so the size checks below count
            // exits alone.
            log.clear();

            way.act(caseWorld, leaverIsZone ? *zone : *walker);
            // A plain Destroy must stay silent until the flush. For the other ways no frame runs
            // here, so their exits have to be in the log as soon as the call returns.
            if (way.waitsForFrameEnd) {
                EXPECT_TRUE(log.empty());
                caseWorld.Frame(0.001);  // the flush, before any further step
            }
            EXPECT_EQ(Count("Zone", "exit", "Walker"), 1);
            EXPECT_EQ(Count("Walker", "exit", "Zone"), 1);
            EXPECT_EQ(log.size(), 2u);
            // Further steps would show a contact that was still remembered, as a stay or a second
            // exit.
            for (int i = 0; i < 3; ++i) {
                caseWorld.Frame(STEP);
            }
            EXPECT_EQ(log.size(), 2u) << "nothing more once it has left";
        }
    }
}

TEST_F(TriggerLifetime, ReenablingInsideEntersAgainOnTheNextStep) {
    Zone("Zone", {0, 0, 0});
    GameObject& walker = Walker("Walker", {0, 0, 0});
    Collider& collider = *walker.GetComponent<Collider>();
    Steps(1);
    // The exit goes out here and not at the next step, where the collider no longer takes part.
    collider.SetEnabled(false);
    Steps(1);
    collider.SetEnabled(true);
    // Still the one enter from the first step: switching on sends nothing by itself, since
    // overlaps are looked for in a step.
    EXPECT_EQ(Count("Zone", "enter", "Walker"), 1) << "not before the step";
    Steps(1);
    EXPECT_EQ(Count("Zone", "enter", "Walker"), 2);
    EXPECT_EQ(Count("Zone", "exit", "Walker"), 1);
    // The walker is still in the zone at the end, so open pairs are allowed.
    ExpectBalanced(false);
}

TEST_F(TriggerLifetime, ExitDueInThisDispatchIsSentOnceWhenAHandlerRemovesItsCollider) {
    // A and C leave the zone on the same step. The zone's exit handler for A takes C away,
    // whose exit is waiting in the same dispatch: it goes out at once, and not again later.
    const std::pair<const char*, std::function<void(World&, GameObject&)>> removals[] = {
        {"deactivated", [](World&, GameObject& o) { o.SetActive(false); }},
        {"destroyed at once", [](World& w, GameObject& o) { w.DestroyImmediate(&o); }},
    };
    for (const auto& [name, remove] : removals) {
        SCOPED_TRACE(name);
        World caseWorld;
        log.clear();
        GameObject* zone = caseWorld.CreateGameObject("Zone");
        Box(*zone, {2, 2, 2}, true);
        TriggerRecorder& recorder = Record(*zone);
        GameObject* walkers[2] = {};
        // Both walkers stand at the origin and overlap each other too, but two solid colliders
        // send no reports.
        for (int i = 0; i < 2; ++i) {
            walkers[i] = caseWorld.CreateGameObject(i == 0 ? "A" : "C");
            walkers[i]->AddComponent<Rigidbody>();
            Sphere(*walkers[i], 0.5f, false);
            Record(*walkers[i]);
        }
        caseWorld.Frame(STEP);
        walkers[0]->GetTransform().SetPosition({20, 0, 0});
        walkers[1]->GetTransform().SetPosition({-20, 0, 0});
        GameObject* c = walkers[1];
        // The case depends on the zone hearing A's exit before C's; the other way round, C's exit
        // would already be out and nothing would be left waiting.
        recorder.onExit = [&](Collider& other) {
            if (other.GetGameObject().Name() == "A") {
                remove(caseWorld, *c);
            }
        };
        caseWorld.Frame(STEP);
        // The second step gives a repeated exit for C the chance to show up.
        caseWorld.Frame(STEP);
        EXPECT_EQ(Count("Zone", "exit", "C"), 1);
        EXPECT_EQ(Count("C", "exit", "Zone"), 1);
        EXPECT_EQ(Count("Zone", "exit", "A"), 1);
        ExpectBalanced(true);
    }
}

// What a handler does to the world while the physics is still telling others: `self` is
// the handler's own collider, `other` the one it was told about.
struct HandlerAction {
    const char* name;
    // Takes the colliders, not the objects, so an action can switch off just the collider or go on
    // to the object that holds it.
    std::function<void(World&, Collider& self, Collider& other)> act;
};

TEST_F(TriggerLifetime, HandlerEndingContactsMidDispatchKeepsEveryBehaviourBalanced) {
    const HandlerAction actions[] = {
        {"destroys the other",
         [](World& w, Collider&, Collider& o) { w.Destroy(&o.GetGameObject()); }},
        {"deactivates the other",
         [](World&, Collider&, Collider& o) { o.GetGameObject().SetActive(false); }},
        {"destroys the other at once",
         [](World& w, Collider&, Collider& o) { w.DestroyImmediate(&o.GetGameObject()); }},
        {"disables its own collider", [](World&, Collider& s, Collider&) { s.SetEnabled(false); }},
        {"destroys itself at once",
         [](World& w, Collider& s, Collider&) { w.DestroyImmediate(&s.GetGameObject()); }},
        {"switches the other off and on",
         [](World&, Collider&, Collider& o) {
             o.SetEnabled(false);
             o.SetEnabled(true);
         }},
    };
    // The zone and B each carry two recorders; the first one of the acting side acts, so the
    // second one of that side has not heard the report yet when the contact ends.
    for (const bool zoneActs : {true, false}) {
        for (const bool onEnter : {true, false}) {
            for (const HandlerAction& action : actions) {
                SCOPED_TRACE(std::string(action.name) + (onEnter ? " on enter" : " on stay") +
                             (zoneActs ? ", by the zone" : ", by B"));
                World caseWorld;
                log.clear();
                GameObject* zone = caseWorld.CreateGameObject("Zone");
                Collider& zoneCollider = Box(*zone, {2, 2, 2}, true);
                TriggerRecorder& zoneRecorder = Record(*zone);
                // The suffix makes the log name this recorder "Zone/2". ExpectBalanced tells sides
                // apart by name, so under one name the two recorders' enters would look like a
                // second enter without an exit.
                Record(*zone).suffix = "/2";
                Collider* bCollider = nullptr;
                TriggerRecorder* bRecorder = nullptr;
                // B stands between two others, so that when the action runs A has had its reports
                // and C may still be waiting for its own.
                for (const char* name : {"A", "B", "C"}) {
                    GameObject* walker = caseWorld.CreateGameObject(name);
                    walker->AddComponent<Rigidbody>();
                    Collider& collider = Sphere(*walker, 0.5f, false);
                    TriggerRecorder& recorder = Record(*walker);
                    if (std::string(name) == "B") {
                        Record(*walker).suffix = "/2";
                        bCollider = &collider;
                        bRecorder = &recorder;
                    }
                }
                // Limits the action to one run; a collider switched off and on enters again, and
                // would otherwise set it off each time.
                bool done = false;
                TriggerRecorder& actor = zoneActs ? zoneRecorder : *bRecorder;
                Collider& self = zoneActs ? zoneCollider : *bCollider;
                const std::string partner = zoneActs ? "B" : "Zone";
                auto once = [&](Collider& other) {
                    if (!done && other.GetGameObject().Name() == partner) {
                        done = true;
                        action.act(caseWorld, self, other);
                    }
                };
                (onEnter ? actor.onEnter : actor.onStay) = once;
                // One step for the action, then two more in which plain destroys have been flushed
                // and a collider switched back on can enter again.
                for (int i = 0; i < 3; ++i) {
                    caseWorld.Frame(STEP);
                }
                // Without this, a handler that was never called would pass as balanced.
                EXPECT_TRUE(done);
                ExpectBalanced(false);
                // When the zone destroys itself on B's enter, the first step is its last. A can
                // then have a stay only if A's enter and stay both go out before B's enter.
                EXPECT_GT(Count("A", "stay", "Zone"), 0) << "A comes first, before any action";
                // Ends the contacts still open, such as A and C with a zone that survived, so the
                // last check can demand an exit for each enter.
                for (GameObject* object : caseWorld.AllObjects()) {
                    object->SetActive(false);
                }
                ExpectBalanced(true);
            }
        }
    }
}

}  // namespace
