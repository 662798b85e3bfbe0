// libFuzzer's way into one fuzz target, the one named by CORNERMART_FUZZ_TARGET when this file
// is built (one program per target, see CMakeLists.txt). An input that crashes, trips a
// sanitizer or throws out of the target is the fault libFuzzer reports and keeps.

#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Debug.h"

namespace {

FuzzTarget& Target() {
    static const std::unique_ptr<FuzzTarget> target = [] {
        std::signal(SIGPIPE, SIG_IGN);
        // The readers report faulty input in the log; thousands of lines a second are noise.
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        return FuzzTargets::Make(CORNERMART_FUZZ_TARGET,
                                 std::string(CORNERMART_SOURCE_DIR) + "/tests/fuzz/corpus",
                                 std::filesystem::temp_directory_path() /
                                     ("cornermart-libfuzzer-" + std::to_string(getpid())));
    }();
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target().RunAlone(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
