/*
 * Walks the canvases of a world and turns their elements into ImGui draw commands. Draw bundles
 * the draw list, font and screen height into a Target, takes the enabled root canvases in order
 * and sends each through DrawTree, which recurses over the hierarchy while a MaskClip on the stack
 * holds the clip rectangle for the subtree. DrawGraphics picks the drawing function by component
 * type, and BoxOnScreen gives each of them its pixel box. Draw order is stacking order, so shadow
 * and outline copies have to go into the list before the graphic they belong to.
 */
#include "platform/render/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ImageFillMask.h"
#include "platform/render/ScreenBox.h"
#include "platform/render/SpriteDrawing.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// A button tints the image on its own object by its state, as the engines' default colour
// transition does: held down it darkens, not interactable it also fades to half.
constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

// What every drawing function needs, passed down by reference. It holds references itself, so it
// is valid just for the Draw call that built it.
struct Target {
    ImDrawList& drawList;
    ImFont& font;
    float screenHeight;
};

// The flip swaps the edges: the rectangle's upper edge, y + height, becomes the smaller screen y.
// On a screen 1080 high, y = 100 and height = 50 give min.y = 930 and max.y = 980, so min stays
// the upper-left corner.
ScreenBox BoxOnScreen(const RectTransform& rect, float screenHeight) {
    const RectTransform::Rect world = RectTransformUtility::WorldRect(rect);
    return {{world.x, screenHeight - (world.y + world.height)},
            {world.x + world.width, screenHeight - world.y}};
}

// White leaves the image's colour as it is when multiplied in, so it stands for "no button" and
// "inactive button" too. Interactable is asked before IsPressed: a button disabled while held
// shows the disabled tint.
Color ButtonTint(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    if (!button || !button->IsActiveAndEnabled()) {
        return Color::White();
    }
    if (!button->Interactable()) {
        return DISABLED_TINT;
    }
    return button->IsPressed() ? PRESSED_TINT : Color::White();
}

// One copy of a graphic that a Shadow or an Outline draws under it: screen pixels, y down.
struct EffectCopy {
    Vector2 offset;
    Color color;
};

// The copies the object's enabled shadows and outlines make of a graphic of that alpha, in
// component order: one per shadow, four per outline (at ±x, ±y). Their distances are reference
// pixels with y up, so they scale with the canvas and flip to the screen's y down.
std::vector<EffectCopy> EffectCopies(const GameObject& object, Vector2 screenScale,
                                     float graphicAlpha) {
    std::vector<EffectCopy> copies;
    // Outline derives from Shadow, so this one query is meant to give both kinds in component
    // order; the cast below tells them apart.
    for (const Shadow* effect : object.GetComponents<Shadow>()) {
        if (!effect->Enabled()) {
            continue;
        }
        Color color = effect->EffectColor();
        if (effect->UseGraphicAlpha()) {
            // A graphic of alpha 0.5 with an effect of alpha 0.5 gets a copy of alpha 0.25. Images
            // pass their tinted alpha, so the shadow of a disabled button fades along with it.
            color.a *= graphicAlpha;
        }
        // A distance of (2, -3) at scale 2 becomes (4, 6): right and down on screen.
        const Vector2 distance(effect->EffectDistance().x * screenScale.x,
                               -effect->EffectDistance().y * screenScale.y);
        if (!dynamic_cast<const Outline*>(effect)) {
            copies.push_back({distance, color});
            continue;
        }
        for (const Vector2 sign :
             {Vector2(1, 1), Vector2(-1, 1), Vector2(1, -1), Vector2(-1, -1)}) {
            copies.push_back({{distance.x * sign.x, distance.y * sign.y}, color});
        }
    }
    return copies;
}

// The image's sprite and glyph once in a flat colour: what its shadows and outlines draw.
void DrawImageCopy(const Image& image, const ScreenBox& box, Color color, float pixelsPerUnit,
                   const Target& target) {
    // The mask is built over the shifted box, so a partly filled image casts an equally cut copy.
    // Reusing the image's own mask would cut the copy at the unshifted place.
    const ImageFillMask mask(box, image.FillMethod(), image.FillAmount());
    if (mask.Empty()) {
        return;
    }
    const VectorSprite* sprite = image.Sprite();
    SpriteDrawing::DrawSilhouette(target.drawList, sprite, box, color, pixelsPerUnit, mask);
    if (sprite) {
        // The glyph takes the effect's colour and keeps just the alpha of its own, as
        // DrawSilhouette does for the shapes.
        const Color glyph{color.r, color.g, color.b, color.a * sprite->GlyphColor().a};
        SpriteDrawing::DrawGlyph(target.drawList, target.font, sprite->Glyph(), box, glyph, mask);
    }
}

