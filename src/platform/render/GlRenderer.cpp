/*
 * Draws a scene's instance lists through one shader program with hardware instancing. The
 * constructor builds the program and uploads the static meshes, while the vertex array and
 * instance buffer of a draw group are made the first time that group has something to draw. Draw
 * sets the GL state it depends on, then runs solid shapes, shadow blobs and see-through shapes in
 * that order; each pass ends in DrawInstances, which uploads the changed instances, issues the
 * call and adds to the stats. ReadPixels and TakeErrors are static and work on the current context
 * alone.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>

#include "platform/render/PrimitiveMesh.h"

namespace engine {

namespace {

// Padding or an extra field in MeshInstance would stop the build here; the attribute offsets in
// CreateGroup and the byte comparison in InstanceBuffer both rely on this packed layout.
static_assert(sizeof(MeshInstance) == 20 * sizeof(float),
              "instances are streamed to GL as 16 matrix floats and 4 colour floats");

// The attribute locations are repeated as plain numbers in CreateGroup, so the two must change
// together. As an example of the normal maths, an x axis scaled by 2 has squared length 4, and a
// normal of (1, 0, 0) becomes 2 x 1/4 = 0.5, just what the inverse transpose gives. The floor of
// 1e-12 avoids a division by zero when an axis is scaled to nothing.
constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vLocal;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Models are turned and scaled, never sheared, so the inverse transpose is the model
    // itself with each axis divided by its squared length: far cheaper than inverse().
    mat3 axes = mat3(model);
    vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = axes * (aNormal / max(squared, vec3(1e-12)));
    vColor = aColor;
    vLocal = aPosition.xz;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vLocal;
uniform bool uBlob;
out vec4 fragColor;
const vec3 TOWARDS_LIGHT = normalize(vec3(-0.35, 1.0, -0.55));
const float SKY_AMBIENT = 0.55;
const float GROUND_AMBIENT = 0.35;
const float DIFFUSE = 0.55;
void main() {
    if (uBlob) {
        float fade = 1.0 - smoothstep(0.2, 0.5, length(vLocal));
        fragColor = vec4(vColor.rgb, vColor.a * fade);
        return;
    }
    vec3 normal = normalize(vNormal);
    float ambient = mix(GROUND_AMBIENT, SKY_AMBIENT, normal.y * 0.5 + 0.5);
    float light = ambient + DIFFUSE * max(dot(normal, TOWARDS_LIGHT), 0.0);
    fragColor = vec4(min(vColor.rgb * light, vec3(1.0)), vColor.a);
}
)";

// Returns a shader the caller owns. On failure the shader is deleted before the throw, and the
// message carries at most 1023 characters of the driver's log.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the primitive shader does not compile: ") + log);
    }
    return shader;
}

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error";
    }
}

}  // namespace

// The program comes first, so a shader failure throws before any mesh is uploaded.
GlRenderer::GlRenderer() {
    CreateProgram();
    for (std::size_t shape = 0; shape < RenderScene::SHAPE_COUNT; ++shape) {
        for (int detail = 0; detail < PrimitiveMesh::DETAIL_COUNT; ++detail) {
            CreateMesh(static_cast<PrimitiveShape>(shape), detail);
        }
    }
}

// Runs with the context still current, since every call here needs it. Groups never drawn and
// meshes never built still hold the name 0, which GL's delete calls ignore.
GlRenderer::~GlRenderer() {
    for (DrawGroup& group : groups) {
        group.instances.reset();
        glDeleteVertexArrays(1, &group.vertexArray);
    }
    for (MeshBuffers& mesh : meshes) {
        const GLuint names[] = {mesh.vertexBuffer, mesh.indexBuffer};
        glDeleteBuffers(2, names);
    }
    glDeleteProgram(program);
}

// Lays the detail levels of a shape side by side: with 3 levels, shape 2 at detail 1 would land at
// 2 x 3 + 1 = 7.
std::size_t GlRenderer::MeshIndex(PrimitiveShape shape, int detail) {
    return static_cast<std::size_t>(shape) * RenderScene::DETAIL_COUNT +
           static_cast<std::size_t>(detail);
}

void GlRenderer::CreateProgram() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        throw std::runtime_error(std::string("the primitive shader does not link: ") + log);
    }
    // Looked up once after linking, as locations stay fixed until the program is linked again.
    viewProjectionLocation = glGetUniformLocation(program, "uViewProjection");
    blobLocation = glGetUniformLocation(program, "uBlob");
}

void GlRenderer::CreateMesh(PrimitiveShape shape, int detail) {
    // The skipped slot keeps an index count of 0, which makes DrawInstances pass over it.
    if (detail > 0 && !PrimitiveMesh::HasDetailLevels(shape)) {
        return;
    }
    const PrimitiveMesh mesh = PrimitiveMesh::Build(shape, detail);
    MeshBuffers& buffers = meshes[MeshIndex(shape, detail)];
    if (mesh.indices.empty()) {
        return;
    }
    buffers.indexCount = static_cast<int>(mesh.indices.size());
    glGenBuffers(1, &buffers.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &buffers.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in DrawInstances, so a mesh can address
    // at most 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Records both buffers in a vertex array, so that a later draw only has to bind that. The instance
// buffer must exist before its name is used for the attributes.
void GlRenderer::CreateGroup(DrawGroup& group, const MeshBuffers& mesh) {
    group.instances = std::make_unique<InstanceBuffer>();
    glGenVertexArrays(1, &group.vertexArray);
    glBindVertexArray(group.vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    constexpr auto VERTEX_STRIDE = static_cast<GLsizei>(sizeof(PrimitiveMesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, VERTEX_STRIDE,
                          reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, VERTEX_STRIDE,
                          reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, normal)));
    // The vertex array itself stores this binding, so it has to be made while the array is bound.
    // The GL_ARRAY_BUFFER binding is instead captured by each glVertexAttribPointer call, which
    // lets the next step switch to the instance buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);

    glBindBuffer(GL_ARRAY_BUFFER, group.instances->Name());
    constexpr auto INSTANCE_STRIDE = static_cast<GLsizei>(sizeof(MeshInstance));
    // A mat4 attribute takes four locations, one per column: 2 to 5, at byte offsets 0, 16, 32 and
    // 48. This needs the matrix to sit at the start of MeshInstance. A divisor of 1 advances the
    // attribute once per instance instead of once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              reinterpret_cast<const void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                          reinterpret_cast<const void*>(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
}

RenderStats GlRenderer::Draw(const RenderScene& scene, const CameraView& view, int width,
                             int height, Color clear) {
    RenderStats stats;
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear obeys the depth mask, so with writes off the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound clockwise seen from outside (a left-handed world).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    glUseProgram(program);
    // GL_FALSE means no transpose: the matrix is read column by column.
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform1i(blobLocation, GL_FALSE);
    DrawKind(Kind::Opaque, scene, stats);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test against the depth of solid ones but leave none themselves, so
    // one drawn early cannot hide another behind it that is drawn later.
    glDepthMask(GL_FALSE);
    // Blobs lie on the very surface they darken.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the blobs slightly towards the viewer, so they win the depth test
    // against the surface beneath.
    glPolygonOffset(-1.0f, -1.0f);
    glUniform1i(blobLocation, GL_TRUE);
    DrawInstances(Kind::Shadow, PrimitiveShape::Plane, 0, scene.Shadows(), stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUniform1i(blobLocation, GL_FALSE);

    DrawKind(Kind::SeeThrough, scene, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
    return stats;
}

// Any kind other than Opaque reads the see-through lists; shadows don't come through here, as Draw
// passes them to DrawInstances directly.
void GlRenderer::DrawKind(Kind kind, const RenderScene& scene, RenderStats& stats) {
    for (std::size_t i = 0; i < RenderScene::SHAPE_COUNT; ++i) {
        const auto shape = static_cast<PrimitiveShape>(i);
        for (int detail = 0; detail < PrimitiveMesh::DETAIL_COUNT; ++detail) {
            DrawInstances(kind, shape, detail,
                          kind == Kind::Opaque ? scene.Opaque(shape, detail)
                                               : scene.SeeThrough(shape, detail),
                          stats);
        }
    }
}

void GlRenderer::DrawInstances(Kind kind, PrimitiveShape shape, int detail,
                               const std::vector<MeshInstance>& instances, RenderStats& stats) {
    const std::size_t mesh = MeshIndex(shape, detail);
    const MeshBuffers& buffers = meshes[mesh];
    // An emptied group keeps its buffer and its record of the contents, so if the same instances
    // return later nothing is uploaded.
    if (instances.empty() || buffers.indexCount == 0) {
        return;
    }
    // Kinds that share a mesh still get separate groups: see-through ones start at MESH_COUNT and
    // shadows at 2 x MESH_COUNT. Sharing one would make the passes overwrite each other's
    // instances every frame.
    DrawGroup& group = groups[static_cast<std::size_t>(kind) * MESH_COUNT + mesh];
    if (!group.instances) {
        CreateGroup(group, buffers);
    }
    glBindVertexArray(group.vertexArray);
    // Upload may reallocate the store but keeps the buffer's name, so the vertex array stays
    // valid.
    stats.uploadedInstances += group.instances->Upload(instances);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
    stats.instances += instances.size();
}

FrameImage GlRenderer::ReadPixels(int width, int height) {
    FrameImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    // Rows must be packed tightly to fit bottomUp: at a width of 3 a row is 12 bytes, and an
    // alignment of 8 would stretch it to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first, while the image starts at the top: at height 4, row 0 is
    // copied from row 3.
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    // What blending left in the alpha channel is not part of the picture.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

std::vector<std::string> GlRenderer::TakeErrors() {
    std::vector<std::string> errors;
    // Each glGetError call returns and clears one recorded error, so the loop runs until none is
    // left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        errors.emplace_back(ErrorName(error));
    }
    return errors;
}

}  // namespace engine
