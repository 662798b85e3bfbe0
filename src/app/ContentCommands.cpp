#include "app/ContentCommands.h"

#include <iostream>

#include "app/GameComponents.h"
#include "app/ScreenCloseButtonCheck.h"
#include "app/UpgradeTabsCheck.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentIdAssigner.h"
#include "platform/core/TypeRegistry.h"

int RunContentCheck(const LaunchOptions& options) {
    int faults = engine::ContentChecker::Run(options.contentDir, AllTypes(), std::cout);
    for (const engine::ContentProblem& problem :
         ScreenCloseButtonCheck::Check(options.contentDir, AllTypes())) {
        std::cout << problem.Text() << '\n';
        ++faults;
    }
    for (const engine::ContentProblem& problem :
         UpgradeTabsCheck::Check(options.contentDir, AllTypes())) {
        std::cout << problem.Text() << '\n';
        ++faults;
    }
    if (faults > 0) {
        std::cerr << "content check: " << faults << (faults == 1 ? " fault" : " faults") << " in "
                  << options.contentDir << "\n";
        return 1;
    }
    std::cerr << "content check: " << options.contentDir << " is clean\n";
    return 0;
}

int RunContentAssignIds(const LaunchOptions& options) {
    return engine::ContentIdAssigner::Run(options.contentDir, AllTypes(), std::cout) > 0 ? 1 : 0;
}
