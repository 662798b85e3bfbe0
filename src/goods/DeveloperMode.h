#pragma once

// Developer shortcuts (such as the key that adds a bill to every money pile) work only while
// this is on. Off by default: on a player's desktop those keys would hand out free money. The
// app turns it on for `--dev`.
class DeveloperMode {
public:
    static bool Enabled() { return enabled; }
    static void SetEnabled(bool value) { enabled = value; }

private:
    static inline bool enabled = false;
};
