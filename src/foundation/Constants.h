#pragma once

class Constants {
public:
    // Seconds between two collections of a mart's income reward: two hours.
    static constexpr int TIME_DELAY_COLLECT_MAP_REWARD = 7200;
};