void DrawImage(const Image& image, const RectTransform& rect, const Target& target) {
    const Color tint = image.GetColor() * ButtonTint(image.GetGameObject());
    const ScreenBox box = BoxOnScreen(rect, target.screenHeight);
    // Leaving here skips the copies as well: a fully clear image has no shadow, even if the effect
    // ignores the graphic's alpha.
    if (tint.a <= 0.0f || box.Width() <= 0.0f || box.Height() <= 0.0f) {
        return;
    }
    const ImageFillMask mask(box, image.FillMethod(), image.FillAmount());
    if (mask.Empty()) {
        return;
    }
    const Vector2 scale = RectTransformUtility::ScreenScale(rect);
    // Outline widths need one factor for both axes, so the smaller one counts: a scale of (2,
    // -1.5) gives 1.5. The absolute values keep a mirrored element from getting a negative width.
    const float pixelsPerUnit = std::min(std::abs(scale.x), std::abs(scale.y));
    for (const EffectCopy& copy : EffectCopies(image.GetGameObject(), scale, tint.a)) {
        DrawImageCopy(image, {box.min + copy.offset, box.max + copy.offset}, copy.color,
                      pixelsPerUnit, target);
    }
    const VectorSprite* sprite = image.Sprite();
    SpriteDrawing::DrawSprite(target.drawList, sprite, box, tint, pixelsPerUnit, mask);
    if (sprite) {
        SpriteDrawing::DrawGlyph(target.drawList, target.font, sprite->Glyph(), box,
                                 sprite->GlyphColor() * tint, mask);
    }
}

// The camera's texture over the element; GL keeps its rows bottom-up, so v runs upwards.
void DrawCameraImage(const CameraImage& view, const RectTransform& rect, const Target& target) {
    const Color tint = view.GetColor();
    // 0 is GL's name for no texture, so there is no picture to show yet.
    if (view.Texture() == 0 || tint.a <= 0.0f) {
        return;
    }
    const ScreenBox box = BoxOnScreen(rect, target.screenHeight);
    // Widened to pointer size first, so the cast also holds where ImTextureID is a pointer.
    const ImTextureID texture =
        reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(view.Texture()));
    target.drawList.AddImage(
        texture, ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y), ImVec2(0.0f, 1.0f),
        ImVec2(1.0f, 0.0f), ImGui::ColorConvertFloat4ToU32(ImVec4(tint.r, tint.g, tint.b, tint.a)));
}

// Steps over one UTF-8 character: continuation bytes have 10 as their top bits and are skipped
// with their lead byte, so a two-byte character moves the pointer by 2. The first step is
// unchecked, so `at` must be before `end`.
const char* NextCharacter(const char* at, const char* end) {
    ++at;
    while (at < end && (static_cast<unsigned char>(*at) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

std::string_view TrimTrailingBlanks(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// Breaks one paragraph at word boundaries to the width; a word wider than the width is split.
void WrapParagraph(const ImFont& font, float scale, std::string_view paragraph, float width,
                   std::vector<std::string_view>& lines) {
    const char* at = paragraph.data();
    const char* end = at + paragraph.size();
    // An empty paragraph still adds a line, so blank lines in the text keep their height.
    if (at == end) {
        lines.emplace_back();
        return;
    }
    while (at < end) {
        // If not even one character fits, the wrap position can be `at` itself. Taking one whole
        // character then keeps the loop moving and leaves no UTF-8 sequence cut in two.
        const char* lineEnd = font.CalcWordWrapPositionA(scale, at, end, width);
        if (lineEnd <= at) {
            lineEnd = NextCharacter(at, end);
        }
        lines.push_back(TrimTrailingBlanks({at, static_cast<std::size_t>(lineEnd - at)}));
        at = lineEnd;
        // Blanks at a break belong to neither line. The skip comes after a line was taken, so a
        // paragraph's leading indentation survives.
        while (at < end && (*at == ' ' || *at == '\t')) {
            ++at;
        }
    }
}

// The lines are views into `text`, which must outlive them. "a\n\nb" gives three lines, and a
// trailing newline gives an empty last one. Without a further newline the count passed to substr
// is huge, and substr cuts it to the rest of the text.
std::vector<std::string_view> WrapLines(const ImFont& font, float size, std::string_view text,
                                        float width) {
    std::vector<std::string_view> lines;
    const float scale = size / font.FontSize;
    for (std::size_t start = 0;;) {
        const std::size_t newline = text.find('\n', start);
        WrapParagraph(font, scale, text.substr(start, newline - start), width, lines);
        if (newline == std::string_view::npos) {
            return lines;
        }
        start = newline + 1;
    }
}

float LineLeft(const ScreenBox& box, float lineWidth, TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return box.min.x;
        case TextAlignment::Right:
            return box.max.x - lineWidth;
        case TextAlignment::Center:
            break;
    }
    return box.Centre().x - lineWidth * 0.5f;
}

void DrawLines(const std::vector<std::string_view>& lines, const Text& text, const ScreenBox& box,
               float size, ImU32 color, const Target& target) {
    // The font size is also the line height. Three lines of size 20 around a centre at y = 200
    // start at 170, 190 and 210.
    float top = box.Centre().y - size * static_cast<float>(lines.size()) * 0.5f;
    for (std::string_view line : lines) {
        const char* begin = line.data();
        const char* end = begin + line.size();
        const float width = target.font.CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x;
        target.drawList.AddText(&target.font, size,
                                ImVec2(LineLeft(box, width, text.Alignment()), top), color, begin,
                                end);
        top += size;
    }
}

// Wrapped to the element's width and centred on its height; lines overflowing it are drawn.
// Shadows and outlines are the same lines in their colours, drawn first.
void DrawText(const Text& text, const RectTransform& rect, const Target& target) {
    const ImU32 color = SpriteDrawing::PackColor(text.GetColor());
    const ScreenBox box = BoxOnScreen(rect, target.screenHeight);
    const Vector2 scale = RectTransformUtility::ScreenScale(rect);
    const float size = text.FontSize() * std::abs(scale.y);
    // Alpha is tested after packing, so a value too small for the packed colour counts as clear
    // too.
    if ((color & IM_COL32_A_MASK) == 0 || text.GetText().empty() || size <= 0.0f ||
        box.Width() <= 0.0f) {
        return;
    }
    // Wrapped once and shared with the copies, so their lines break at the same places.
    const std::vector<std::string_view> lines =
        WrapLines(target.font, size, text.GetText(), box.Width());
    for (const EffectCopy& copy : EffectCopies(text.GetGameObject(), scale, text.GetColor().a)) {
        DrawLines(lines, text, {box.min + copy.offset, box.max + copy.offset}, size,
                  SpriteDrawing::PackColor(copy.color), target);
    }
    DrawLines(lines, text, box, size, color, target);
}

// Graphics on one object are drawn in component order, a later one over an earlier. Without a
// RectTransform the object draws nothing itself, but DrawTree still visits its children.
void DrawGraphics(const GameObject& object, const Target& target) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->Enabled()) {
                DrawImage(*image, *rect, target);
            }
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (text->Enabled()) {
                DrawText(*text, *rect, target);
            }
        } else if (const auto* view = dynamic_cast<const CameraImage*>(component.get())) {
            if (view->Enabled()) {
                DrawCameraImage(*view, *rect, target);
            }
        }
    }
}

