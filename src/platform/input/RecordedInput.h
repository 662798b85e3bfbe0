#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/input/InputBackend.h"
#include "platform/input/InputSample.h"

namespace engine {

// Plays back recorded input: the n-th sample a frame takes is the last recorded change at or
// before n, so a recording needs a line only where the input changed.
class RecordedInput final : public InputBackend {
public:
    using Change = std::pair<std::uint64_t, InputSample>;  // sample number, what it read

    // `changes` in rising sample numbers.
    explicit RecordedInput(std::vector<Change> changes);

    void CollectHeldKeys(std::vector<KeyCode>& held) const override;
    Vector2 PointerPosition() const override { return current.pointer; }
    Vector2 LeftStick() const override { return current.stick; }
    Vector2 ScrollDelta() const override { return current.scroll; }
    void OnSampled() override;

    std::uint64_t SamplesTaken() const { return taken; }

private:
    void CatchUp();

    std::vector<Change> changes;
    std::size_t next = 0;
    std::uint64_t taken = 0;
    InputSample current;
};

}  // namespace engine
