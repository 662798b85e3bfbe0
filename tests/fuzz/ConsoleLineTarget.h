#pragma once

#include <filesystem>
#include <vector>

#include "fuzz/FuzzTarget.h"

// The console's way in: the bytes go through a pipe into the console's line reader, and each
// line it hands on is parsed as a command and read as the commands read their fields.
class ConsoleLineTarget final : public FuzzTarget {
public:
    // The kept console scripts: every file in `folder`.
    explicit ConsoleLineTarget(const std::filesystem::path& folder);

    const char* Name() const override { return "console-line"; }
    const std::vector<CorpusEntry>& Corpus() const override { return corpus; }
    void Run(const CorpusEntry& base, const std::string& input) override;

private:
    std::vector<CorpusEntry> corpus;
};
