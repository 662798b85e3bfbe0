#pragma once

#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/ui/CameraImage.h"

namespace engine {

class World;

// Draws the view of every active CameraImage's camera into a texture of its own (a
// framebuffer with a depth buffer), before the window's main pass, and hands each image its
// texture for the UI to draw. Images that are gone or hidden, or whose camera is, give their
// textures back and are left with none, so the UI never draws a texture that was deleted.
//
// Needs the window's OpenGL context current for its whole life.
class CameraImageRenderer {
public:
    CameraImageRenderer() = default;
    ~CameraImageRenderer();
    CameraImageRenderer(const CameraImageRenderer&) = delete;
    CameraImageRenderer& operator=(const CameraImageRenderer&) = delete;

    // Leaves the default framebuffer bound.
    void Draw(World& world, GlRenderer& renderer);

private:
    struct Target {
        Ref<CameraImage> image;
        unsigned int framebuffer = 0;
        unsigned int colour = 0;
        unsigned int depth = 0;
        int width = 0;
        int height = 0;
    };

    void DrawOne(CameraImage& image, GlRenderer& renderer, const World& world);
    static void Resize(Target& target, int width, int height);
    static void Release(Target& target);

    std::unordered_map<const CameraImage*, Target> targets;
    RenderScene scene;
};

}  // namespace engine
