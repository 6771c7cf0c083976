/*
 * Turns the player's progress into gate amounts. DelayDoor leads to SetDoors, which gathers the
 * scene's gates, takes target offsets from the current weapon's balancing row and the play count,
 * and hands them to one pass per gate type. A pass refills the shared Positive and Negative lists,
 * spreads a random total near its offset over the positive gates and sizes the negative ones to
 * match. The passes reseed from level_, so SetDoors must load it first, and AdjustDoor runs only
 * after the new amounts are written.
 */
#include "runner/DoorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "runner/DoorController.h"

engine::Ref<DoorManager> DoorManager::Instance;

namespace {
struct WeaponLevelFile {
    std::vector<WeaponLevelEditorData> WeaponLevelDatas;
    template <class V>
    void Fields(V& v) {
        v("WeaponLevelDatas", WeaponLevelDatas);
    }
};

// Restarting the generator from the level makes a replay with the same gates and progress draw the
// same amounts.
void Seed(int level) { engine::Random::InitState(static_cast<std::uint32_t>(level)); }

// Steps of 3 are kept by the first gate only; a later one gets 1.
float ClampStep(float step, float limit, bool ruleOfThree, bool& seenThree) {
    // The clamp comes before the test, so with a limit of 3 an authored 5 counts as a 3: steps 5,
    // 3, 2 become 3, 1, 2. A step of -3 is not affected by the rule.
    step = std::clamp(step, -limit, limit);
    if (ruleOfThree && step == 3.0f) {
        if (seenThree) return 1.0f;
        seenThree = true;
    }
    return step;
}
}  // namespace

void DoorManager::OnEnable() { Instance = this; }

std::vector<WeaponLevelEditorData> DoorManager::LoadDefaultWeaponLevelDatas() {
    std::optional<std::string> text = engine::Resources::LoadText("WeaponLevelDatas.json");
    if (!text) {
        engine::Debug::LogWarning("DoorManager: no WeaponLevelDatas file; the gates keep their authored amounts");
        return {};
    }
    static engine::TextMemo<std::vector<WeaponLevelEditorData>> memo;
    // Text that was read before skips the parse. A failed read is never kept, so a broken file is
    // parsed and logged again on each call.
    if (const auto* known = memo.Find(*text)) return *known;
    WeaponLevelFile file;
    engine::JsonResult r = engine::FromJson(*text, file);
    if (!r) {
        engine::Debug::LogWarning("DoorManager: WeaponLevelDatas does not read (" + r.error + ")");
        return {};
    }
    return memo.Keep(std::move(*text), std::move(file.WeaponLevelDatas));
}

engine::Routine DoorManager::DelayDoor() {
    // SetDoors compares progress with values from Kelmo and KelmoValuesManager, so it has to wait
    // until they are ready.
    co_await engine::WaitUntil([] { return KelmoValuesManager::IsInitialized; });
    SetDoors();
}

std::vector<float> DoorManager::FindNumbersWithSum(int count, float total) {
    std::vector<float> numbers;
    if (count <= 0) return numbers;
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(engine::Random::Range(1.0f, total + 1.0f));
        sum += numbers.back();
    }
    // One random entry absorbs the whole error, so the sum matches total. For a total of 12, draws
    // of 5, 9 and 4 add up to 18 and one entry loses 6; if that is the 4, it ends at -2, so
    // entries can be negative.
    numbers[engine::Random::Range(0, count)] += total - sum;
    return numbers;
}

