#pragma once

#include <string>
#include <vector>

namespace bench {

// Mesa's glxgears (package mesa-utils) run at a given window size with vblank off, as the
// floor a window of that size costs on this machine and driver: a clear, a few thousand
// triangles and the swap. It prints its frame rate every 5 seconds; each of those lines is one
// sample of its mean frame time.
class GlxGears {
public:
    struct Result {
        // Milliseconds a frame, one per 5-second report after the first (start-up) one.
        std::vector<double> frameMilliseconds;
        // Empty when it ran and reported; otherwise what went wrong.
        std::string error;
    };

    static Result Measure(int width, int height, int reports);
};

}  // namespace bench
