/*
 * Start connects the panel's widgets to handlers: text from the level field is parsed and passed
 * to GameManager, the toggle writes through to CallActivity, and the remaining widgets reach empty
 * handlers. The test components only write log lines, at once or through the time manager's
 * callbacks. SetMaterial keeps one material for all callers.
 */
#include "ads/platform/DebugPanel.h"

#include "ads/platform/AutoPlaque.h"
#include "ads/platform/CallActivity.h"
#include "ads/platform/QxToolTimeManager.h"
#include "engine/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "frame/GameManager.h"

void DebugPanel::Start() {
    if (auto* b = btnFps.get()) b->onClick.Add(this, &DebugPanel::Nothing);
    if (auto* f = goldField.get()) f->onEndEdit.Add(this, &DebugPanel::NothingText);
    if (auto* f = expField.get()) f->onEndEdit.Add(this, &DebugPanel::NothingText);
    if (auto* f = NextLevel.get()) f->onEndEdit.Add(this, &DebugPanel::OnLevelEntered);
    if (auto* t = adToggle.get()) {
        // Set silently and before the listener is added, so displaying the current switch does not
        // write it back through OnAdToggle.
        t->SetIsOnWithoutNotify(ZQTOOL::CallActivity::AdVideo());
        t->onValueChanged.Add(this, &DebugPanel::OnAdToggle);
    }
}

void DebugPanel::OnLevelEntered(const std::string& text) {
    const auto level = ParseWholeNumber(text);
    // Tests for a missing value, not for zero: "0" still reaches SetLevel.
    if (!level) return;
    GameManager* game = GameManager::Instance.get();
    if (!game) {
        engine::Debug::Log("DebugPanel: no GameManager here; level " + std::to_string(*level) + " not set");
        return;
    }
    game->SetLevel(*level);
    engine::Debug::Log("设置到指定关卡：" + std::to_string(*level));
}

void DebugPanel::OnAdToggle(bool on) { ZQTOOL::CallActivity::SetAdVideo(on); }

void TestScript::Start() { engine::Debug::Log("STart git"); }

void TestDemo::Start() {
    ZQTOOL::QxToolTimeManager* time = ZQTOOL::QxToolTimeManager::Instance();
    if (!time) return;
    time->CallBackTimeOne(20, [] { engine::Debug::Log("1111111111111"); });
    time->CallBackTimeOne(4, [] { engine::Debug::Log("4444444444444444"); });
}

std::shared_ptr<engine::Material> SetMaterial::eggURP() {
    // The static pointer keeps its own reference, so the material outlives its callers, and a
    // colour changed by one shows for all.
    if (!_egg) {
        _egg = std::make_shared<engine::Material>(kMaterialName);
        _egg->SetColor(engine::Color::White());
    }
    return _egg;
}
