#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameImage.h"
#include "platform/render/RenderScene.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;
};

// Draws a RenderScene with OpenGL 3.3 core: one instanced draw per shape and kind (solid,
// see-through) that has anything in it, and one for all the shadow blobs. Lighting is one
// directional light with an ambient term that is a little brighter from the sky than from the
// ground, so faces turned away from the light still read apart.
//
// Needs a current OpenGL 3.3 core context for its whole life.
class GlRenderer {
public:
    static constexpr Color CLEAR_COLOR{0.55f, 0.72f, 0.86f, 1.0f};

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Into the framebuffer bound now, over a viewport of the given size in pixels, cleared to
    // `clear` first.
    RenderStats Draw(const RenderScene& scene, const CameraView& view, int width, int height,
                     Color clear = CLEAR_COLOR);

    // The framebuffer bound now, as it stands.
    static FrameImage ReadPixels(int width, int height);
    // The names of the GL errors raised since the last call ("GL_INVALID_ENUM", ...).
    static std::vector<std::string> TakeErrors();

private:
    struct ShapeBuffers {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        unsigned int instanceBuffer = 0;
        int indexCount = 0;
    };

    void CreateProgram();
    void CreateShape(PrimitiveShape shape);
    void DrawGroup(PrimitiveShape shape, const std::vector<MeshInstance>& instances,
                   RenderStats& stats);

    unsigned int program = 0;
    int viewProjectionLocation = -1;
    int blobLocation = -1;
    std::array<ShapeBuffers, RenderScene::SHAPE_COUNT> shapes;
};

}  // namespace engine
