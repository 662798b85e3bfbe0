/*
 * Runs the content checks and the assigning of ids for the command line and turns their results
 * into exit codes. The check adds the faults of the game's own rules to the engine's count, with
 * fault lines on standard output and the summary on standard error.
 */
#include "app/ContentCommands.h"

#include <iostream>

#include "app/GameComponents.h"
#include "app/ScreenCloseButtonCheck.h"
#include "app/StaffBinCheck.h"
#include "app/UpgradeTabsCheck.h"
#include "app/VanPileCheck.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentIdAssigner.h"
#include "platform/core/TypeRegistry.h"

namespace {

// The game's own rules on top of the engine's checks of every file: each reads the content
// folder and names what breaks the game.
using GameRuleCheck = std::vector<engine::ContentProblem> (*)(const std::filesystem::path&,
                                                              const engine::TypeRegistry&);
// A new rule needs only this signature and an entry here; the rules run in this order.
constexpr GameRuleCheck GAME_RULES[] = {&ScreenCloseButtonCheck::Check, &StaffBinCheck::Check,
                                        &UpgradeTabsCheck::Check, &VanPileCheck::Check};

}  // namespace

int RunContentCheck(const LaunchOptions& options) {
    int faults = engine::ContentChecker::Run(options.contentDir, AllTypes(), std::cout);
    for (GameRuleCheck check : GAME_RULES) {
        for (const engine::ContentProblem& problem : check(options.contentDir, AllTypes())) {
            std::cout << problem.Text() << '\n';
            ++faults;
        }
    }
    if (faults > 0) {
        std::cerr << "content check: " << faults << (faults == 1 ? " fault" : " faults") << " in "
                  << options.contentDir << "\n";
        // Not the count itself: an exit status commonly keeps only its low 8 bits, so 256 faults
        // would read as 0.
        return 1;
    }
    std::cerr << "content check: " << options.contentDir << " is clean\n";
    return 0;
}

int RunContentAssignIds(const LaunchOptions& options) {
    return engine::ContentIdAssigner::Run(options.contentDir, AllTypes(), std::cout) > 0 ? 1 : 0;
}
