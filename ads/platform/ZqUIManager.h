#pragma once
// The tool kit's panel manager: its panels by class, its background music, the device's Back key
// (the channel's exit dialog, else the tool kit's exit panel) and the audio keys B and N. It comes
// from the tool kit's template; until then Inst is null and callers skip it.
#include <any>
#include <map>
#include <typeindex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace ZQTOOL {

// The base of every tool-kit panel. With isReturn set a panel ignores Show and Hide.
class UIBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> bgBut;
    bool _isEnable = false;
    bool isReturn = false;

    bool isEnable() const { return _isEnable; }
    virtual void Show(const std::any& data = {});
    virtual void Hide();
    virtual void BgClick() {}
    // Alpha and activity only, leaving the other flags.
    void EditorShow();
    void EditorHide();

private:
    engine::CanvasGroup* Group();
};

class ZqUIManager : public engine::Component {
public:
    static constexpr const char* kExitPanelName = "ExitPanel";
    static inline engine::Ref<ZqUIManager> Inst;

    // The tool kit's music source.
    engine::Ref<engine::AudioSource> Bgm;
    // The panels, registered by their own class when the manager wakes.
    std::vector<engine::Ref<UIBase>> _uibase;
    std::map<std::type_index, engine::Ref<UIBase>> DicUIPanel;

    bool IsQuit() const { return _isQuit; }
    void SetIsQuit(bool v) { _isQuit = v; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Enables the music source; it plays muted when state is false.
    void SetBgmMute(bool state);

    // The registered panel of that class, shown or hidden; null when none is registered.
    UIBase* Show(std::type_index type, const std::any& data = {});
    bool GetShow(std::type_index type) const;
    void Hide(std::type_index type);
    UIBase* Find(std::type_index type) const;
    template <class T>
    T* Show(const std::any& data = {}) {
        return static_cast<T*>(Show(std::type_index(typeid(T)), data));
    }
    template <class T>
    bool GetShow() const {
        return GetShow(std::type_index(typeid(T)));
    }
    template <class T>
    void Hide() {
        Hide(std::type_index(typeid(T)));
    }
    template <class T>
    T* Find() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }

    // Back: the channel's exit dialog when it has one; otherwise, unless the exit panel is open,
    // the preferences are saved and the exit panel is shown.
    void OnBack();

private:
    bool _isQuit = false;
};

}  // namespace ZQTOOL
