/*
 * Keeps one offscreen render target for each drawn CameraImage, keyed by the image's address. Draw
 * renders the images that qualify through DrawOne, which makes new GL objects only when the wanted
 * size has changed, then frees the targets that this pass did not use. A single RenderScene is
 * refilled for each image in turn, so what it holds lasts only until the next one.
 */
#include "platform/render/CameraImageRenderer.h"

#include <epoxy/gl.h>

#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/CameraView.h"

namespace engine {

CameraImageRenderer::~CameraImageRenderer() {
    for (auto& [image, target] : targets) {
        Release(target);
    }
}

void CameraImageRenderer::Draw(World& world, GlRenderer& renderer) {
    std::unordered_set<const CameraImage*> drawn;
    for (CameraImage* image : world.FindObjectsOfType<CameraImage>()) {
        const Camera* camera = image->ViewCamera();
        if (!image->Enabled() || !camera || !camera->IsActiveAndEnabled()) {
            continue;
        }
        DrawOne(*image, renderer, world);
        drawn.insert(image);
    }
    // The keys are compared as addresses and not followed, so an entry whose image is already
    // destroyed can be dropped here too. erase returns the next entry, which keeps the loop valid.
    for (auto it = targets.begin(); it != targets.end();) {
        if (drawn.contains(it->first)) {
            ++it;
            continue;
        }
        Release(it->second);
        it = targets.erase(it);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CameraImageRenderer::DrawOne(CameraImage& image, GlRenderer& renderer, const World& world) {
    // A first use creates an empty target of size 0 by 0, so any real size differs from it and
    // leads to Resize.
    Target& target = targets[&image];
    const int width = image.TextureWidth();
    const int height = image.TextureHeight();
    if (target.width != width || target.height != height) {
        Resize(target, width, height);
    }
    // Set after Resize, because the Release inside it clears the whole target, this reference
    // included.
    target.image = &image;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // The cast keeps the division in float: 300 by 200 gives 1.5, where whole numbers would give
    // 1.
    const CameraView view = CameraView::Of(*image.ViewCamera(), static_cast<float>(width) / height);
    scene.SetDetailView(DetailView(view, height));
    scene.Collect(world);
    scene.SortSeeThrough(view.eye);
    renderer.Draw(scene, view, width, height, image.Background());
    image.SetTexture(target.colour);
}

void CameraImageRenderer::Resize(Target& target, int width, int height) {
    Release(target);
    target.width = width;
    target.height = height;
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The image loses its texture before the texture is deleted. OpenGL ignores the name 0 in these
// deletes, so a target that was never filled can pass through as well.
void CameraImageRenderer::Release(Target& target) {
    if (target.image) {
        target.image->SetTexture(0);
    }
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.depth);
    glDeleteTextures(1, &target.colour);
    target = {};
}

}  // namespace engine
