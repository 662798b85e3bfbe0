#pragma once

#include <filesystem>
#include <vector>

#include "fuzz/FuzzTarget.h"

// The content reader's way in: a small content folder is checked as `content check` checks
// it, with one of its files replaced by the input.
class ContentFileTarget final : public FuzzTarget {
public:
    // `folder` is the kept content folder; it is copied to `scratch`, which the runs write.
    ContentFileTarget(const std::filesystem::path& folder, std::filesystem::path scratch);
    ~ContentFileTarget() override;
    ContentFileTarget(const ContentFileTarget&) = delete;
    ContentFileTarget& operator=(const ContentFileTarget&) = delete;

    const char* Name() const override { return "content-file"; }
    const std::vector<CorpusEntry>& Corpus() const override { return corpus; }
    void Run(const CorpusEntry& base, const std::string& input) override;
    // The input in place of one file of each kind (an asset, a template, a scene) at once.
    void RunAlone(const std::string& input) override;

private:
    void Check(const std::vector<const CorpusEntry*>& replaced, const std::string& input);

    std::vector<CorpusEntry> corpus;
    // The first kept file of each top folder.
    std::vector<const CorpusEntry*> oneOfEachKind;
    std::filesystem::path scratch;
};
