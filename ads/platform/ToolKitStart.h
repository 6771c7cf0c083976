#pragma once
// The tool kit's start-up: StartUI, in the first scene, starts the video-icon switch and the
// configuration fetch with the periodic interstitial, sends "app_loading_show" and creates the
// persistent panel manager and native-ad anchors from their templates.
#include "ads/platform/ZqSingleton.h"

class ZqToolGameManager : public ZQTOOL::MonoSingleton<ZqToolGameManager> {
public:
    void Init() {}
};

class LoadingUIPanel {
public:
    static constexpr const char* kManagerTemplate = "UI/TRELLUIManager";
    static constexpr const char* kAnchorTemplate = "UI/TRELLHTYSPanel";
    // Creates each persistent template object that is not there yet; a missing template is skipped.
    static void StartZqTool();
};

class StartUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;
};
