/*
 * Works out the fire-rate and range gains of weapon parts, saves them, and runs the reveal that
 * shows them. OpenPart shows the old and new gains and saves the new ones through StorePart; the
 * GetTotal methods add the saved values up again, and the GetMax methods give the ceiling for a
 * full set. The equip callback passed to a reveal waits in EquipItemAction until Exit runs it.
 * Weapon indices start at 0, but the keys and the formula use the weapon number, index + 1.
 */
#include "weapons/NewItemController.h"

#include <charconv>
#include <cmath>

#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "frame/UIManager.h"
#include "weapons/PurchasableItemSO.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponDefinitions.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

engine::Ref<NewItemController> NewItemController::Instance;

namespace {

// An unset reference is skipped, here and in Show, so the reveal code can pass scene references
// unchecked.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// In part-index order, like the holders and models in OpenPart; the leading space follows the
// level number.
const char* kRevealNames[4] = {" Suppressor", " Magazine", " Scope", " UnderBarrel"};

}  // namespace

int NewItemController::NewItemOpenedCount() { return engine::Prefs::GetInt("NewItemOpenedCount", 0); }
void NewItemController::SetNewItemOpenedCount(int value) { engine::Prefs::SetInt("NewItemOpenedCount", value); }

// Each pair is range, then rate. Over the four parts the ranges add up to 6.2 and the rates to
// 6.5, the totals GetMaxRange and GetMaxRate use, so a change here needs one there.
NewItemController::Factors NewItemController::PartFactors(int partIndex) {
    switch (partIndex) {
        case 0: return {2.0f, 1.5f};
        case 1: return {1.2f, 2.0f};
        case 2: return {1.5f, 1.5f};
        case 3: return {1.5f, 1.5f};
        default: return {0, 0};
    }
}

// Not simply the index plus one: index 0 maps to 3 and index 2 to 1. The numbers are part of saved
// key names, so changing them would orphan the stats already stored.
int NewItemController::KeyNumber(int partIndex) {
    switch (partIndex) {
        case 0: return 3;
        case 1: return 2;
        case 2: return 1;
        default: return 4;
    }
}

// Weapon index 0 with part index 0 gives "1Parca3Rate".
std::string NewItemController::RateKey(int weapon, int partIndex) {
    return std::to_string(weapon + 1) + "Parca" + std::to_string(KeyNumber(partIndex)) + "Rate";
}
std::string NewItemController::RangeKey(int weapon, int partIndex) {
    return std::to_string(weapon + 1) + "Parca" + std::to_string(KeyNumber(partIndex)) + "Range";
}

namespace {
// The curve holds rounded values (5/6 is a hair under): a product that lands a hair under a whole
// number is that number, for the keys and the bar maxima alike, so full parts never pass the bar.
constexpr double kWhole = 1e-4;
// 5.99995 becomes 6 while 5.9 stays 5; negative values are nudged downward, so -5.99995 becomes
// -6.
int Truncate(double v) { return static_cast<int>(v + (v >= 0 ? kWhole : -kWhole)); }
}  // namespace

int NewItemController::StoredStat(int weaponNumber, int level, float factor, float c) {
    return Truncate(static_cast<double>(weaponNumber) * (level + 1) * static_cast<double>(factor) * c);
}

