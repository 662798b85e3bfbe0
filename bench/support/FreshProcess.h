#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bench {

// Runs one benchmark of this program in a fresh copy of it (fork and exec of the same
// binary), so that what the copy measures, its peak resident memory above all, owes nothing
// to the benchmarks that ran before in this process. The copy runs only that benchmark and
// sends its figures back over a pipe; its own table goes nowhere.
//
// The benchmark to run in copies is registered only there (IsCopy), so that a normal run
// does not list it.
class FreshProcess {
public:
    struct Result {
        std::map<std::string, double> values;
        std::string label;
        // The copy's ru_maxrss: the peak of a process that ran nothing else.
        double peakResidentMegabytes = 0.0;
        // Empty when the copy ran and reported; otherwise what went wrong.
        std::string error;
    };

    static bool IsCopy();
    // In a copy: one figure, or the label, for the parent. Elsewhere nothing happens.
    static void Report(std::string_view name, double value);
    static void ReportLabel(std::string_view label);
    // In a copy: the reason the benchmark could not measure.
    static void ReportError(std::string_view error);
    static Result Run(const std::string& benchmarkName);
};

}  // namespace bench
