// What the worst console lines cost to read: a line just under 1 MB made of objects of 1024
// members each (the most a line may hold, all accepted), and a line of 80,000 members in one
// object (refused at the 1025th). Target: each well under 100 ms, so no line can stall the
// console, where unbounded members took seconds and grew with the square of their count.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ConsoleError.h"
#include "app/ConsoleRequest.h"

namespace {

std::string Members(std::size_t count) {
    std::string object = "{";
    for (std::size_t i = 0; i < count; ++i) {
        object += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
    }
    return object + "}";
}

std::string FullObjectsLine() {
    const std::string object = Members(ConsoleRequest::LIMITS.maxMembers);
    std::string line = R"({"cmd":"state","x":[)" + object;
    while (line.size() + object.size() + 3 < ConsoleRequest::MAX_LINE_BYTES) {
        line += "," + object;
    }
    return line + "]}";
}

void ReadLine(benchmark::State& state, const std::string& line) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ConsoleRequest::Parse(line));
        } catch (const ConsoleError&) {
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void BM_ConsoleLineOfFullObjects(benchmark::State& state) {
    ReadLine(state, FullObjectsLine());
}
BENCHMARK(BM_ConsoleLineOfFullObjects)->Unit(benchmark::kMillisecond);

void BM_ConsoleLineOfTooManyMembers(benchmark::State& state) {
    ReadLine(state, R"({"cmd":"state","x":)" + Members(80000) + "}");
}
BENCHMARK(BM_ConsoleLineOfTooManyMembers)->Unit(benchmark::kMillisecond);

}  // namespace
