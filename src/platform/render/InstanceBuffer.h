#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/RenderScene.h"

namespace engine {

// The instances of one draw group in a GL buffer that is kept from frame to frame. It remembers
// what the buffer holds and sends the driver only the stretch that changed, so the groups of a
// mart where nothing moved upload nothing at all.
//
// Needs a current OpenGL 3.3 core context for its whole life.
class InstanceBuffer {
public:
    // Instances [first, end) of a group.
    struct Range {
        std::size_t first = 0;
        std::size_t end = 0;

        std::size_t Size() const { return end - first; }
        bool operator==(const Range&) const = default;
    };

    // The stretch of `next` that differs from `held`, from the first instance that changed to
    // the last; instances past the end of `held` are all new.
    static Range ChangedRange(const std::vector<MeshInstance>& held,
                              const std::vector<MeshInstance>& next);

    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    unsigned int Name() const { return buffer; }
    // Makes the buffer hold `instances`; returns how many were sent to the driver.
    std::size_t Upload(const std::vector<MeshInstance>& instances);

private:
    unsigned int buffer = 0;
    // Instances the buffer's store has room for.
    std::size_t capacity = 0;
    std::vector<MeshInstance> held;
};

}  // namespace engine
