#include "support/GlxGears.h"

#include <cstdio>
#include <memory>

namespace bench {

namespace {

constexpr int REPORT_SECONDS = 5;

struct PipeCloser {
    void operator()(FILE* pipe) const { pclose(pipe); }
};

}  // namespace

GlxGears::Result GlxGears::Measure(int width, int height, int reports) {
    Result result;
    // One report more than asked for, whose frames include the start-up, and a second to spare
    // for the last one to be printed before it is stopped.
    const int seconds = (reports + 1) * REPORT_SECONDS + 1;
    const std::string command =
        "command -v glxgears >/dev/null || exit 127; vblank_mode=0 "
        "timeout -s INT " +
        std::to_string(seconds) + " glxgears -geometry " + std::to_string(width) + "x" +
        std::to_string(height) + " 2>&1";
    const std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) {
        result.error = "cannot start glxgears";
        return result;
    }
    bool startUp = true;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        int frames = 0;
        double took = 0.0;
        if (std::sscanf(line, "%d frames in %lf seconds", &frames, &took) != 2 || frames <= 0) {
            continue;
        }
        if (!startUp) {
            result.frameMilliseconds.push_back(took * 1000.0 / frames);
        }
        startUp = false;
    }
    if (result.frameMilliseconds.empty()) {
        result.error =
            "glxgears reported no frame rate (is mesa-utils installed, and a display "
            "open? run under xvfb-run -a -s '-screen 0 1440x1440x24')";
    }
    return result;
}

}  // namespace bench
