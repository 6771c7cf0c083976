/*
 * Keeps reusable platforms, side bands and buildings under this object. Take hands out the first
 * inactive entry of a list or instantiates a new one, and switching an object off is what gives it
 * back. CloseAll does that for platforms and side bands at once. Buildings belong to a theme
 * derived from the saved level index, and CreateEnvoirment replaces them only when that theme
 * changes.
 */
#include "runner/DontDestroyPooller.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"

engine::Ref<DontDestroyPooller> DontDestroyPooller::Instance;

void DontDestroyPooller::Awake() {
    engine::ClaimFirst(Instance, this);
}

engine::GameObject* DontDestroyPooller::Take(std::vector<engine::Ref<engine::GameObject>>& list,
                                             const engine::Template& tpl, bool turn) {
    for (auto& ref : list) {
        engine::GameObject* go = ref.get();
        // A reused object keeps the position and rotation it was left with. The turn argument
        // affects new instances only, so callers cannot count on a fresh pose.
        if (go && !go->activeInHierarchy()) {
            go->SetActive(true);
            return go;
        }
    }
    if (!tpl) {
        engine::Debug::LogWarning("DontDestroyPooller: no template for " + (tpl.name.empty() ? std::string("a pool") : tpl.name));
        return nullptr;
    }
    engine::Quaternion rotation = turn ? engine::EulerToQuaternion({0, 180, 0}) : engine::Quaternion(1, 0, 0, 0);
    engine::GameObject* go = engine::Instantiate(tpl, engine::Vector3(0, 0, 0), rotation, transform());
    if (!go) return nullptr;
    go->SetActive(true);
    // Entries of objects that are gone are dropped while the list grows, so it never holds them.
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    list.push_back(go);
    return go;
}

engine::GameObject* DontDestroyPooller::GetPlatform() { return Take(singlePlatformList, singlePlatform, true); }

engine::GameObject* DontDestroyPooller::GetSingleSideBand() { return Take(singleSideBandList, singleSideBand, true); }

engine::GameObject* DontDestroyPooller::GetEnvoirmentItem() {
    // Checked before the cast below, which would turn a negative offset into a huge index.
    if (envoirmentOffset < 0 || envoirmentOffset >= static_cast<int>(singleEnvoirmentItem.size())) {
        engine::Debug::LogWarning(engine::Format("DontDestroyPooller: no building template for theme {0}", envoirmentOffset));
        return nullptr;
    }
    return Take(singleEnvoirmentList, singleEnvoirmentItem[static_cast<std::size_t>(envoirmentOffset)], false);
}

void DontDestroyPooller::CloseAll() {
    for (auto& r : singleSideBandList)
        if (engine::GameObject* go = r.get()) go->SetActive(false);
    for (auto& r : singlePlatformList)
        if (engine::GameObject* go = r.get()) go->SetActive(false);
}

void DontDestroyPooller::DestroyAllEnvoirment() {
    // The old theme's buildings are never reused, so they are destroyed rather than left switched
    // off under the pool, where every theme change would add more of them.
    for (auto& r : singleEnvoirmentList) {
        if (engine::GameObject* go = r.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    singleEnvoirmentList.clear();
}

int DontDestroyPooller::ThemeForLevelIndex(int levelDataIndex) {
    // Ten indices share a theme and the cycle restarts after 141: index 10 gives 0, 11 gives 1,
    // 140 gives 13, and 141 gives 0 again. The max keeps negative indices at theme 0.
    return std::max(0, ((levelDataIndex % 141) - 1) / 10);
}

void DontDestroyPooller::AdjustEnvoirmentOffset() {
    envoirmentOffset = ThemeForLevelIndex(engine::Prefs::GetInt("sname"));
}

void DontDestroyPooller::CreateEnvoirment() {
    // Cleared at every build, so the buildings follow each level's theme as the fog and sky do.
    environmentCreated_ = false;
    // Must be read before AdjustEnvoirmentOffset overwrites it. Going from index 11 to 12 stays in
    // theme 1, so the standing buildings are kept.
    int old = envoirmentOffset;
    AdjustEnvoirmentOffset();
    if (envoirmentOffset != old) {
        if (old != -1) DestroyAllEnvoirment();
        // Only the lookup of the theme data is clamped. envoirmentOffset keeps its unclamped
        // value, which GetEnvoirmentItem checks against its own template list.
        int index = std::clamp(envoirmentOffset, 0, LevelSceneData::kThemeCount - 1);
        LevelSceneData* theme = index < static_cast<int>(levelSceneDataArray.size())
                                    ? levelSceneDataArray[static_cast<std::size_t>(index)].get()
                                    : nullptr;
        if (theme) theme->CreateBuild();
        else engine::Debug::LogWarning(engine::Format("DontDestroyPooller: no theme {0}, no buildings", index));
    }
    environmentCreated_ = true;
}
