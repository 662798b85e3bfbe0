#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A UI element that shows what its camera sees, drawn at the element's place in the UI order
// (a render texture on a raw image, as the engines do it). The window draws the camera's
// view into a texture of `textureWidth` x `textureHeight` pixels before the UI and hands
// the texture over here; the UI then stretches it over the element, tinted by its colour.
//
// The camera is one of the world's cameras that is not the main one: what it looks at is
// best kept away from the marts (far below the floor) so the main camera never sees it.
// Without a window (headless) nothing is drawn and the texture stays 0; the element and its
// camera are there all the same.
class CameraImage final : public Graphic {
public:
    // Kept to what a GL texture of a phone-sized screen needs, whatever content asks for.
    static constexpr int MIN_TEXTURE_SIDE = 16;
    static constexpr int MAX_TEXTURE_SIDE = 2048;

    Camera* ViewCamera() const { return camera.Get(); }
    void SetCamera(Ref<Camera> value) { camera = std::move(value); }
    // The texture's size in pixels, each side kept to [MIN_TEXTURE_SIDE, MAX_TEXTURE_SIDE].
    int TextureWidth() const;
    int TextureHeight() const;
    void SetTextureSize(int width, int height);
    // What the texture shows where the camera sees nothing.
    Color Background() const { return background; }
    void SetBackground(Color value) { background = value; }

    // The GL texture holding the camera's last view; 0 before the first one.
    unsigned int Texture() const { return texture; }
    void SetTexture(unsigned int value) { texture = value; }

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("camera", &CameraImage::camera);
        r.Field("textureWidth", &CameraImage::textureWidth);
        r.Field("textureHeight", &CameraImage::textureHeight);
        r.Field("background", &CameraImage::background);
    }

private:
    Ref<Camera> camera;
    int textureWidth = 256;
    int textureHeight = 256;
    Color background = Color::Clear();
    unsigned int texture = 0;
};

}  // namespace engine
