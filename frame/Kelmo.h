#pragma once
// The remote value table: one getter per remotely tuned key, with its built-in default. This is the
// only place the game's remote keys and their defaults are written down. A getter returns the
// publisher SDK's observable for the key (convert it to the plain type at the moment of use, e.g.
// `int p = Kelmo::IsPlacement();` or `Kelmo::IsPlacement().value()`); before the remote
// configuration is ready, and for a key the remote side lacks or holds with the wrong type, it reads
// the default. Key prefixes give the type: I_ int, F_ double, B_ bool, S_ string.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/publisher/Config.h"

class Kelmo {
public:
    using IntValue = publisher::Dvr<int>;
    using DoubleValue = publisher::Dvr<double>;
    using BoolValue = publisher::Dvr<bool>;
    using StringValue = publisher::Dvr<std::string>;

    // In the table's declaration order.
    static IntValue& FirstIs();                                    // I_FIRST_IS 6
    static IntValue& RvCooldown();                                 // I_RV_COOLDOWN 2
    static IntValue& IsInterval();                                 // I_IS_INTERVAL 0
    static IntValue& NewWeapon();                                  // I_NEW_WEAPON 25
    static IntValue& IsPlacement();                                // I_IS_PLACEMENT 1
    static DoubleValue& PieceMultiplier();                         // F_PIECE_MULTIPLIER 1.0
    static IntValue& RvCooldowntimer();                            // I_RV_COOLDOWNTIMER 120
    static IntValue& IsIntervaltimer();                            // I_IS_INTERVALTIMER 70
    static IntValue& DoubleGunDuration();                          // I_DOUBLE_GUN_DURATION 1
    static IntValue& NewWeaponUpgrade();                           // I_NEW_WEAPON_UPGRADE 0
    static IntValue& NewFinal();                                   // I_NEW_FINAL 0
    static IntValue& NewLevels();                                  // I_NEW_LEVELS 0
    static IntValue& CameraType();                                 // I_CAMERA_TYPE 0
    static IntValue& CoffeeBreak();                                // I_COFFEE_BREAK 0
    static DoubleValue& AfAdViewBannerTriggerValueThreshold();     // 0.0
    static DoubleValue& AfAdViewInterstitialTriggerValueThreshold();  // 0.0
    static DoubleValue& AfAdViewRewardedVideoTriggerValueThreshold(); // 0.0
    static BoolValue& AfAdViewBannerTriggerEnabled();              // false
    static BoolValue& AfAdViewInterstitialTriggerEnabled();        // false
    static BoolValue& AfAdViewRewardedVideoTriggerEnabled();       // true
    static IntValue& AfAdViewBannerTriggerCadence();               // 1
    static IntValue& AfAdViewInterstitialTriggerCadence();         // 1
    static IntValue& AfAdViewRewardedVideoTriggerCadence();        // 10
    static IntValue& HighValueAdsOpen();                           // I_HIGH_VALUE_ADS_OPEN 0
    static IntValue& HighValueAdIs();                              // I_HIGH_VALUE_AD_IS 0
    static IntValue& HighValueAdRv();                              // I_HIGH_VALUE_AD_RV 0
    static IntValue& ForcedInternetOpen();                         // I_FORCED_INTERNET_OPEN 0
    static IntValue& LeaderboardOpen();                            // I_LEADERBOARD_OPEN 0
    static IntValue& BattlePassOpen();                             // I_BATTLE_PASS_OPEN 0
    static IntValue& NoAdsOneDay();                                // I_NO_ADS_ONE_DAY 0
    static StringValue& ProgressionBalancing();                    // S_PROGRESSION_BALANCING (table)
    static StringValue& WeaponSkinsCosts();                        // S_WEAPON_SKINS_COSTS (table)
    static StringValue& WeaponPartsBalancing();                    // S_WEAPON_PARTS_BALANCING (table)
    static StringValue& PopupOfferLevels();                        // S_POPUP_OFFER_LEVELS (table)
    static IntValue& Weaponfouropenlevel();                        // I_WEAPONFOUROPENLEVEL 0
    static IntValue& Weaponthreeopenlevel();                       // I_WEAPONTHREEOPENLEVEL 0
    static IntValue& Weapontwoopenlevel();                         // I_WEAPONTWOOPENLEVEL 0
    static IntValue& Weapononeopenlevel();                         // I_WEAPONONEOPENLEVEL 0
    static DoubleValue& TargetDoorsBalancing();                    // F_TARGET_DOORS_BALANCING 1.0
    static IntValue& MetaFactoryIntroduction();                    // I_META_FACTORY_INTRODUCTION 12
    static IntValue& DoubleGunIntroduction();                      // I_DOUBLE_GUN_INTRODUCTION 5
    static IntValue& PetIntroduction();                            // I_PET_INTRODUCTION 5
    static IntValue& RatingLevelInterval();                        // I_RATING_LEVEL_INTERVAL 10
    static IntValue& RatingLevel();                                // I_RATING_LEVEL 4
    static BoolValue& EnableDinterstitialcountPopup();             // B_ENABLE_DINTERSTITIALCOUNT_POPUP true
    static IntValue& InitialAvailableCoins();                      // I_INITIAL_AVAILABLE_COINS 0
    static IntValue& TimerInterstitialDayThreePlus();              // I_TIMER_INTERSTITIAL_DAY_THREE_PLUS 70
    static BoolValue& EnableBanner();                              // B_ENABLE_BANNER true
    static BoolValue& EnableInterstitialOnShopEnter();             // B_ENABLE_INTERSTITIAL_ON_SHOP_ENTER false
    static BoolValue& EnableInterstitialOnShopExit();              // B_ENABLE_INTERSTITIAL_ON_SHOP_EXIT false
    static BoolValue& TimerInterstitialDayEnable();                // B_TIMER_INTERSTITIAL_DAY_ENABLE false
    static IntValue& TimerInterstitialDayOne();                    // I_TIMER_INTERSTITIAL_DAY_ONE 70
    static IntValue& TimerInterstitialDayTwo();                    // I_TIMER_INTERSTITIAL_DAY_TWO 70
    static IntValue& TimerInterstitialDayZero();                   // I_TIMER_INTERSTITIAL_DAY_ZERO 70
    static IntValue& BannerMinLevel();                             // I_BANNER_MIN_LEVEL 1
    static BoolValue& UseSettingsPopup();                          // B_USE_SETTINGS_POPUP false
    static IntValue& PowersaveFpsThreshold();                      // I_POWERSAVE_FPS_THRESHOLD 30
    static IntValue& PowersaveCheckLevel();                        // I_POWERSAVE_CHECK_LEVEL 3
    static BoolValue& PowersaveSettingEnabled();                   // B_POWERSAVE_SETTING_ENABLED false
    static StringValue& EolBlocksConfig();                         // S_EOL_BLOCKS_CONFIG {"blocksHpByWeapon":[]}
    static StringValue& AfkIsConfig();                             // S_AFK_IS_CONFIG off, 5, 5
    static BoolValue& IsTriggerOnFactoryExitEnabled();             // false
    static BoolValue& IsTriggerOnInventoryExitEnabled();           // false
    static BoolValue& IsTriggerBeforeEolRewardsEnabled();          // false
    static BoolValue& LocalizationV1Enabled();                     // B_LOCALIZATION_V1_ENABLED false
    static IntValue& IsTriggerBeforeEolRvtakenneed();              // I_IS_TRIGGER_BEFORE_EOL_RVTAKENNEED 0
    static DoubleValue& BuyPieceRvDelay();                         // F_BUY_PIECE_RV_DELAY 2.0
    static IntValue& RvBuypieceHotFrequency();                     // I_RV_BUYPIECE_HOT_FREQUENCY -1
    static IntValue& RvBuypieceHotFirstthreshold();                // I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD -1
    static StringValue& RvRewardmultiplierHotMultipliers();        // S_RV_REWARDMULTIPLIER_HOT_MULTIPLIERS "2_3_4_5_4_3_2"
    static IntValue& RvRewardmultiplierHotFrequency();             // I_RV_REWARDMULTIPLIER_HOT_FREQUENCY -1
    static IntValue& RvRewardmultiplierHotFirstthreshold();        // I_RV_REWARDMULTIPLIER_HOT_FIRSTTHRESHOLD -1
    static StringValue& CharmsConfig();                            // S_CHARMS_CONFIG (20 charms)
    static StringValue& RvGateLevels();                            // S_RV_GATE_LEVELS {"gates":[]}
    static IntValue& RvReviveFirstlevel();                         // I_RV_REVIVE_FIRSTLEVEL 4
    static StringValue& RvReviveBlocksBeforeWeapon();              // S_RV_REVIVE_BLOCKS_BEFORE_WEAPON 19 zeros
    static IntValue& LoadingscreenVariation();                     // I_LOADINGSCREEN_VARIATION 0
    static DoubleValue& WeaponpartSkinchoiceStatboost();           // F_WEAPONPART_SKINCHOICE_STATBOOST 1.5
    static IntValue& WeaponpartSkinchoiceMinimumtier();            // I_WEAPONPART_SKINCHOICE_MINIMUMTIER 3
    static IntValue& WeaponpartSkinchoiceFirstsuggestion();        // I_WEAPONPART_SKINCHOICE_FIRSTSUGGESTION 1
    static BoolValue& WeaponpartSkinchoiceEnabled();               // B_WEAPONPART_SKINCHOICE_ENABLED false
    static BoolValue& BottombarWithbanner();                       // B_BOTTOMBAR_WITHBANNER true
    static BoolValue& BottombarEnabled();                          // B_BOTTOMBAR_ENABLED false

