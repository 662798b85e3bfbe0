#include "app/Autoplay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/ads/TestAdNetwork.h"
#include "platform/core/World.h"
#include "player/Player.h"
#include "ui/GUIController.h"

namespace {

// How close to its middle the player walks before it lets go of the stick.
constexpr float MIDDLE_REACH = 0.25f;
// The player's centre keeps this far inside a trigger's edges, so its whole body is in.
constexpr float INSIDE_MARGIN = 0.2f;
constexpr double MINUTE = 60.0;
// Frame times add up in steps of 1/60 s; a minute is complete within this of its mark.
constexpr double TIME_TOLERANCE = 1e-6;
// Under the ad's panel.
constexpr const char* CLOSE_BUTTON = "CloseButton";

}  // namespace

Autoplay::Autoplay(engine::World& world, const LaunchOptions& options,
                   const engine::TestAdNetwork* adNetwork)
    : world(world),
      options(options),
      adNetwork(adNetwork),
      stick(world),
      walker(stick),
      shopper(world, stick),
      incomes(world, stick),
      phone(world, stick),
      policy(world, !options.stay),
      invariants(options.checkInvariants ? std::make_unique<SoakInvariants>(world) : nullptr) {}

bool Autoplay::OpenReport() {
    if (options.report.empty()) {
        return true;
    }
    report.open(options.report, std::ios::out | std::ios::trunc);
    if (!report) {
        std::fprintf(stderr, "cornermart: --report: cannot write '%s': %s\n",
                     options.report.c_str(), std::strerror(errno));
        return false;
    }
    report << AutoplayTally::TimelineHeader() << '\n' << std::flush;
    return true;
}

void Autoplay::BeforeFrame() {
    Observe();
    if (WaitOutCoveringAd()) {
        return;
    }
    Player* player = policy.ThePlayer();
    if (!player) {
        walker.Stop();
        goal.reset();
        return;
    }
    if (!goal || GoalOver()) {
        goal = policy.Next();
        goalStartedAt = world.Clock().time;
        shopper.Begin();
        incomes.Begin();
    }
    if (goal && goal->kind == AutoplayGoal::Kind::Upgrade) {
        walker.Stop();
        shopper.Step(*goal);
        return;
    }
    if (goal && goal->kind == AutoplayGoal::Kind::Income) {
        walker.Stop();
        incomes.Step(*goal);
        return;
    }
    if (phone.Step(goal && goal->kind == AutoplayGoal::Kind::HandOver)) {
        walker.Stop();
        return;
    }
    if (CloseOpenScreen()) {
        return;
    }
    Steer(*player);
}

// A screen left open (the upgrade screen after a purchase) covers the joystick: a person
// closes it with the back key and puts a finger on the stick only once it has gone, since a
// finger landing on a screen that is still closing would stay with that screen. A key tapped
// on every frame would read as held, so the taps come every other frame.
bool Autoplay::CloseOpenScreen() {
    const auto* screens = NimloExtension::GUI::GUIController::Ins();
    if (!screens) {
        return false;
    }
    const NimloExtension::GUI::BaseGUI* open = screens->TopmostOpen();
    const bool shown =
        std::any_of(screens->ListGuis().begin(), screens->ListGuis().end(), [](const auto& screen) {
            return screen.second && screen.second->GetGameObject().ActiveInHierarchy();
        });
    if (!open && !shown) {
        backTapped = false;
        return false;
    }
    walker.Stop();
    backTapped = open && !backTapped && !open->IsAnimating();
    if (backTapped) {
        stick.TapKey(engine::KeyCode::Escape);
    }
    return true;
}

// A person's finger leaves the joystick when an ad covers the game and taps its close button
// once that shows (a rewarded video once it has run to its end). The errand goes on after
// the ad.
bool Autoplay::WaitOutCoveringAd() {
    const std::optional<engine::TestAdShowing> ad =
        adNetwork ? adNetwork->ShowingAd() : std::nullopt;
    if (!ad) {
        return false;
    }
    walker.Stop();
    // A rewarded video closed before its end pays nothing, so it is watched to the end.
    const bool watched = ad->format != engine::AdFormat::Rewarded || ad->secondsShown >= ad->length;
    const engine::Transform* close =
        ad->closeButtonShows && watched && adNetwork->PanelObject()
            ? adNetwork->PanelObject()->GetTransform().Find(CLOSE_BUTTON)
            : nullptr;
    if (close) {
        stick.Tap(*close);
    }
    return true;
}

void Autoplay::Finish() {
    Observe();
    walker.Stop();
    const std::string summary = tally.Summary(world.Clock().time, options.seed).dump();
    std::fprintf(stdout, "%s\n", summary.c_str());
    std::fflush(stdout);
    if (invariants) {
        invariants->PrintVerdict();
    }
}

void Autoplay::Observe() {
    const double now = world.Clock().time;
    tally.Observe(policy.Mart(), policy.Customers(), policy.CarSpot(), now);
    while (now + TIME_TOLERANCE >= (minutesReported + 1) * MINUTE) {
        ++minutesReported;
        if (report.is_open()) {
            report << tally.TimelineRow(minutesReported) << '\n' << std::flush;
        }
        if (invariants) {
            invariants->CheckMinute(minutesReported);
        }
    }
}

void Autoplay::Steer(Player& player) {
    if (goal && goal->chased) {
        walker.Steer(player, goal->chased->Position(), 0.0f);
        return;
    }
    const engine::BoxCollider* trigger = goal ? goal->place.Get() : nullptr;
    if (!trigger || PlayerWalker::StandsWellInside(player, *trigger, INSIDE_MARGIN)) {
        walker.Stop();
        return;
    }
    walker.Steer(player, trigger->GetTransform().TransformPoint(trigger->Center()), MIDDLE_REACH);
}

bool Autoplay::GoalOver() const {
    return world.Clock().time - goalStartedAt >= goal->seconds || !goal->done || goal->done();
}
