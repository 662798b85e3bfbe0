/*
 * Checks which stretch of instances has to be sent when a held list gives way to the next one.
 * Ranges are half-open, and an empty one means nothing is sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/InstanceBuffer.h"

using namespace engine;

namespace {

// Instances told apart by their x; 'X' in a pattern is an instance that moved.
std::vector<MeshInstance> Instances(const std::string& pattern) {
    std::vector<MeshInstance> instances;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        MeshInstance instance{Matrix4::Identity(), Color::White()};
        // Index 2 gives x = 2, or 2.5 when moved, so a moved instance never equals a neighbour.
        instance.model.At(0, 3) = static_cast<float>(i) + (pattern[i] == 'X' ? 0.5f : 0.0f);
        instances.push_back(instance);
    }
    return instances;
}

TEST(InstanceBuffer, UploadsOnlyTheStretchThatChanged) {
    struct Case {
        const char* held;
        const char* next;
        InstanceBuffer::Range changed;
    };
    // One range spans all changes, so ".X.X." gives {1, 4} with the unmoved item between; growth
    // reaches the new end.
    const Case cases[] = {
        {"", "", {0, 0}},           {"", "...", {0, 3}},        {".....", ".....", {5, 5}},
        {".....", "..X..", {2, 3}}, {".....", ".X.X.", {1, 4}}, {".....", "X...X", {0, 5}},
        {"...", ".....", {3, 5}},   {"...", ".X...", {1, 5}},   {".....", "...", {3, 3}},
        {".....", "X..", {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstanceBuffer::ChangedRange(Instances(c.held), Instances(c.next)), c.changed)
            << "'" << c.held << "' to '" << c.next << "'";
    }
}

}  // namespace
