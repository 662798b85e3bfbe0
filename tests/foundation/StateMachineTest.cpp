/*
 * Checks the order of Enter and Exit calls and the life of state objects in StateMachine. The
 * states write their calls into the log of the Bot that owns them, so one list shows the order
 * across several states. A change exits the current state, makes the new one current and enters
 * it; a state object is made at its first use and reused afterwards. The Bot also points back to
 * its machine, which lets a state ask for a change from inside its own Enter.
 */
#include "foundation/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NimloExtension::Common::BaseState;
using NimloExtension::Common::StateMachine;

// A named namespace, so that the printed state names are predictable.
namespace state_machine_test {

struct Bot {
    std::vector<std::string> log;
    StateMachine<Bot>* machine = nullptr;
};

// Logs its Enter and Exit calls into its owner's log, and whether the owner was known.
class LoggedState : public BaseState<Bot> {
public:
    // Lives in the object and not in the log, so a count of 2 proves that a second visit met the
    // same object.
    int visits = 0;
    // Opens the inherited owner to the tests, which compare it with the Bot given to the machine.
    Bot* Owner() const { return owner; }

    void Enter() override {
        BaseState::Enter();
        ++visits;
        owner->log.push_back(Name() + ".Enter");
    }
    void Exit() override {
        BaseState::Exit();
        owner->log.push_back(Name() + ".Exit");
    }
    virtual std::string Name() const = 0;
};

class IdleState : public LoggedState {
public:
    std::string Name() const override { return "Idle"; }
};

class WalkState : public LoggedState {
public:
    // Counts constructions over the whole process, so the fixture has to reset it before each
    // test.
    static inline int made = 0;
    WalkState() { ++made; }
    std::string Name() const override { return "Walk"; }
};

// A state that finds nothing to do and moves on at once.
class SkipState : public LoggedState {
public:
    std::string Name() const override { return "Skip"; }
    void Enter() override {
        LoggedState::Enter();
        // This state is already current here, so its Exit runs while its Enter is still on the
        // call stack. The line logged afterwards shows when control comes back.
        owner->machine->ChangeState<WalkState>();
        owner->log.push_back("Skip.Enter returns");
    }
};

namespace {

struct StateMachineFixture : testing::Test {
    Bot bot;
    StateMachine<Bot> machine{&bot};

    void SetUp() override {
        // SkipState reaches the machine through this pointer, so it must be set before any change
        // to that state.
        bot.machine = &machine;
        WalkState::made = 0;
    }
    // Gives null when the current state is not a LoggedState, as with the placeholders a new
    // machine starts with.
    LoggedState* Current() const { return dynamic_cast<LoggedState*>(machine.CurrentState()); }
    LoggedState* Previous() const { return dynamic_cast<LoggedState*>(machine.PrevState()); }
};

TEST_F(StateMachineFixture, AStateIsMadeOnceWithItsOwnerAndKeepsItsFieldsBetweenVisits) {
    machine.ChangeState<WalkState>();
    LoggedState* walk = Current();
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->Owner(), &bot);
    EXPECT_EQ(machine.CurrentStateName(), "state_machine_test::WalkState");

    machine.ChangeState<IdleState>();
    EXPECT_EQ(Previous(), walk);
    machine.ChangeState<WalkState>();
    EXPECT_EQ(Current(), walk);
    // Two visits to Walk with one to Idle between them, but one construction.
    EXPECT_EQ(WalkState::made, 1);
    EXPECT_EQ(walk->visits, 2);
    EXPECT_EQ(bot.log, (std::vector<std::string>{"Walk.Enter", "Walk.Exit", "Idle.Enter",
                                                 "Idle.Exit", "Walk.Enter"}));
}

TEST_F(StateMachineFixture, ChangingToTheCurrentStateExitsAndEntersTheSameObject) {
    machine.ChangeState<WalkState>();
    LoggedState* walk = Current();
    bot.log.clear();
    machine.ChangeState<WalkState>();
    // Asking for the current state is not ignored: it runs a full exit and enter, and the same
    // object ends up as both current and previous.
    EXPECT_EQ(bot.log, (std::vector<std::string>{"Walk.Exit", "Walk.Enter"}));
    EXPECT_EQ(Current(), walk);
    EXPECT_EQ(Previous(), walk);
}

TEST_F(StateMachineFixture, AChangeAskedForInsideEnterRunsToItsEndBeforeTheOuterReturns) {
    machine.ChangeState<SkipState>();
    // The inner change completes, Walk.Enter included, before Skip.Enter goes on. The outer change
    // must not touch the current state after Enter returns, or Walk would be lost.
    EXPECT_EQ(bot.log, (std::vector<std::string>{"Skip.Enter", "Skip.Exit", "Walk.Enter",
                                                 "Skip.Enter returns"}));
    EXPECT_EQ(Current()->Name(), "Walk");
    EXPECT_EQ(Previous()->Name(), "Skip");
    EXPECT_EQ(machine.CurrentStateName(), "state_machine_test::WalkState");
}

TEST_F(StateMachineFixture, BackToPrevStateReentersThePreviousAndLeavesItAsPrevious) {
    // Right after construction it swaps the two placeholders, whose calls do nothing.
    BaseState<Bot>* placeholder = machine.CurrentState();
    machine.BackToPrevState();
    EXPECT_NE(machine.CurrentState(), placeholder);
    // Going back makes the previous state current without recording the one it left, so both now
    // give the same object.
    EXPECT_EQ(machine.CurrentState(), machine.PrevState());
    EXPECT_TRUE(bot.log.empty());
    EXPECT_EQ(machine.CurrentStateName(), "");

    machine.ChangeState<IdleState>();
    machine.ChangeState<WalkState>();
    bot.log.clear();
    machine.BackToPrevState();
    EXPECT_EQ(bot.log, (std::vector<std::string>{"Walk.Exit", "Idle.Enter"}));
    EXPECT_EQ(Current()->Name(), "Idle");
    EXPECT_EQ(Previous()->Name(), "Idle");
    // Only the state goes back, not the name: after Walk and a return to Idle, the name is still
    // that of the last ChangeState.
    EXPECT_EQ(machine.CurrentStateName(), "state_machine_test::WalkState");
}

TEST(StateMachine, MachinesOfOneOwnerTypeNeverShareStateObjects) {
    Bot first;
    Bot second;
    StateMachine<Bot> firstMachine(&first);
    StateMachine<Bot> secondMachine(&second);
    firstMachine.ChangeState<IdleState>();
    secondMachine.ChangeState<IdleState>();
    // If state objects were shared by type, the second machine would reuse an Idle whose owner is
    // `first`, and its Enter would land in the wrong log.
    ASSERT_NE(firstMachine.CurrentState(), secondMachine.CurrentState());
    EXPECT_EQ(dynamic_cast<LoggedState*>(secondMachine.CurrentState())->Owner(), &second);
    EXPECT_EQ(first.log, std::vector<std::string>{"Idle.Enter"});
    EXPECT_EQ(second.log, std::vector<std::string>{"Idle.Enter"});
}

}  // namespace
}  // namespace state_machine_test
