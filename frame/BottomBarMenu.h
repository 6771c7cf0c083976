#pragma once
// The bottom tab bar of the home screen: five tabs, each greyed with its unlock level until the
// player reaches it; choosing another tab asks the UI hub to switch pages, then tells listeners.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UIManager;

enum class MenuType { None = 0, Home = 1, Inventory = 2, Shop = 3, Skins = 4, MetaFactory = 5 };

class BottomBarButtonData {
public:
    virtual ~BottomBarButtonData() = default;
    MenuType menuType = MenuType::None;
    std::string buttonName;  // string-table key
    int unlockLevel = 1;
    std::string iconAvailable, iconUnavailable;

    virtual int UnlockLevel() const { return unlockLevel; }
    virtual bool IsAvailable() const;
    std::string ButtonName() const;
};

// The factory tab: unlocked by the factory tutorial, at the tuned introduction level.
class BottomBarFactoryButtonData : public BottomBarButtonData {
public:
    int UnlockLevel() const override;
    bool IsAvailable() const override;
};

class BottomBarButton : public engine::Component {
public:
    const BottomBarButtonData* buttonData = nullptr;
    engine::Ref<engine::Image> icon, background;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> nameTextField;
    engine::Ref<engine::GameObject> lockedIcon;
    engine::Color bgSelected{0.2f, 0.45f, 0.9f, 1}, bgUnselected{0.1f, 0.16f, 0.35f, 1}, bgLocked{0.4f, 0.4f, 0.4f, 1};
    std::string levelToUnlockString = "LevelToUnlock";
    engine::Event<MenuType> OnClickedEvent;

    void OnClick();
    void Init(MenuType current);
};

class BottomBarMenu : public engine::Component {
public:
    static engine::Ref<BottomBarMenu> Instance;
    std::vector<engine::Ref<BottomBarButton>> buttons;
    static inline engine::Event<MenuType> OnMenuButtonClicked;
    MenuType currentMenu = MenuType::None;
    engine::Ref<UIManager> uiManager;
    bool initialized = false;

    void Awake() override;
    void Init();
    bool ShouldEnable() const;
    void OnButtonClicked(MenuType type);
    void UpdateBar(MenuType type);

private:
    void Redraw();
};
