#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/BaseUIMenu.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace NimloExtension::UI {

// The layered menu manager of the service-wrapper toolkit: menus loaded by name from
// `UIPath` are stacked on three layers (Menu, Popup, Top), each a child of one "UI" object
// that fills the manager. A menu opened twice is listed twice, and each CloseUI takes one
// entry off its layer's list.
class CanvasManager : public engine::Behaviour {
public:
    // Passed as the sibling position: draw on top of the menu's layer.
    static constexpr int ON_TOP = 99;

    static CanvasManager* Ins() { return instance.Get(); }

    void Awake() override;

    void Init(const std::string& firstOpenUI, const std::vector<std::any>& initParams,
              const std::string& uiDataPath);
    // `overrideChildIndex` is the sibling position within the layer, or ON_TOP.
    void OpenUI(const std::string& name, const std::vector<std::any>& initParams,
                int overrideChildIndex);
    void CloseUI(BaseUIMenu& ui);
    void CloseUI(const std::string& name);

    // Scale 1, anchors (0, 0)-(1, 1), no offsets: the rectangle fills its parent.
    static void SetStretchAll(engine::RectTransform& rect);

    const std::map<std::string, engine::Ref<BaseUIMenu>>& LoadedUI() const { return loadedUI; }
    const std::vector<std::vector<engine::Ref<BaseUIMenu>>>& OpenedUI() const { return openedUI; }
    const std::vector<engine::Ref<engine::Transform>>& UILayerParents() const {
        return uiLayerParents;
    }
    const std::string& UIPath() const { return uiPath; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("dontDestroyOnLoad", &CanvasManager::dontDestroyOnLoad);
    }

private:
    void CreateLayers();
    void Publish();
    BaseUIMenu* Load(const std::string& name);
    void PlaceInLayer(BaseUIMenu& menu, int overrideChildIndex, bool firstLoad);

    static inline engine::Ref<CanvasManager> instance;

    bool dontDestroyOnLoad = false;
    std::map<std::string, engine::Ref<BaseUIMenu>> loadedUI;
    std::vector<std::vector<engine::Ref<BaseUIMenu>>> openedUI;
    std::vector<engine::Ref<engine::Transform>> uiLayerParents;
    std::string uiPath = "UI/";
};

}  // namespace NimloExtension::UI