    // The "_"-joined integer lists, parsed. A text with a piece that is not an integer counts as the
    // key's default list (logged), like a remote JSON text that does not parse.
    static std::vector<int> RvRewardmultiplierHotMultipliersList();
    static std::vector<int> RvReviveBlocksBeforeWeaponList();
    // "2_3_4" -> {2, 3, 4}; nullopt when a piece is not a whole 32-bit integer (or the text is empty).
    static std::optional<std::vector<int>> ParseJoinedInts(std::string_view text);

    // Built-in defaults of the JSON keys (the four balancing tables are in BalancingTables.h).
    static const std::string& DefaultAfkIsConfig();
    static const std::string& DefaultCharmsConfig();
    static const std::string& DefaultEolBlocksConfig();
    static const std::string& DefaultRvGateLevels();
    static const std::string& DefaultRvReviveBlocksBeforeWeapon();

    // All keys in declaration order (83).
    static const std::vector<std::string>& Keys();
    // Registers every key with its default, so a later reader that names another default for a
    // known key cannot win the entry. Idempotent; every getter does it on first use.
    static void RegisterAll();

    // Reads by key for code that names keys as text (the ad policy's seam): a known key reads with
    // its built-in default from this table; an unknown one with the caller's fallback.
    static int IntByKey(const std::string& key, int fallback);
    static bool BoolByKey(const std::string& key, bool fallback);
    static double DoubleByKey(const std::string& key, double fallback);
    static std::string StringByKey(const std::string& key, const std::string& fallback);
};
