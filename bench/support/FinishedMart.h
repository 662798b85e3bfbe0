#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameApp.h"

class Autoplay;
class CustomerManager;

namespace bench {

// The first mart as a player has it at the end, played headless from the shipped content:
// every buy zone bought (so every worker and cashier hired), enough spent in it for the
// customer cap of six and every shelf full.
// That progress is written into a fresh save folder before boot, through the game's own keys,
// so the game loads it as it loads any save. The ids behind the keys are read from the mart
// itself, by one boot on an empty save the first time a mart is made in the program.
//
// Lifecycle: construct (save written), Boot (the first frame of the map), Fill (customers up
// to the cap), then BeforeFrame and Frame in turns. Benchmarks time Frame alone: BeforeFrame is
// the player's part, played by the game's own scripted player (the autoplay).
class FinishedMart {
public:
    // Frames allowed for each stage before it counts as failed.
    static constexpr int BOOT_FRAMES = 600;
    static constexpr int FILL_FRAMES = 600 * 60;
    // The least money spent in the mart that allows six customers at once.
    static constexpr int SPENT_FOR_SIX_CUSTOMERS = 1364;

    // The same customers and orders in every run.
    static constexpr std::uint64_t DEFAULT_SEED = 7;

    // `label` names the save folder, which goes away with the mart; `seed` picks the run.
    explicit FinishedMart(std::string_view label, std::uint64_t seed = DEFAULT_SEED);
    ~FinishedMart();
    FinishedMart(const FinishedMart&) = delete;
    FinishedMart& operator=(const FinishedMart&) = delete;

    // Makes the game, boots it and runs frames until map 0 is the active scene with its
    // navigation baked. False, with Problem() set, when it does not get there.
    bool Boot();
    // Checks that the save was read as written (every zone bought, the cap of six), starts the
    // scripted player and runs frames until the customer manager holds its cap.
    bool Fill();
    // Beyond the cap the money allows: customers brought in until `total` are in the mart, each
    // with orders the manager makes for the open shelves, as if every shelf had room in its
    // line. Those beyond a shelf's spots wait at its last spot, as the game's overflow does.
    // The manager sends no more until the mart is back under its cap. False when a customer
    // could not be made.
    bool Crowd(int total);
    void BeforeFrame();
    void Frame() { game->Step(); }
    // Workers and cashiers at work.
    int Staff() const;

    engine::World& GetWorld() { return game->GetWorld(); }
    const CustomerManager& Customers() const { return *customers; }
    const std::string& Problem() const { return problem; }
    // Game seconds Fill ran before the cap was reached.
    double FillSeconds() const { return fillFrames * GameApp::FRAME_SECONDS; }
    // Log lines the game wrote since the mart was made; warnings and errors also go to stderr.
    std::int64_t LogLines() const;

private:
    bool Fail(std::string reason);

    std::uint64_t seed;
    std::filesystem::path folder;
    std::unique_ptr<GameApp> game;
    // The player: the game's own scripted player, serving, restocking and collecting.
    std::unique_ptr<Autoplay> player;
    CustomerManager* customers = nullptr;
    std::string problem;
    std::int64_t logLinesAtStart = 0;
    int fillFrames = 0;
};

}  // namespace bench
