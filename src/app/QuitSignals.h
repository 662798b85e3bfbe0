#pragma once

// SIGINT and SIGTERM ask the game to quit, so the quit-time saves still run.
class QuitSignals {
public:
    static void Install();
    static bool Received();
};
