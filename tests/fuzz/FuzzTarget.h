#pragma once

#include <string>
#include <vector>

// One kept input of a target: where it goes (a content file's path below the content folder;
// a name for a console script) and its text.
struct CorpusEntry {
    std::string name;
    std::string text;
};

// A reader of outside input that the fuzz driver feeds. Run returns normally whatever the
// input holds; a crash, a hang or an exception out of it is the fault the driver looks for.
class FuzzTarget {
public:
    virtual ~FuzzTarget() = default;
    virtual const char* Name() const = 0;
    virtual const std::vector<CorpusEntry>& Corpus() const = 0;
    // Feeds `input` in place of `base`'s text.
    virtual void Run(const CorpusEntry& base, const std::string& input) = 0;
    // Feeds `input` on its own, as libFuzzer hands it over with no kept input it stands for.
    virtual void RunAlone(const std::string& input) { Run(Corpus().front(), input); }
};
