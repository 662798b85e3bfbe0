#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/VectorSprite.h"

// One tab button of the upgrade screen: a tap selects it, and the screen then lists the
// upgrades of list Index(). The screen numbers its tabs by their place in its list.
class UpgradeTab : public engine::Behaviour {
public:
    // Raised with this tab when a tap selects it.
    engine::Event<UpgradeTab*> OnSelectTab;

    void Start() override;
    void OnDestroy() override;

    // A tab that a tap selected ignores further taps. The first tab that the screen makes
    // current on its first opening was not tapped, so a tap on it still lists its rows anew.
    void OnClick();
    // The tab icon's look; the selection itself is left as it is.
    void ShowSelected(bool selected);
    void SetIsSelected(bool value) { isSelected = value; }
    bool IsSelected() const { return isSelected; }

    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    const engine::VectorSprite* SelectedSprite() const { return selectedSprite; }
    const engine::VectorSprite* DeselectedSprite() const { return deselectedSprite; }
    const engine::VectorSprite* ItemBGSprite() const { return itemBGSprite; }
    engine::Image* TabIcon() const { return tabIcon.Get(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("selectedSprite", &UpgradeTab::selectedSprite);
        r.Field("deselectedSprite", &UpgradeTab::deselectedSprite);
        r.Field("itemBGSprite", &UpgradeTab::itemBGSprite);
        r.Field("tabIcon", &UpgradeTab::tabIcon);
    }

private:
    engine::VectorSprite* selectedSprite = nullptr;
    engine::VectorSprite* deselectedSprite = nullptr;
    engine::VectorSprite* itemBGSprite = nullptr;  // the rows' background while this tab shows
    engine::Ref<engine::Image> tabIcon;
    bool isSelected = false;
    int index = 0;
};
