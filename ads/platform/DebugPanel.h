#pragma once
// The tool kit's debug panel (a level jump and the simulated-ads switch) and the developer
// components that scenes may hold without any effect on the game.
#include <memory>
#include <string>

#include "ads/platform/AdName.h"
#include "ads/platform/ZqUIManager.h"
#include "engine/DataAsset.h"

namespace engine {
class InputField;
class Toggle;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

class DebugPanel : public ZQTOOL::UIBase {
public:
    engine::Ref<engine::InputField> goldField, NextLevel, expField;
    engine::Ref<engine::Toggle> adToggle;
    engine::Ref<engine::Button> btnFps;

    void Start() override;
    // A whole number in the 32-bit range (sign and blanks allowed) goes to GameManager.SetLevel;
    // anything else does nothing.
    void OnLevelEntered(const std::string& text);

private:
    void Nothing() {}
    void NothingText(const std::string&) {}
    void OnAdToggle(bool on);
};

class TestScript : public engine::Component {
public:
    void Start() override;
};

class TestDemo : public engine::Component {
public:
    void Start() override;
};

class GemsConfig : public engine::DataAsset {
public:
    int gems = 0, exp = 0, video = 0;
    ZQTOOL::ADNAME adName = ZQTOOL::ADNAME::NONE;
};

class SetMaterial : public engine::Component {
public:
    static constexpr const char* kMaterialName = "EggURP";
    // The white material, made on first read and kept.
    static std::shared_ptr<engine::Material> eggURP();
    engine::Ref<engine::SkinnedMeshRenderer> eggRenderer;

private:
    static inline std::shared_ptr<engine::Material> _egg;
};

class MyText : public engine::Component {};
class StTestPanel : public engine::Component {};