void DoorManager::SetDoors() {
    doorList.clear();
    for (DoorController* d : engine::FindObjectsOfType<DoorController>()) doorList.emplace_back(d);
    Positive.clear();
    Negative.clear();
    level_ = engine::Prefs::GetInt("Level", 0);
    const int w = engine::Prefs::GetInt("MaxWeapon", 0);
    // Only the early stage for weapons from 4 up sets a real cap below; the other paths leave it
    // at kNoMaxPower.
    CurrentMaxPower = kNoMaxPower;
    const int plays = engine::Prefs::GetInt("PlayCountAfterLastWeapon", 0);

    // The pointer refers into WeaponLevelDatas, so the vector must not change while a row is in
    // use.
    auto data = [this, w]() -> const WeaponLevelEditorData* {
        if (w < 0 || w >= static_cast<int>(WeaponLevelDatas.size())) {
            engine::Debug::LogWarning(engine::Format("DoorManager: no balancing data for weapon {0}; the gates keep their amounts", w));
            return nullptr;
        }
        return &WeaponLevelDatas[w];
    };
    auto adjustAll = [this] {
        for (auto& d : doorList)
            if (DoorController* door = d.get()) door->AdjustDoor();
    };

    // Weapons 0 to 3 wait for a configured open level; later ones use the fixed level 34 and a
    // play count per weapon.
    if (w < 4) {
        int openLevel = 0;
        switch (w) {
            case 3: openLevel = Kelmo::Weaponfouropenlevel(); break;
            case 2: openLevel = Kelmo::Weaponthreeopenlevel(); break;
            case 1: openLevel = Kelmo::Weapontwoopenlevel(); break;
            default: openLevel = Kelmo::Weapononeopenlevel(); break;
        }
        (void)static_cast<int>(Kelmo::NewWeapon());
        // An open level of zero or less counts as not set. On this return the gates keep their
        // amounts and AdjustDoor is not called.
        if (openLevel <= 0 || level_ < openLevel) return;
        const WeaponLevelEditorData* d = data();
        if (!d) return;
        // Each play since the last weapon adds 3, so a NextPower of 20 after 4 plays gives 32.
        const int big = d->NextPower + 3 * plays;
        engine::Debug::Log(engine::Format("Buyuk {0} Power verdi", big));
        AdjustDoorPower(static_cast<float>(big), 3);
        AdjustDoorRate(static_cast<float>(d->NextRate), 10);
        AdjustDoorRange(static_cast<float>(d->NextRange), 10);
        adjustAll();
        return;
    }

    if (level_ < 34) return;
    engine::Debug::Log(engine::Format("weapon Offset = {0}", w));
    // The rate and range offsets are drawn here, before the passes do their own seeding.
    Seed(level_);
    engine::Debug::Log("KapiBurda");
    const WeaponLevelEditorData* d = data();
    if (!d) return;
    const int b = KelmoValuesManager::GetWeaponData(w);
    // Splits the plays needed into two stages. With b = 9, h is 4: plays 0 to 3 use the normal
    // power range, 4 to 8 the second one, and from 9 on the next weapon's amounts apply.
    const int h = b / 2;
    const int c = plays;
    if (c >= b) {
        const int big = d->NextPower + 10 * (c - b);
        engine::Debug::Log(engine::Format("Buyuk {0} Power verdi", big));
        AdjustDoorPower(static_cast<float>(big), 3);
        AdjustDoorRate(static_cast<float>(d->NextRate), 10);
        AdjustDoorRange(static_cast<float>(d->NextRange), 10);
    } else {
        (void)engine::Random::Range(d->NormalMinPower, d->NormalMaxPower);
        // The discarded power draw just before still advances the generator; removing it would
        // change both offsets for a given level.
        const int rateOffset = engine::Random::Range(d->NormalMinRate, d->NormalMaxRate);
        const int rangeOffset = engine::Random::Range(d->NormalMinRange, d->NormalMaxRange);
        int power = 0;
        if (c < h) {
            // A straight ramp over the first stage: from 10 to 30 with h = 4, the third play gives
            // 10 + 20 / 4 * 3 = 25.
            power = d->NormalMinPower +
                    static_cast<int>(static_cast<float>(d->NormalMaxPower - d->NormalMinPower) / static_cast<float>(h) * static_cast<float>(c));
            if (w >= 5) power = std::clamp(power, d->NormalMinPower, 99999);
            engine::Debug::Log(engine::Format("Kucuk {0} Power verdi", power));
            // The cap rises with each play and the increase is truncated: 0.5 per play after 3
            // plays adds 1.
            CurrentMaxPower = d->WeaponMaxPower + static_cast<int>(d->ClampIncreaseValue * static_cast<float>(c));
        } else {
            // An unlock count of 1 leaves no width to share: the share is 0.
            const float share = h == 0 ? 0.0f
                                       : static_cast<float>(d->SecondMaxPower - d->SecondMinPower) / static_cast<float>(h) *
                                             static_cast<float>(c - h);
            power = d->SecondMinPower + static_cast<int>(share);
            if (w >= 6) power = std::clamp(power, d->NormalMinPower, 99999);
            engine::Debug::Log(engine::Format("Second {0} Power verdi", power));
        }
        AdjustDoorPower(static_cast<float>(power), 2);
        AdjustDoorRate(static_cast<float>(rateOffset), 10);
        AdjustDoorRange(static_cast<float>(rangeOffset), 10);
    }
    adjustAll();
}

