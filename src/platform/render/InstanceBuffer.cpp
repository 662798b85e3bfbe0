/*
 * Keeps a CPU copy of what the GL buffer holds, compares each new list with it and uploads one
 * continuous stretch covering the differences. Upload must update the copy together with the
 * buffer, or later comparisons would skip instances that are out of date.
 */
#include "platform/render/InstanceBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Byte for byte, since bytes are what the driver would be sent.
bool Same(const MeshInstance& a, const MeshInstance& b) {
    return std::memcmp(&a, &b, sizeof(MeshInstance)) == 0;
}

GLsizeiptr Bytes(std::size_t instances) {
    return static_cast<GLsizeiptr>(instances * sizeof(MeshInstance));
}

}  // namespace

InstanceBuffer::Range InstanceBuffer::ChangedRange(const std::vector<MeshInstance>& held,
                                                   const std::vector<MeshInstance>& next) {
    const std::size_t common = std::min(held.size(), next.size());
    Range range{0, next.size()};
    while (range.first < common && Same(held[range.first], next[range.first])) {
        ++range.first;
    }
    // Scanning back from the end would read past `held`, so a longer list is sent through to its
    // last instance.
    if (next.size() > held.size()) {
        return range;
    }
    // With changes at 1 and 3 out of 5, this stops at end = 4, and instance 2 is sent as well.
    while (range.end > range.first && Same(held[range.end - 1], next[range.end - 1])) {
        --range.end;
    }
    return range;
}

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &buffer);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer);
}

std::size_t InstanceBuffer::Upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (instances.size() > capacity) {
        // Room to grow, so a group that gains an instance now and then is not reallocated each
        // time.
        capacity = std::max(instances.size(), 2 * capacity);
        glBufferData(GL_ARRAY_BUFFER, Bytes(capacity), nullptr, GL_DYNAMIC_DRAW);
        // The new store has no contents, so forgetting the copy forces a full upload.
        held.clear();
    }
    const Range changed = ChangedRange(held, instances);
    // A shorter list trims the copy even when nothing is sent; instances added back later then
    // count as new.
    held.resize(instances.size());
    if (changed.Size() == 0) {
        return 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, Bytes(changed.first), Bytes(changed.Size()),
                    instances.data() + changed.first);
    std::copy(instances.begin() + static_cast<std::ptrdiff_t>(changed.first),
              instances.begin() + static_cast<std::ptrdiff_t>(changed.end),
              held.begin() + static_cast<std::ptrdiff_t>(changed.first));
    return changed.Size();
}

}  // namespace engine