// An enabled mask narrows ImGui's clip rectangle (inside any mask above it) for its subtree;
// undone when the subtree is drawn.
class MaskClip {
public:
    MaskClip(const GameObject& object, const Target& target) : drawList(target.drawList) {
        const RectMask2D* mask = object.GetComponent<RectMask2D>();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        clips = mask && rect && mask->Enabled();
        if (clips) {
            const ScreenBox box = BoxOnScreen(*rect, target.screenHeight);
            // `true` intersects the rectangle with the current one, so a nested mask can't widen
            // its parent's.
            drawList.PushClipRect(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y), true);
        }
    }
    // Pops by the flag kept from construction, so each push is matched by exactly one pop.
    ~MaskClip() {
        if (clips) {
            drawList.PopClipRect();
        }
    }
    // A copy would pop the same rectangle a second time.
    MaskClip(const MaskClip&) = delete;
    MaskClip& operator=(const MaskClip&) = delete;

private:
    ImDrawList& drawList;
    bool clips = false;
};

// Parents before children, siblings in order. A disabled canvas below the root hides its
// subtree, as it does in the engines.
void DrawTree(const Transform& node, const Target& target) {
    const GameObject& object = node.GetGameObject();
    const Canvas* nestedCanvas = object.GetComponent<Canvas>();
    // ActiveSelf is enough below the canvas, as the recursion doesn't go past an inactive parent.
    if (!object.ActiveSelf() || (nestedCanvas && !nestedCanvas->Enabled())) {
        return;
    }
    // Must stay a named local: it lives until the children are drawn, and covers the object's own
    // graphics too.
    const MaskClip clip(object, target);
    DrawGraphics(object, target);
    for (const Transform* child : node.Children()) {
        DrawTree(*child, target);
    }
}

// Any canvas above counts, even a disabled one. Nested canvases are reached through DrawTree, so
// listing them as roots would draw them twice.
bool IsRootCanvas(const Canvas& canvas) {
    for (const Transform* at = canvas.GetTransform().Parent(); at; at = at->Parent()) {
        if (at->GetGameObject().GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

std::vector<const Canvas*> CanvasesInDrawOrder(const World& world) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->Enabled() && IsRootCanvas(*canvas)) {
            canvases.push_back(canvas);
        }
    }
    // Orders 1, 0, 1 come out as the second canvas, then the first, then the third, which ends up
    // on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return canvases;
}

}  // namespace

void UiRenderer::Draw(World& world, ImDrawList& drawList, Vector2 screenSize) {
    const Target target{drawList, *ImGui::GetFont(), screenSize.y};
    for (const Canvas* canvas : CanvasesInDrawOrder(world)) {
        DrawTree(canvas->GetTransform(), target);
    }
}

// Unlike Draw, this also asks nested canvases.
bool UiRenderer::HidesWorld(const World& world) {
    for (const Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->Enabled() && canvas->HidesWorld()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
