/*
 * Grows a list of order lines on demand. UpdateList makes the lines that are lacking, stacks each
 * new one, and then passes all of them to RequirementItem::ShowOrder with the order.
 */
#include "ui/UIMultiRequirement.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

// The screen has no layout groups, so each line sits one line height below the one before.
void UIMultiRequirement::StackBelowPrevious(RequirementItem& line, std::size_t index) {
    auto* lineRect = line.GetGameObject().GetComponent<engine::RectTransform>();
    if (!lineRect) {
        return;
    }
    // A new line still stands at the prefab's place, which is that of the first line: at y -10 and
    // height 40, index 2 lands at -90. Running this twice on one line would shift it twice.
    const engine::Vector2 first = lineRect->AnchoredPosition();
    lineRect->SetAnchoredPosition(
        {first.x, first.y - static_cast<float>(index) * lineRect->SizeDelta().y});
}

void UIMultiRequirement::UpdateList(const std::vector<ProductRequirement>& requirements) {
    if (!requirementItemprefab && spawnedItems.size() < requirements.size()) {
        engine::Debug::LogWarning("UIMultiRequirement on '" + GetGameObject().Path() +
                                  "' has no requirementItemprefab, so it shows no more than " +
                                  std::to_string(spawnedItems.size()) + " lines");
    }
    while (requirementItemprefab && spawnedItems.size() < requirements.size()) {
        engine::Transform* root = rootRequirements ? rootRequirements.Get() : &GetTransform();
        RequirementItem* line = GetWorld().Instantiate(*requirementItemprefab, root);
        // The size before the line is added is its index, so the first line stays put.
        StackBelowPrevious(*line, spawnedItems.size());
        spawnedItems.emplace_back(line);
    }
    RequirementItem::ShowOrder(spawnedItems, requirements);
}
