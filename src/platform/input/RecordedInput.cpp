/*
 * Steps through the recorded changes as samples are taken; the constructor already loads sample 0,
 * since OnSampled runs only after a sample has been read.
 */
#include "platform/input/RecordedInput.h"

namespace engine {

RecordedInput::RecordedInput(std::vector<Change> changes) : changes(std::move(changes)) {
    CatchUp();
}

void RecordedInput::CollectHeldKeys(std::vector<KeyCode>& held) const {
    held.insert(held.end(), current.held.begin(), current.held.end());
}

void RecordedInput::OnSampled() {
    ++taken;
    CatchUp();
}

void RecordedInput::CatchUp() {
    // With changes at 0 and 5, samples 0 to 4 read the first. Of several with the same number the
    // last wins, and before the first change nothing is held.
    while (next < changes.size() && changes[next].first <= taken) {
        current = changes[next++].second;
    }
}

}  // namespace engine
