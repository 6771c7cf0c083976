/*
 * Turns remote configuration values into balancing tables and answers questions about tuned
 * settings through static calls. The first holder to wake claims the shared instance and fills its
 * tables with the built-in contents; Initialize later replaces them from the remote texts, sets
 * the ready flag and then tells the listeners. Price and unlock look-ups pick their table by that
 * instance and flag. The setting properties do not wait for initialisation: they ask Kelmo at the
 * call, unless the editor's holder has the matching override switched on.
 */
#include "frame/KelmoValuesManager.h"

#include <limits>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "frame/Kelmo.h"
#include "platform/publisher/Config.h"
#include "weapons/NewItemController.h"

namespace {

constexpr double kRemoteWaitSeconds = 5.0;

// Each process starts with no handlers and not initialised.
engine::StartupHook resetHook(engine::StartupPhase::BeforeSceneLoad, [] { KelmoValuesManager::ResetStatics(); });

// The holder whose development overrides apply: only in the development editor.
const KelmoValuesManager* EditorHolder() {
    // A null result sends the caller on to the remote value, so override fields saved in a scene
    // have no effect on a device. In the editor it is also null while no holder is alive, so
    // callers test the pointer before the override flag.
    if (engine::Application::platform() != engine::RuntimePlatform::LinuxEditor) return nullptr;
    return KelmoValuesManager::Instance.get();
}

// The JSON shape of the idle-timer settings.
struct AfkRecord {
    // AfkIsParameters fills this record by position for the editor override, so exchanging the two
    // timer fields would swap their values without a compile error.
    bool enabled = false;
    float afkTimer = 5.0f;
    float isTimer = 5.0f;
    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("afkTimer", afkTimer);
        v("isTimer", isTimer);
    }
};

PlayerAFKParameters ToParameters(const AfkRecord& r) {
    PlayerAFKParameters p;
    p.enabled = r.enabled;
    p.afkTimer = r.afkTimer;
    p.isTimer = r.isTimer;
    return p;
}

// Tables of the live holder once it has them; the built-in tables otherwise.
const balancing::WeaponList& SkinTable() {
    // Built on the first call and kept, so that a reference can be returned in both cases. A
    // reference into the holder is good only while the holder lives, and Initialize replaces the
    // contents behind it, so read from it at once and do not store it.
    static const balancing::WeaponList builtIn = balancing::DefaultWeaponList();
    const KelmoValuesManager* m = KelmoValuesManager::Instance.get();
    return m && KelmoValuesManager::IsInitialized ? m->weaponLists : builtIn;
}
const balancing::WeaponDataList& ProgressTable() {
    static const balancing::WeaponDataList builtIn = balancing::DefaultWeaponDataList();
    const KelmoValuesManager* m = KelmoValuesManager::Instance.get();
    return m && KelmoValuesManager::IsInitialized ? m->weaponDataList : builtIn;
}
const balancing::MergePiecePriceList& MergeTable() {
    static const balancing::MergePiecePriceList builtIn = balancing::DefaultMergePiecePriceList();
    const KelmoValuesManager* m = KelmoValuesManager::Instance.get();
    return m && KelmoValuesManager::IsInitialized ? m->mergePiecePriceLists : builtIn;
}