// Gates are sorted by the sign of doorPowerFloat, zero counting as positive. The total is split
// over the positive gates so that their shares add up to it; a ValueChangeable gate takes up its
// share without being written.
void DoorManager::AdjustDoorPower(float offset, float r) {
    Positive.clear();
    Negative.clear();
    for (auto& ref : doorList) {
        DoorController* d = ref.get();
        if (!d || d->GetDoorType() != DoorType::Power) continue;
        (d->doorPowerFloat >= 0 ? Positive : Negative).push_back(ref);
    }
    if (Positive.empty()) engine::Debug::Log("Verdi 1 tane");
    Seed(level_);
    const float total = engine::Random::Range(offset - r, offset + r);
    const int n = static_cast<int>(Positive.size());
    float t = total;
    if (n >= 1) {
        std::vector<float> numbers = FindNumbersWithSum(n, total);
        for (int i = 0; i < n; ++i) {
            DoorController* d = Positive[i].get();
            d->doorIncreaseValue = std::clamp(d->doorIncreaseValue, -0.2f, 0.2f);
            if (!d->ValueChangeable) d->doorPowerFloat = numbers[i];
        }
        // From here t is the average per positive gate, which sets the scale for the negative
        // ones. With no positive gate it stays the full total.
        t = total / static_cast<float>(n);
    }
    // Reseeding makes the negative draws start at the same point however many numbers the positive
    // gates used.
    Seed(level_);
    const float m = engine::Random::Range(t - r, t + r);
    const float k = engine::Random::Range(2.5f, 3.0f);
    const float count = static_cast<float>(Negative.size());
    for (auto& ref : Negative) {
        DoorController* d = ref.get();
        d->doorIncreaseValue = std::clamp(d->doorIncreaseValue, -0.2f, 0.2f);
        // With m = 15, k = 2.5 and two negative gates, mid is 3 and each gate gets between -4 and
        // -2.
        const float mid = m / k / count;
        const float u = engine::Random::Range(mid - 1, mid + 1);
        // The skip comes after the draw, so a changeable gate does not shift the amounts of the
        // gates behind it.
        if (d->ValueChangeable) continue;
        d->doorPowerFloat = std::min(-u, -1.0f);
        // Without a positive gate, the negative ones are turned into gains of at least 1.
        if (n == 0) d->doorPowerFloat = -d->doorPowerFloat;
    }
}

namespace {
int DrawShare(float a) {
    const int q = engine::Random::Range(0, 10);
    // q runs from 0 to 9, so the upper end is a + 10 half of the time and a + 40 once in ten. For
    // a = 20 and q = 7 the share lies between 10 and 50.
    const float top = q <= 4 ? a + 10 : q <= 6 ? a + 20 : q <= 8 ? a + 30 : a + 40;
    return static_cast<int>(engine::Random::Range(a - 10, top));
}
}  // namespace

