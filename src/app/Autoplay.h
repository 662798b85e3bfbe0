#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "app/AutoplayGoal.h"
#include "app/AutoplayPolicy.h"
#include "app/AutoplayTally.h"
#include "app/IncomeCollector.h"
#include "app/LaunchOptions.h"
#include "app/PhoneAnswerer.h"
#include "app/PlayerWalker.h"
#include "app/SoakInvariants.h"
#include "app/StickDriver.h"
#include "app/UpgradeShopper.h"

namespace engine {
class TestAdNetwork;
class World;
}  // namespace engine

// The scripted player's run: before every frame it looks at what the last frame changed,
// picks the next errand from the policy when the current one is over and steers the player
// there with a virtual finger on the joystick, as a person would. At the end it prints the
// summary on standard output; with a report file it writes one timeline row per game minute
// as the minute passes (docs/automation.md, "Autoplay").
class Autoplay {
public:
    // `adNetwork`: the network whose full-screen ads it closes; may be null.
    Autoplay(engine::World& world, const LaunchOptions& options,
             const engine::TestAdNetwork* adNetwork);

    // Creates the report file with its header line; false, with one line on standard error
    // naming the file, when it cannot be written. Without --report there is nothing to open.
    bool OpenReport();
    void BeforeFrame();
    // The last frame's effects counted, then the summary printed.
    void Finish();
    // True unless --check-invariants found one broken.
    bool InvariantsHeld() const { return !invariants || invariants->Held(); }

private:
    void Observe();
    bool WaitOutCoveringAd();
    bool CloseOpenScreen();
    void Steer(Player& player);
    bool GoalOver() const;

    engine::World& world;
    LaunchOptions options;
    const engine::TestAdNetwork* adNetwork;
    StickDriver stick;
    PlayerWalker walker;
    UpgradeShopper shopper;
    IncomeCollector incomes;
    PhoneAnswerer phone;
    AutoplayPolicy policy;
    AutoplayTally tally;
    // Only with --check-invariants.
    std::unique_ptr<SoakInvariants> invariants;
    std::optional<AutoplayGoal> goal;
    double goalStartedAt = 0;
    // The back key was tapped on the last frame.
    bool backTapped = false;
    int minutesReported = 0;
    std::ofstream report;
};
