#pragma once

#include <any>
#include <string>
#include <vector>

#include "ui/BaseUIComp.h"
#include "ui/UILayer.h"

namespace NimloExtension::UI {

// A menu that CanvasManager loads from "UI/" and stacks on the layer its template names.
class BaseUIMenu : public BaseUIComp {
public:
    // Called on every OpenUI, before the menu is listed as open.
    virtual void Init(const std::vector<std::any>& initParams) { (void)initParams; }
    virtual void Close();
    virtual void OnBackClick() {}

    UILayer GetUILayer() const { return uiLayer; }
    void SetUILayer(UILayer layer) { uiLayer = layer; }
    // The name the menu was first loaded under.
    const std::string& UIID() const { return uiId; }
    void SetUIID(std::string id) { uiId = std::move(id); }

    template <class R>
    static void Reflect(R& r) {
        BaseUIComp::Reflect(r);
        r.Field("UILayer", &BaseUIMenu::uiLayer);
    }

private:
    UILayer uiLayer = UILayer::Menu;
    std::string uiId;
};

}  // namespace NimloExtension::UI
