/*
 * Turns single pixels of a captured frame into colours and writes the whole frame out as a PNG.
 */
#include "platform/render/FrameImage.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr int CHANNELS = 4;

}  // namespace

Color FrameImage::At(int x, int y) const {
    // x and y must lie inside the frame. At a width of 10, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const std::size_t index = (static_cast<std::size_t>(y) * width + x) * CHANNELS;
    return {rgba[index] / 255.0f, rgba[index + 1] / 255.0f, rgba[index + 2] / 255.0f,
            rgba[index + 3] / 255.0f};
}

bool FrameImage::WritePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "there is no frame to write";
        return false;
    }
    // Cleared so that an older error is not given as the reason.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, CHANNELS, rgba.data(), width * CHANNELS) == 0) {
        error =
            "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace engine
