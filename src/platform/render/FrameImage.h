#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

// A captured frame: 8-bit RGBA pixels, top row first, as an image file stores them.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Column x from the left, row y from the top.
    Color At(int x, int y) const;
    // False with the reason in `error` when the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
