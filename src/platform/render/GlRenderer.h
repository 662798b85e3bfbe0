#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameImage.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/RenderScene.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;
    // Instances sent to the driver: those that changed since the frame before.
    std::size_t uploadedInstances = 0;
};

// Draws a RenderScene with OpenGL 3.3 core: one instanced draw per shape, level of detail and
// kind (solid, see-through) that has anything in it, and one for all the shadow blobs. Each
// draw keeps its instance buffer from frame to frame and uploads only what changed. Lighting is
// one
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
    static constexpr std::size_t MESH_COUNT = RenderScene::SHAPE_COUNT * RenderScene::DETAIL_COUNT;
    enum class Kind { Opaque, SeeThrough, Shadow };
    static constexpr std::size_t KIND_COUNT = 3;

    struct MeshBuffers {
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
    };
    // One instanced draw of a mesh: its vertex array binds the mesh and its own instances.
    struct DrawGroup {
        unsigned int vertexArray = 0;
        std::unique_ptr<InstanceBuffer> instances;
    };

    static std::size_t MeshIndex(PrimitiveShape shape, int detail);
    void CreateProgram();
    void CreateMesh(PrimitiveShape shape, int detail);
    void CreateGroup(DrawGroup& group, const MeshBuffers& mesh);
    void DrawKind(Kind kind, const RenderScene& scene, RenderStats& stats);
    void DrawInstances(Kind kind, PrimitiveShape shape, int detail,
                       const std::vector<MeshInstance>& instances, RenderStats& stats);

    unsigned int program = 0;
    int viewProjectionLocation = -1;
    int blobLocation = -1;
    std::array<MeshBuffers, MESH_COUNT> meshes;
    std::array<DrawGroup, KIND_COUNT * MESH_COUNT> groups;
};

}  // namespace engine
