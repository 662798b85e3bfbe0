/*
 * Stores the texture size as requested and clamps it on reading, so sizes set through reflection
 * are bounded too: 4096 reads as 2048, 0 as 16.
 */
#include "platform/ui/CameraImage.h"

#include <algorithm>

namespace engine {

int CameraImage::TextureWidth() const {
    return std::clamp(textureWidth, MIN_TEXTURE_SIDE, MAX_TEXTURE_SIDE);
}

int CameraImage::TextureHeight() const {
    return std::clamp(textureHeight, MIN_TEXTURE_SIDE, MAX_TEXTURE_SIDE);
}

void CameraImage::SetTextureSize(int width, int height) {
    textureWidth = width;
    textureHeight = height;
}

}  // namespace engine
