#pragma once

namespace engine {

// How the test ad network serves one ad format. Times are real seconds; chances are in [0, 1].
struct TestAdFormatSettings {
    double fillRate = 1.0;              // chance that a load finds an ad (else NoFill)
    double loadSeconds = 1.0;           // [Limit: >= 0] from the load to its answer
    double loadFailureChance = 0.0;     // chance that a load fails outright (AdLoadFailed)
    double displayFailureChance = 0.0;  // chance that showing a ready ad fails
    double adSeconds = 5.0;             // [Limit: >= 0] how long the ad runs
    double closeButtonSeconds = 3.0;    // [Limit: >= 0] when its close button shows
    double revenue = 0.0;               // [Limit: >= 0] US dollars per impression
};

}  // namespace engine
