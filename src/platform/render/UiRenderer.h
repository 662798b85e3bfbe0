#pragma once

#include "platform/core/Vector2.h"

struct ImDrawList;

namespace engine {

class World;

// Draws every active canvas of the world into an ImGui draw list: canvases by sorting order
// (ties keep the order they were found in), and inside each canvas its elements in hierarchy
// order, parents before children, so a later sibling covers an earlier one.
//
// Element rectangles come from RectTransformUtility (the canvas scale factor, anchors, pivots
// and the Transforms' scale), so what is drawn is exactly what the pointer router hits. Those
// rectangles have their origin at the screen's lower-left corner; ImGui's is the upper-left,
// so y is flipped against screenSize.y. The layout is made for the size Screen reports, so the
// window keeps Screen's size equal to the screenSize it passes.
//
// Drawn: Images (colour, vector sprite, horizontal/vertical/radial fill), Texts, CameraImages
// (the texture the window drew their camera's view into, see CameraImageRenderer), and through
// them Buttons and the Joystick's base and handle. A disabled graphic, an inactive object or a
// colour with alpha 0 draws nothing. A button tints the image on its own object as the
// engines' default colour transition does (darker while held, faded when not interactable).
// Texts wrap at word boundaries to their rectangle's width and are centred on its height.
// A Shadow or Outline on a graphic's object draws the graphic again under it, offset and in one
// flat colour (a sprite's clear parts stay clear): a shadow once, an outline four times.
// An enabled RectMask2D clips its subtree to its rectangle (ImGui clip rectangles, so the
// cut is made by the GPU's scissor and the vertices stay whole).
class UiRenderer {
public:
    // Between ImGui::NewFrame and ImGui::Render: texts use the current ImGui font.
    static void Draw(World& world, ImDrawList& drawList, Vector2 screenSize);
    // Whether an active canvas hides the world (Canvas::HidesWorld).
    static bool HidesWorld(const World& world);
};

}  // namespace engine
