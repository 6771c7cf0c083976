#include "ads/platform/ToolKitStart.h"

#include "ads/platform/AutoPlaque.h"
#include "ads/platform/TjManager.h"
#include "ads/platform/VideoButtons.h"
#include "ads/platform/YuansHTPanel.h"
#include "ads/platform/ZqUIManager.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {
void CreatePersistent(const char* name) {
    const engine::Template* tpl = engine::Resources::Load(name);
    if (!tpl) {
        engine::Debug::LogWarning(std::string("LoadingUIPanel: no template ") + name + "; skipped");
        return;
    }
    engine::DontDestroyOnLoad(engine::Instantiate(*tpl));
}
}  // namespace

void LoadingUIPanel::StartZqTool() {
    if (!engine::FindObjectOfType<ZQTOOL::ZqUIManager>(true)) CreatePersistent(kManagerTemplate);
    if (!engine::FindObjectOfType<YuansHTPanel>(true)) CreatePersistent(kAnchorTemplate);
}

void StartUI::Awake() {
    IsAdVidieoManager::Instance()->GetSwitch();
    GetWebManager::Instance()->Init();
    ZqToolGameManager::Instance();
}

void StartUI::Start() {
    ZQTOOL::TJ::App_loading_show();
    LoadingUIPanel::StartZqTool();
}