void DoorManager::AdjustDoorRate(float offset, float r) {
    Positive.clear();
    Negative.clear();
    for (auto& ref : doorList) {
        DoorController* d = ref.get();
        if (!d || d->GetDoorType() != DoorType::Rate) continue;
        // A rewarded gate with a value of zero or more joins neither list and keeps its value; a
        // negative one is still treated as a loss.
        if (d->Value() >= 0 && !d->RewardedDoor) Positive.push_back(ref);
        else if (d->Value() < 0) Negative.push_back(ref);
    }
    Seed(level_);
    // With no positive gate there is no share to scale the losses by, so the negative gates stay
    // as they are.
    if (Positive.empty()) {
        Seed(level_);
        return;
    }
    float R = engine::Random::Range(offset - r, offset + r);
    const float a = R / static_cast<float>(Positive.size());
    bool seenThree = false;
    for (std::size_t i = 0; i < Positive.size(); ++i) {
        DoorController* d = Positive[i].get();
        d->doorIncreaseValue = ClampStep(d->doorIncreaseValue, 3, true, seenThree);
        int value = 0;
        if (i + 1 == Positive.size()) {
            // The last gate takes what the others left, give or take 5. From R = 60 over three
            // gates, shares of 25 and 10 leave 25, so it gets between 20 and 30.
            value = static_cast<int>(engine::Random::Range(R - 5, R + 5));
        } else {
            value = DrawShare(a);
            R -= static_cast<float>(value);
        }
        if (!d->ValueChangeable) d->SetValue(value);
    }
    Seed(level_);
    const float m = engine::Random::Range(a - r, a + r);
    const float k = engine::Random::Range(1.0f, 3.0f);
    const float count = static_cast<float>(Negative.size());
    for (auto& ref : Negative) {
        DoorController* d = ref.get();
        // seenThree carries over from the positive gates, so one step of 3 is kept across both
        // lists.
        d->doorIncreaseValue = ClampStep(d->doorIncreaseValue, 3, true, seenThree);
        const float mid = m / k / count;
        const float u = engine::Random::Range(mid - 30, mid + 30);
        // The spread of 30 can push u near or below zero, and the cap still makes the gate cost at
        // least 10: u = 4.7 gives -10, u = 45.9 gives -45.
        if (!d->ValueChangeable) d->SetValue(std::min(-static_cast<int>(u), -10));
    }
}

void DoorManager::AdjustDoorRange(float offset, float r) {
    Positive.clear();
    Negative.clear();
    for (auto& ref : doorList) {
        DoorController* d = ref.get();
        if (!d || d->GetDoorType() != DoorType::Range) continue;
        if (d->Value() >= 0 && !d->RewardedDoor) Positive.push_back(ref);
        else if (d->Value() < 0) Negative.push_back(ref);
    }
    Seed(level_);
    // ClampStep needs a flag to refer to, but with the rule of three off it neither reads nor
    // writes it.
    bool unused = false;
    float m = 0;
    if (!Positive.empty()) {
        float R = engine::Random::Range(offset - r, offset + r);
        const float a = R / static_cast<float>(Positive.size());
        for (std::size_t i = 0; i < Positive.size(); ++i) {
            DoorController* d = Positive[i].get();
            d->doorIncreaseValue = ClampStep(d->doorIncreaseValue, 3, false, unused);
            int value = 0;
            if (i + 1 == Positive.size()) {
                value = static_cast<int>(engine::Random::Range(R - 5, R + 5));
            } else {
                value = DrawShare(a);
                R -= static_cast<float>(value);
            }
            if (!d->ValueChangeable) d->SetValue(value);
        }
        Seed(level_);
        m = engine::Random::Range(a - r, a + r);
    } else {
        Seed(level_);
        // Unlike the rate pass, this one still rolls the negative gates when there is no positive
        // one, scaling them by the whole offset.
        m = engine::Random::Range(offset - r, offset + r);
    }
    if (Negative.empty()) return;
    const float k = engine::Random::Range(1.0f, 3.0f);
    const float count = static_cast<float>(Negative.size());
    for (auto& ref : Negative) {
        DoorController* d = ref.get();
        d->doorIncreaseValue = ClampStep(d->doorIncreaseValue, 3, false, unused);
        const float mid = m / k / count;
        const float u = engine::Random::Range(mid - 30, mid + 30);
        if (!d->ValueChangeable) d->SetValue(std::min(-static_cast<int>(u), -10));
    }
}
