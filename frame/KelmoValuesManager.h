#pragma once
// The persistent holder of the remote-tuned values the game wants parsed or combined: the four
// balancing tables, the first wallet value and a few copied numbers, all taken once per process
// when the remote configuration is ready (or after 5 s), plus properties that read their remote
// keys at each call (with development-editor overrides set on the scene's holder).
//
// Components needing the tables test `IsInitialized`; the start-up controller listens to
// `Initialized`, which is raised exactly once per process, also when every table fell back to its
// built-in contents.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/BalancingTables.h"
#include "metagame/PlayerAFKParameters.h"

class KelmoValuesManager : public engine::Component {
public:
    using SkinData = balancing::SkinData;
    using WeaponData = balancing::WeaponData;
    using WeaponList = balancing::WeaponList;
    using WeaponnData = balancing::WeaponnData;
    using WeaponDataList = balancing::WeaponDataList;
    using PieceData = balancing::PieceData;
    using MergePiecePriceList = balancing::MergePiecePriceList;
    using Level = balancing::Level;
    using OfferData = balancing::OfferData;
    using OfferList = balancing::OfferList;

    // The first holder that woke; null once it is destroyed.
    static inline engine::Ref<KelmoValuesManager> Instance;
    static inline bool IsInitialized = false;
    static inline engine::Event<> Initialized;

    // Scene-set: when false the holder does not initialise itself (the start-up controller's
    // `Initialize()` call still does).
    bool autoInit = true;

    WeaponList weaponLists;
    WeaponDataList weaponDataList;
    MergePiecePriceList mergePiecePriceLists;
    OfferList offerLevelLists;

    int initial_available_coins = 0;
    bool enable_dinterstitialcount_popup = true;
    bool enable_leaderboard = false;  // scene-set only
    int rating_level = 4;
    int rating_level_interval = 10;
    int double_gun_introduction = 5;
    int pet_introduction = 5;
    int meta_factory_introduction = 12;
    double target_doors_balancing = 1.0;

    // Development overrides: used only while running in the development editor
    // (engine::RuntimePlatform::LinuxEditor); on a device every property reads its remote key.
    bool overrideSettingsPopupInEditor = false;
    bool settingsPopupEnabled = false;
    bool powerSaveModeEnabled = false;
    int powerSaveCheckLevel = 3;
    int powerSaveFpsThreshold = 30;
    bool overrideEndOfLevelBlocksInEditor = false;
    std::string endOfLevelBlocksJson = "{\"blocksHpByWeapon\":[]}";
    bool overrideAfkInEditor = false;
    bool afkEnabled = false;
    float afkTimer = 5.0f;
    float afkIsTimer = 5.0f;
    bool overrideBeforeEolRewardInEditor = false;
    bool beforeEolRewardEnabled = false;
    int beforeEolRewardWatchedRvNeeded = 0;
    bool overrideInventoryExitInEditor = false;
    bool inventoryExitEnabled = false;
    bool overrideFactoryExitInEditor = false;
    bool factoryExitEnabled = false;
    bool overrideLocalizationInEditor = false;
    bool localizationEnabled = false;
    bool overrideReviveInEditor = false;
    std::string reviveBlocksBeforeWeapon = "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0";
    int reviveFirstLevel = 4;
    bool overrideLoadingScreenInEditor = false;
    int loadingScreenVariant = 0;
    bool overrideWeaponPartSkinsInEditor = false;
    bool weaponPartSkinsEnabled = false;
    int weaponPartSkinAfterRegularUnlock = 1;
    int weaponPartSkinMinimumItemTier = 3;
    float weaponPartSkinStatBoost = 1.5f;
    bool overrideBottomBarInEditor = false;
    bool bottomBarWithBanner = true;
    bool bottomBarMenusEnabled = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the tables and copies the values, then sets `IsInitialized` and raises `Initialized`.
    // Runs its body once per process; later calls return at once.
    void Initialize();

    // Properties: each reads its remote key (or the editor override) at the call. Static, so they
    // answer also before / without a holder (then without overrides).
    static bool UseSettingsPopup();
    static bool PowerSaveModeEnabled();
    static int PowerSaveCheckLevel();
    static int PowerSaveFpsThreshold();
    // S_AFK_IS_CONFIG; text that does not parse gives the default {false, 5, 5}.
    static PlayerAFKParameters AfkIsParameters();
    static int IsTriggerWatchedRvNeeded();
    // False while the rewarded videos watched ("WatchedRVs") are below IsTriggerWatchedRvNeeded.
    static bool IsBeforeEolReward();
    static bool IsOnInventoryExit();
    static bool IsOnFactoryExit();
    static std::string EndOfLevelBlocksJson();
    static bool UseLocalization();
    // S_RV_REVIVE_BLOCKS_BEFORE_WEAPON split at "_"; a bad piece gives the default 19 zeros.
    static std::vector<int> ReviveBlocksBeforeWeapon();
    static int ReviveFirstLevel();
    static int LoadingScreenVariant();
    static bool WeaponPartSkinsEnabled();
    static int WeaponPartSkinAfterRegularUnlock();
    static int WeaponPartSkinMinimumItemTier();
    static float WeaponPartSkinStatBoost();
    static bool ShouldShowBannerWithBottomBar();
    static bool BottomBarMenusEnabled();

    // Skins on, parts revealed ("NewItemOpenedCount") >= WeaponPartSkinAfterRegularUnlock, and
    // level >= WeaponPartSkinMinimumItemTier.
    static bool UseWeaponPartSkins(int level);

    // Look-ups in the live holder's tables (the built-in tables while there is none). An index
    // outside the table is logged and gives 0.
    // 0 for skin 0; else the price of skin entry skinIndex - 1 of weapon weaponIndex.
    static int GetWeaponSkinPrice(int weaponIndex, int skinIndex);
    // startingPrice + increaseAmount * pieceIndex; logs "<increase> / <piece> price".
    static int GetMergePiecePrice(int weaponIndex, int pieceIndex);
    // playCountToUnlockWeapon of weapon weaponIndex.
    static int GetWeaponData(int weaponIndex);

    // The process-wide reset of the start-up hook (before the first scene loads): no handlers of
    // `Initialized`, not initialised. Also for tests.
    static void ResetStatics();

private:
    bool initializing_ = false;
};
