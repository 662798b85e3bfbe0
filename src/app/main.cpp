/*
 * Parses the command line and hands the options to one content command, the simulation or the
 * game, whose result becomes the exit code.
 */
#include <cstdio>

#include "app/ContentCommands.h"
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "app/SimulateCommand.h"

int main(int argc, char** argv) {
    ParseOutcome parsed = ParseLaunchOptions(argc, argv);
    // No options means there is nothing to run: the parser's texts go to their streams and its
    // exit code is returned.
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), stdout);
        std::fputs(parsed.error.c_str(), stderr);
        return parsed.exitCode;
    }
    const LaunchOptions& options = *parsed.options;
    switch (options.command) {
        case LaunchOptions::Command::ContentCheck:
            return RunContentCheck(options);
        case LaunchOptions::Command::ContentAssignIds:
            return RunContentAssignIds(options);
        case LaunchOptions::Command::Simulate:
            return RunSimulate(options);
        case LaunchOptions::Command::Play:
            break;
    }
    return GameApp(options).Run();
}