template <class List>
bool InRange(const List& list, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. A list
    // of 3 accepts 0 to 2, and an empty list accepts nothing.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

void KelmoValuesManager::ResetStatics() {
    Initialized.Clear();
    IsInitialized = false;
}

void KelmoValuesManager::Awake() {
    // A fresh world (Engine::Reset) starts like a fresh process.
    static const int resetHookId = engine::Engine::AddResetHook([] { ResetStatics(); });
    (void)resetHookId;
    // A later holder leaves here with its tables unfilled. Start and OnDestroy compare with
    // Instance as well, so a duplicate neither starts the wait nor disturbs the live holder.
    if (!engine::ClaimFirst(Instance, this)) return;
    // Until Initialize the tables hold the built-in contents, so early readers get sane prices.
    weaponLists = balancing::DefaultWeaponList();
    weaponDataList = balancing::DefaultWeaponDataList();
    mergePiecePriceLists = balancing::DefaultMergePiecePriceList();
    offerLevelLists = balancing::DefaultOfferList();
}

namespace {
// Polls until the configuration is ready or the wait has run out. The comparison is strict:
// started at 10.0, it gives up at the first check after 15.0. Running out of time still leads to
// Initialize, which then uses whatever Kelmo returns at that moment.
engine::Routine WaitForRemoteThenInitialize(KelmoValuesManager* self) {
    const double start = engine::Time::timeAsDouble();
    co_await engine::WaitUntil([start] {
        return publisher::Config::initialized() || engine::Time::timeAsDouble() - start > kRemoteWaitSeconds;
    });
    self->Initialize();
}
}  // namespace

void KelmoValuesManager::Start() {
    if (Instance.get() != this || !autoInit) return;
    StartCoroutine(WaitForRemoteThenInitialize(this));
}

void KelmoValuesManager::OnDestroy() {
    // Only the claimed holder may clear the shared state. With the flag down and no instance, the
    // look-ups go back to the built-in tables.
    if (Instance.get() != this) return;
    Instance = nullptr;
    IsInitialized = false;
}

void KelmoValuesManager::Initialize() {
    // The holder's own routine and the start-up controller both call this, and whichever comes
    // second returns here. The member flag covers the time until the static one is set, so a call
    // made from inside the body cannot begin a second pass.
    if (IsInitialized || initializing_) return;
    initializing_ = true;

    weaponLists = balancing::ReadWeaponList(Kelmo::WeaponSkinsCosts().value()).table;

    // A wallet spent down to 0 still counts as existing, because the test below is for the key and
    // not for its value.
    initial_available_coins = Kelmo::InitialAvailableCoins();
    // The first wallet value only: an existing wallet is never overwritten.
    if (!engine::Prefs::HasKey("Coin")) engine::Prefs::SetInt("Coin", initial_available_coins);

    // These are copies taken now. A remote value that arrives after the wait ran out does not
    // reach them, unlike the static properties, which ask again at every call.
    enable_dinterstitialcount_popup = Kelmo::EnableDinterstitialcountPopup();
    rating_level = Kelmo::RatingLevel();
    rating_level_interval = Kelmo::RatingLevelInterval();

    weaponDataList = balancing::ReadWeaponDataList(Kelmo::ProgressionBalancing().value()).table;
    mergePiecePriceLists = balancing::ReadMergePiecePriceList(Kelmo::WeaponPartsBalancing().value()).table;
    offerLevelLists = balancing::ReadOfferList(Kelmo::PopupOfferLevels().value()).table;

    double_gun_introduction = Kelmo::DoubleGunIntroduction();
    pet_introduction = Kelmo::PetIntroduction();
    meta_factory_introduction = Kelmo::MetaFactoryIntroduction();
    target_doors_balancing = Kelmo::TargetDoorsBalancing();

    initializing_ = false;
    // Set before the event, so that a handler looking up a price already gets this holder's tables
    // and a handler calling Initialize again returns at once.
    IsInitialized = true;
    Initialized.Invoke();
}

// One override switch governs this and the three power-save properties below, so switching it on
// in the editor replaces all four values together.
bool KelmoValuesManager::UseSettingsPopup() {
    if (auto* m = EditorHolder(); m && m->overrideSettingsPopupInEditor) return m->settingsPopupEnabled;
    return Kelmo::UseSettingsPopup();
}

bool KelmoValuesManager::PowerSaveModeEnabled() {
    if (auto* m = EditorHolder(); m && m->overrideSettingsPopupInEditor) return m->powerSaveModeEnabled;
    return Kelmo::PowersaveSettingEnabled();
}

int KelmoValuesManager::PowerSaveCheckLevel() {
    if (auto* m = EditorHolder(); m && m->overrideSettingsPopupInEditor) return m->powerSaveCheckLevel;
    return Kelmo::PowersaveCheckLevel();
}

int KelmoValuesManager::PowerSaveFpsThreshold() {
    if (auto* m = EditorHolder(); m && m->overrideSettingsPopupInEditor) return m->powerSaveFpsThreshold;
    return Kelmo::PowersaveFpsThreshold();
}

PlayerAFKParameters KelmoValuesManager::AfkIsParameters() {
    if (auto* m = EditorHolder(); m && m->overrideAfkInEditor)
        return ToParameters(AfkRecord{m->afkEnabled, m->afkTimer, m->afkIsTimer});
    const std::string text = Kelmo::AfkIsConfig();
    AfkRecord record;
    if (engine::JsonResult r = engine::FromJson(text, record); !r) {
        engine::Debug::LogWarning("Remote value S_AFK_IS_CONFIG does not parse (" + r.error + "); using its default");
        // Starts again from a fresh record, so that nothing the failed parse may have written
        // mixes with the default text's values.
        record = AfkRecord{};
        engine::FromJson(Kelmo::DefaultAfkIsConfig(), record);
    }
    return ToParameters(record);
}

int KelmoValuesManager::IsTriggerWatchedRvNeeded() {
    if (auto* m = EditorHolder(); m && m->overrideBeforeEolRewardInEditor) return m->beforeEolRewardWatchedRvNeeded;
    return Kelmo::IsTriggerBeforeEolRvtakenneed();
}

// The count is a gate in front of both the override and the remote switch. With 3 videos needed
// and 2 watched the answer is false even if the reward is enabled; with 3 watched the switch
// decides.
bool KelmoValuesManager::IsBeforeEolReward() {
    // The ad policy's count of watched rewarded videos lives in this preference.
    if (engine::Prefs::GetInt("WatchedRVs", 0) < IsTriggerWatchedRvNeeded()) return false;
    if (auto* m = EditorHolder(); m && m->overrideBeforeEolRewardInEditor) return m->beforeEolRewardEnabled;
    return Kelmo::IsTriggerBeforeEolRewardsEnabled();
}

bool KelmoValuesManager::IsOnInventoryExit() {
    if (auto* m = EditorHolder(); m && m->overrideInventoryExitInEditor) return m->inventoryExitEnabled;
    return Kelmo::IsTriggerOnInventoryExitEnabled();
}

bool KelmoValuesManager::IsOnFactoryExit() {
    if (auto* m = EditorHolder(); m && m->overrideFactoryExitInEditor) return m->factoryExitEnabled;
    return Kelmo::IsTriggerOnFactoryExitEnabled();
}

std::string KelmoValuesManager::EndOfLevelBlocksJson() {
    if (auto* m = EditorHolder(); m && m->overrideEndOfLevelBlocksInEditor) return m->endOfLevelBlocksJson;
    return Kelmo::EolBlocksConfig();
}

bool KelmoValuesManager::UseLocalization() {
    if (auto* m = EditorHolder(); m && m->overrideLocalizationInEditor) return m->localizationEnabled;
    return Kelmo::LocalizationV1Enabled();
}

std::vector<int> KelmoValuesManager::ReviveBlocksBeforeWeapon() {
    if (auto* m = EditorHolder(); m && m->overrideReviveInEditor) {
        // A bad override falls back to the built-in list and not to the remote one, so the editor
        // run stays independent of the remote value. The built-in text has to remain parseable,
        // since its result is used directly.
        if (auto parsed = Kelmo::ParseJoinedInts(m->reviveBlocksBeforeWeapon)) return *parsed;
        engine::Debug::LogWarning("The revive blocks override is not a \"_\"-joined list of integers; using the default");
        return *Kelmo::ParseJoinedInts(Kelmo::DefaultRvReviveBlocksBeforeWeapon());
    }
    return Kelmo::RvReviveBlocksBeforeWeaponList();
}

int KelmoValuesManager::ReviveFirstLevel() {
    if (auto* m = EditorHolder(); m && m->overrideReviveInEditor) return m->reviveFirstLevel;
    return Kelmo::RvReviveFirstlevel();
}

int KelmoValuesManager::LoadingScreenVariant() {
    if (auto* m = EditorHolder(); m && m->overrideLoadingScreenInEditor) return m->loadingScreenVariant;
    return Kelmo::LoadingscreenVariation();
}

// The override switch is shared by the four weapon part skin properties, and UseWeaponPartSkins
// goes through them, so it follows the override too.
bool KelmoValuesManager::WeaponPartSkinsEnabled() {
    if (auto* m = EditorHolder(); m && m->overrideWeaponPartSkinsInEditor) return m->weaponPartSkinsEnabled;
    return Kelmo::WeaponpartSkinchoiceEnabled();
}

int KelmoValuesManager::WeaponPartSkinAfterRegularUnlock() {
    if (auto* m = EditorHolder(); m && m->overrideWeaponPartSkinsInEditor) return m->weaponPartSkinAfterRegularUnlock;
    return Kelmo::WeaponpartSkinchoiceFirstsuggestion();
}

int KelmoValuesManager::WeaponPartSkinMinimumItemTier() {
    if (auto* m = EditorHolder(); m && m->overrideWeaponPartSkinsInEditor) return m->weaponPartSkinMinimumItemTier;
    return Kelmo::WeaponpartSkinchoiceMinimumtier();
}

float KelmoValuesManager::WeaponPartSkinStatBoost() {
    if (auto* m = EditorHolder(); m && m->overrideWeaponPartSkinsInEditor) return m->weaponPartSkinStatBoost;
    return static_cast<float>(Kelmo::WeaponpartSkinchoiceStatboost().value());
}

bool KelmoValuesManager::ShouldShowBannerWithBottomBar() {
    if (auto* m = EditorHolder(); m && m->overrideBottomBarInEditor) return m->bottomBarWithBanner;
    return Kelmo::BottombarWithbanner();
}

bool KelmoValuesManager::BottomBarMenusEnabled() {
    if (auto* m = EditorHolder(); m && m->overrideBottomBarInEditor) return m->bottomBarMenusEnabled;
    return Kelmo::BottombarEnabled();
}

// Both limits are inclusive. With skins enabled, 1 reveal required and a minimum tier of 3, one
// revealed item and level 3 give true, while level 2 gives false.
bool KelmoValuesManager::UseWeaponPartSkins(int level) {
    const int revealed = NewItemController::NewItemOpenedCount();
    return WeaponPartSkinsEnabled() && revealed >= WeaponPartSkinAfterRegularUnlock() &&
           level >= WeaponPartSkinMinimumItemTier();
}

int KelmoValuesManager::GetWeaponSkinPrice(int weaponIndex, int skinIndex) {
    // Skin 0 is free and has no table entry, so the weapon index is not even checked for it. Skin
    // 1 is entry 0, skin 2 is entry 1, and so on.
    if (skinIndex == 0) return 0;
    const auto& weapons = SkinTable().weapons;
    // The weapon test has to come first: the second test indexes the weapon list and runs only
    // when the first has passed.
    if (!InRange(weapons, weaponIndex) ||
        !InRange(weapons[static_cast<std::size_t>(weaponIndex)].skins, skinIndex - 1)) {
        engine::Debug::LogWarning(
            engine::Format("No skin price for weapon {0} skin {1}; using 0", weaponIndex, skinIndex));
        return 0;
    }
    return weapons[static_cast<std::size_t>(weaponIndex)].skins[static_cast<std::size_t>(skinIndex - 1)].price;
}

int KelmoValuesManager::GetMergePiecePrice(int weaponIndex, int pieceIndex) {
    const auto& weapons = MergeTable().weapons;
    if (!InRange(weapons, weaponIndex)) {
        engine::Debug::LogWarning(engine::Format("No merge piece price for weapon {0}; using 0", weaponIndex));
        return 0;
    }
    // The piece index is a multiplier and not a position in a list, so it has no range check. A
    // starting price of 100 with an increase of 50 gives 250 for piece 3.
    const balancing::PieceData& piece = weapons[static_cast<std::size_t>(weaponIndex)];
    engine::Debug::Log(engine::Format("{0} / {1}price", piece.increaseAmount, pieceIndex));
    // Widened so a large stored piece count cannot overflow; the price saturates instead.
    const long long price = static_cast<long long>(piece.startingPrice) +
                            static_cast<long long>(piece.increaseAmount) * static_cast<long long>(pieceIndex);
    // An increase of 2000000 at piece 2000 comes to 4000000000, which is returned as 2147483647
    // and does not wrap to a negative price.
    if (price > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (price < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(price);
}

int KelmoValuesManager::GetWeaponData(int weaponIndex) {
    const auto& weapons = ProgressTable().weapons;
    // An unknown weapon gives the same 0 as an entry whose stored count is 0; the warning is what
    // tells them apart.
    if (!InRange(weapons, weaponIndex)) {
        engine::Debug::LogWarning(engine::Format("No unlock play count for weapon {0}; using 0", weaponIndex));
        return 0;
    }
    return weapons[static_cast<std::size_t>(weaponIndex)].playCountToUnlockWeapon;
}
