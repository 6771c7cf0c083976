/*
 * Keeps a registry of panels keyed by their runtime class and sends show, hide and state requests
 * through it. Awake fills the registry from _uibase, and the class lookups then meet in Find, so
 * until Awake has run they come back empty. UIBase::Show and Hide write the object's activity, the
 * canvas group and _isEnable together, which keeps GetShow in step with the screen. Back goes
 * first to the pay channel's dialog and otherwise to the exit panel, with _isQuit barring a second
 * opening until SetIsQuit clears it.
 */
#include "ads/platform/ZqUIManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "ads/platform/AdManager.h"
#include "ads/platform/PayManager.h"
#include "ads/platform/TjManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace ZQTOOL {

namespace {
// __cxa_demangle hands back a malloc'd buffer that the caller has to free, or null with a nonzero
// status, in which case the mangled name stands in. The text is copied into name before the free,
// and freeing null does nothing.
std::string ClassName(std::type_index type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : type.name();
    std::free(raw);
    return name;
}
}  // namespace

// --- UIBase -------------------------------------------------------------------------------------

engine::CanvasGroup* UIBase::Group() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup.get();
}

void UIBase::Show(const std::any&) {
    if (isReturn) return;
    engine::CanvasGroup* group = Group();
    // The handler is added only while bgBut is empty, so showing the panel again does not stack a
    // second BgClick on the same button.
    if (!bgBut) {
        bgBut = GetComponent<engine::Button>();
        if (!bgBut) bgBut = gameObject()->AddComponent<engine::Button>();
        bgBut->onClick.Add(this, &UIBase::BgClick);
    }
    gameObject()->SetActive(true);
    if (group) {
        group->SetAlpha(1);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    _isEnable = true;
}

void UIBase::Hide() {
    if (isReturn) return;
    gameObject()->SetActive(false);
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(0);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    _isEnable = false;
}

void UIBase::EditorShow() {
    if (engine::CanvasGroup* group = Group()) group->SetAlpha(1);
    gameObject()->SetActive(true);
}

void UIBase::EditorHide() {
    if (engine::CanvasGroup* group = Group()) group->SetAlpha(0);
    gameObject()->SetActive(false);
}

// --- ZqUIManager --------------------------------------------------------------------------------

void ZqUIManager::Awake() {
    Inst = this;
    for (const auto& ref : _uibase) {
        UIBase* panel = ref.get();
        if (!panel) continue;
        // typeid on the dereferenced pointer gives the dynamic class. A derived panel is therefore
        // registered under its own class, and a lookup by its base class does not find it.
        const std::type_index type(typeid(*panel));
        if (DicUIPanel.count(type)) {
            // The first one stays registered.
            engine::Debug::LogError("ZqUIManager: a second panel of class " + ClassName(type) + " on " +
                                    panel->gameObject()->name() + " is not registered");
            continue;
        }
        DicUIPanel.emplace(type, ref);
    }
    // The default of 0 means a player without a stored PowerSaveOn keeps the music as it was set
    // up.
    if (engine::AudioSource* bgm = Bgm.get(); bgm && engine::Prefs::GetInt("PowerSaveOn", 0) == 1) bgm->mute = true;
}

void ZqUIManager::Start() {
    TJ::App_home_show();
    AdManager::Instance().OpenAd(ADNAME::banner);
}

void ZqUIManager::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyUp(KeyCode::Escape)) OnBack();
    if (Input::GetKeyUp(KeyCode::B)) {
        engine::Debug::Log(std::string("<<:") + (engine::AudioListener::pause ? "True" : "False"));
        engine::AudioListener::pause = false;
    }
    if (Input::GetKeyUp(KeyCode::N)) {
        engine::Debug::Log(std::string("<<:") + (engine::AudioListener::pause ? "True" : "False"));
        engine::AudioListener::pause = true;
    }
}

void ZqUIManager::OnBack() {
    Zq::PayManager* pay = Zq::PayManager::Instance();
    // This path returns before _isQuit is touched, so a later Back press can open the channel's
    // dialog again.
    if (pay && pay->IsSupportExit()) {
        pay->OpenExitGame();
        return;
    }
    if (_isQuit) return;
    engine::Prefs::Save();
    _isQuit = true;
    // The exit panel is found by its object name, whatever its class.
    for (const auto& [type, ref] : DicUIPanel)
        if (UIBase* panel = ref.get(); panel && panel->gameObject()->name() == kExitPanelName) {
            panel->Show();
            return;
        }
    engine::Debug::LogWarning("ZqUIManager: no exit panel registered");
}

void ZqUIManager::SetBgmMute(bool state) {
    engine::AudioSource* bgm = Bgm.get();
    if (!bgm) {
        engine::Debug::Log("ZqUIManager: no music source; SetBgmMute skipped");
        return;
    }
    bgm->SetEnabled(true);
    bgm->mute = !state;
}

UIBase* ZqUIManager::Find(std::type_index type) const {
    // Null covers two cases: a class that was never registered, and a registered panel whose
    // reference no longer resolves.
    auto it = DicUIPanel.find(type);
    return it == DicUIPanel.end() ? nullptr : it->second.get();
}

UIBase* ZqUIManager::Show(std::type_index type, const std::any& data) {
    UIBase* panel = Find(type);
    // A panel with isReturn set ignores the call but is still returned, so a non-null result does
    // not prove that it is visible; GetShow tells that.
    if (panel) panel->Show(data);
    return panel;
}

bool ZqUIManager::GetShow(std::type_index type) const {
    UIBase* panel = Find(type);
    return panel && panel->isEnable();
}

void ZqUIManager::Hide(std::type_index type) {
    if (UIBase* panel = Find(type)) panel->Hide();
}

}  // namespace ZQTOOL