std::string NewItemController::FormatOneDecimal(float value) {
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    char buf[64];
    // A value such as -0.04 rounds to negative zero; the test swaps in plain 0.0 so that no minus
    // sign is printed.
    auto r = std::to_chars(buf, buf + sizeof buf, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}

void NewItemController::Awake() { engine::ClaimNewest(Instance, this); }

int NewItemController::CurrentWeaponIndex() {
    if (WeaponManager* m = WeaponManager::Instance.get()) return m->currentWeapon;
    return engine::Prefs::GetInt("CurrentWeapon", 0);
}

// Tries the manager, then the definitions, then the general limit, so a level count comes back
// even without a manager.
int NewItemController::MaxPieceLevelOf(int weapon) {
    WeaponSkillsSO* skills = nullptr;
    if (WeaponManager* m = WeaponManager::Instance.get()) skills = m->GetWeaponStatusSO(weapon);
    if (!skills) skills = WeaponDefinitions::Skills(weapon);
    return skills ? skills->maxPieceLevel : WeaponDefinitions::MaxPieceLevelLimit;
}

// Overwrites the part's two keys, so the totals reflect the last stored level of each part, not a
// sum over its upgrades.
void NewItemController::StorePart(int weapon, int partIndex, int level) {
    const Factors f = PartFactors(partIndex);
    const float c = C(weapon);
    engine::Prefs::SetInt(RangeKey(weapon, partIndex), StoredStat(weapon + 1, level, f.range, c));
    engine::Prefs::SetInt(RateKey(weapon, partIndex), StoredStat(weapon + 1, level, f.rate, c));
}

void NewItemController::OpenPart(int partIndex, int oldLevel, int level, std::function<void()> equip) {
    SetNewItemOpenedCount(NewItemOpenedCount() + 1);
    Show(_particle, true);
    IsActive = true;
    EquipItemAction = std::move(equip);
    if (UIManager* ui = UIManager::Instance.get())
        ui->OpenNewItemUI("Level " + std::to_string(level + 1) + kRevealNames[partIndex & 3]);
    // Has to come before the holder is shown, because it hides all five holders; it also turns the
    // camera on.
    CloseAll();
    const engine::Ref<engine::GameObject>* holders[4] = {&_namluParent, &_sarjorParent, &_scopeParent, &_bombsParent};
    Models* models[4] = {&_namluArray, &_sarjorArray, &_scopeArray, &_bombsArray};
    Show(*holders[partIndex & 3], true);
    Models& list = *models[partIndex & 3];
    // At most one model stays visible; a level past the end of the list leaves none.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) Show(list[static_cast<std::size_t>(i)], i == level);

    const int weapon = CurrentWeaponIndex();
    const float n = static_cast<float>(weapon + 1);
    const Factors f = PartFactors(partIndex);
    // F scales only the shown numbers. StorePart uses C alone, so the texts and the saved stats
    // can differ.
    const float cf = C(weapon) * F(weapon);
    // An old level of -1 reads as "+0" here and "+0.0" for both stats.
    SetText(_currentLevelText, "+" + std::to_string(oldLevel + 1));
    SetText(_currentRateText, "+" + FormatOneDecimal(n * static_cast<float>(oldLevel + 1) * f.rate * cf));
    SetText(_currentRangeText, "+" + FormatOneDecimal(n * static_cast<float>(oldLevel + 1) * f.range * cf));
    SetText(_nextLevelText, "+" + std::to_string(level + 1));
    SetText(_nextRateText, "+" + FormatOneDecimal(n * static_cast<float>(level + 1) * f.rate * cf));
    SetText(_nextRangeText, "+" + FormatOneDecimal(n * static_cast<float>(level + 1) * f.range * cf));
    StorePart(weapon, partIndex, level);
    Show(weaponPartSkins, false);
    Show(noWeaponPartSkins, true);
}

void NewItemController::OpenNewWeapon(int weapon, std::function<void()> equip) { ShowWeapon(weapon, std::move(equip), true); }

// Skips CloseAll, so the camera and the part holders stay as they were. Without skill data the
// skill text is emptied rather than left showing an earlier weapon's.
void NewItemController::OpenNewWeaponNew(int weapon, std::function<void()> equip) {
    ShowWeapon(weapon, std::move(equip), false);
    WeaponSkillsSO* skills = WeaponManager::Instance ? WeaponManager::Instance->GetWeaponStatusSO(weapon) : nullptr;
    SetText(_weaponSkillText, skills ? skills->WeaponSkillText() : std::string());
}

void NewItemController::ShowWeapon(int weapon, std::function<void()> equip, bool closeAll) {
    Show(_particle, true);
    IsActive = true;
    EquipItemAction = std::move(equip);
    if (UIManager* ui = UIManager::Instance.get()) ui->OpenNewWeaponUI();
    isNewWeaponSelectedEffectPlay = true;
    if (closeAll) CloseAll();
    Show(_weaponsParent, true);
    for (int i = 0; i < static_cast<int>(_weaponArray.size()); ++i)
        Show(_weaponArray[static_cast<std::size_t>(i)], i == weapon);
    // An index outside the list or a null entry leaves the name text and the ad counter untouched.
    if (weapon >= 0 && weapon < static_cast<int>(_purchasableItemSoArray.size()))
        if (PurchasableItemSO* item = _purchasableItemSoArray[static_cast<std::size_t>(weapon)]) {
            SetText(_weaponText, item->ProductName());
            item->SetAdCounter(item->MaxAD);
        }
    WeaponManager* m = WeaponManager::Instance.get();
    // Compares with the weapon one index below; when no data is found for it, the three current
    // texts keep their old content.
    if (WeaponSkillsSO* before = m ? m->GetWeaponStatusSO(weapon - 1) : nullptr) {
        SetText(_weaponCurrentPowerText, std::to_string(before->firePower));
        SetText(_weaponCurrentRangeText, std::to_string(before->fakeRange));
        SetText(_weaponCurrentRateText, std::to_string(before->fakeRate));
    }
    if (WeaponSkillsSO* next = m ? m->GetWeaponStatusSO(weapon) : nullptr) {
        SetText(_weaponNextPowerText, std::to_string(next->firePower));
        SetText(_weaponNextRangeText, std::to_string(next->fakeRange));
        SetText(_weaponNextRateText, std::to_string(next->fakeRate));
    }
}

void NewItemController::Exit() {
    Show(_particle, false);
    // Taken out first, so closing twice equips once.
    std::function<void()> equip = std::exchange(EquipItemAction, nullptr);
    // Cleared before the callback runs, so equip code that checks the flag sees the reveal as
    // closed.
    IsActive = false;
    if (equip) equip();
    CloseAll();
    // CloseAll turns the camera on, so hiding it has to come last.
    Show(_camera, false);
}

void NewItemController::CloseAll() {
    Show(_camera, true);
    Show(_scopeParent, false);
    Show(_sarjorParent, false);
    Show(_namluParent, false);
    Show(_bombsParent, false);
    Show(_weaponsParent, false);
}

// partLevel counts from 1, so raw level 5 matches StorePart's level 4. For weapon index 0, part 1
// and C = 1 that gives range 5 * 1.2 = 6 and rate 5 * 2 = 10.
std::pair<int, int> NewItemController::RunGain(int weapon, int partIndex, int partLevel) const {
    if (partIndex < 0 || partIndex > 3) return {0, 0};
    const Factors f = PartFactors(partIndex);
    const double c = static_cast<double>((weapon + 1) * partLevel);
    return {Truncate(c * f.range * C(weapon)), Truncate(c * f.rate * C(weapon))};
}

int NewItemController::GetTotalRate() const { return GetTotalRate(CurrentWeaponIndex()); }
int NewItemController::GetTotalRange() const { return GetTotalRange(CurrentWeaponIndex()); }

// A part that was never stored counts as 0.
int NewItemController::GetTotalRate(int weapon) const {
    int sum = 0;
    for (int p = 0; p < 4; ++p) sum += engine::Prefs::GetInt(RateKey(weapon, p), 0);
    return sum;
}
int NewItemController::GetTotalRange(int weapon) const {
    int sum = 0;
    for (int p = 0; p < 4; ++p) sum += engine::Prefs::GetInt(RangeKey(weapon, p), 0);
    return sum;
}

// With weapon index 0, 5 levels and C = 1, the rate ceiling is 5 * 6.5 = 32.5, cut to 32. The
// parts are cut one by one, 7 + 10 + 7 + 7 = 31, so a full set can end slightly below the ceiling.
double NewItemController::MaxStat(int weapon, double factor) const {
    return static_cast<double>(C(weapon)) * (MaxPieceLevelOf(weapon) * (weapon + 1) * factor);
}
float NewItemController::GetMaxRateFloat(int weapon) const { return static_cast<float>(MaxStat(weapon, 6.5)); }
float NewItemController::GetMaxRangeFloat(int weapon) const { return static_cast<float>(MaxStat(weapon, 6.2)); }
int NewItemController::GetMaxRate(int weapon) const { return Truncate(MaxStat(weapon, 6.5)); }
int NewItemController::GetMaxRange(int weapon) const { return Truncate(MaxStat(weapon, 6.2)); }

// The level string holds one digit per part, so a level can't exceed 9: in "2150" part 2 is at 5.
// A missing or non-digit character reads as 0.
int NewItemController::GetPartLevel(int i) const {
    const std::string s =
        engine::Prefs::GetString(WeaponController::LevelStringKey(CurrentWeaponIndex()), WeaponController::GetDefault());
    if (i < 0 || i >= static_cast<int>(s.size())) return 0;
    const char c = s[static_cast<std::size_t>(i)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Saves the stats of a full set but leaves the level string alone, so GetPartLevel still returns
// the old digits.
void NewItemController::SetMaxLevel() {
    const int weapon = CurrentWeaponIndex();
    const int levels = MaxPieceLevelOf(weapon);
    for (int p = 0; p < 4; ++p) StorePart(weapon, p, levels - 1);
}

void NewItemController::SetMaxPartLevel() {
    const int weapon = CurrentWeaponIndex();
    const int top = MaxPieceLevelOf(weapon);
    for (int p = 0; p < 4; ++p) {
        const int digit = std::min(GetPartLevel(p), top);
        // The digit counts from 1 and StorePart from 0, hence the - 1; a digit of 0 becomes level
        // -1 and stores gains of 0.
        StorePart(weapon, p, digit - 1);
    }
}
