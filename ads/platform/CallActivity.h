#pragma once
// The tool kit's debug, review and simulated-ad flags. On the device they are activity calls,
// asked anew on every read; in the editor they come from the data asset "TRELLDebug". Only the
// tester's "DEBUGVIDEO" is stored.
#include <string>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ZQTOOL {

// True in the editor build (the editor platform); the device answers come from the activity.
bool InEditor();

class TrellDebug : public engine::DataAsset {
public:
    static constexpr const char* kAssetName = "TRELLDebug";
    bool _AdWbState = false;
    bool _IsPingce = false;
    bool _IsMenu = false;

    // The loaded asset, or null when there is none (logged once).
    static TrellDebug* Instance();
    // The flags hold only in the editor.
    bool IsMenu() const { return InEditor() && _IsMenu; }
    bool IsPingce() const { return InEditor() && _IsPingce; }
    bool AdWbState() const { return InEditor() && _AdWbState; }

private:
    static inline engine::Ref<TrellDebug> _Instance;
};

class TrellDebugManager {
public:
    static TrellDebug* ISADDEBUG();

private:
    static inline engine::Ref<TrellDebug> _ISADDEBUG;
};

class CallActivity {
public:
    static constexpr const char* kDebugVideoKey = "DEBUGVIDEO";

    static bool DebugMenu();
    static bool IsPingCe();
    static bool AdVideo();
    // Writes "DEBUGVIDEO" as 1 or 0 and saves at once.
    static void SetAdVideo(bool on);
    // Every ad ready and successful: (DebugMenu and AdVideo) or IsPingCe.
    static bool IsAdDebug();
    static bool GetDebug();
    static std::string DebugVersions();
    // The customer-contact line of the settings popup, or "".
    static std::string GetEmial();
    static bool GetOppoAd();
};

// Shows its object only while the debug menu flag is on.
class DebugActive : public engine::Component {
public:
    bool debugState = false;
    void Start() override;
    void Update() override;
};

class GameCtrl : public engine::Component {
public:
    static inline engine::Ref<GameCtrl> _gameCtrl;
    bool ISADDEBUG = false;
    void Awake() override { _gameCtrl = this; }
};

}  // namespace ZQTOOL
