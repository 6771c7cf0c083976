/*
 * Applies a stored theme to the global render settings, places its buildings and loads themes on
 * request. Get registers a loader under the theme's asset name, and that loader, ReadTheme, starts
 * from a default theme and fills it from JSON where it can. CreateBuild needs DontDestroyPooller
 * to exist first, since the buildings come from its pool.
 */
#include "runner/LevelSceneData.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Resources.h"
#include "engine/render/RenderSettings.h"
#include "runner/DontDestroyPooller.h"

void LevelSceneData::SetEnvironment() const {
    using engine::RenderSettings;
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogModeFromInt(fogMode);
    RenderSettings::fogColor = fogColor;
    // Tests the converted mode, not the raw number, so the values written suit the mode actually
    // set.
    if (RenderSettings::fogMode == engine::FogMode::Linear) {
        RenderSettings::fogStartDistance = fogStart;
        RenderSettings::fogEndDistance = fogEnd;
    } else {
        RenderSettings::fogDensity = fogDensity;
    }
    RenderSettings::skybox = skyboxMaterial;
    RenderSettings::skyColor = skyColor;
    RenderSettings::customReflection = cubemap;
}

void LevelSceneData::CreateBuild() const {
    DontDestroyPooller* pool = DontDestroyPooller::Instance.get();
    if (!pool) {
        engine::Debug::LogWarning("CreateBuild: no DontDestroyPooller, no buildings");
        return;
    }
    std::size_t n = environmentObjectPositions.size();
    if (environmentObjectScales.size() != n || environmentObjectRotations.size() != n) {
        // Ten positions, eight scales and nine rotations place eight buildings, which keeps the
        // indexing below inside all three lists.
        n = std::min({n, environmentObjectScales.size(), environmentObjectRotations.size()});
        engine::Debug::LogWarning("Theme " + name() + ": building lists of unequal length; placing " + std::to_string(n));
    }
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* building = pool->GetEnvoirmentItem();
        // A null from the pool ends the placing; the remaining entries are left out without a log
        // line.
        if (!building) return;
        engine::Transform* t = building->transform();
        t->SetPosition(environmentObjectPositions[i]);
        t->SetLocalScale(environmentObjectScales[i]);
        t->SetEulerAngles(environmentObjectRotations[i]);
    }
}

namespace {

std::unique_ptr<LevelSceneData> ReadTheme(int index) {
    auto theme = std::make_unique<LevelSceneData>();
    std::optional<std::string> text = engine::Resources::LoadText("themes.json");
    if (!text) {
        engine::Debug::LogWarning(engine::Format("themes.json missing; theme {0} is a plain one", index));
        return theme;
    }
    std::optional<nlohmann::json> all = engine::ParseJson(*text);
    // Only the upper end is tested because Get has already turned negative indices away. The size
    // test must follow is_array, as the entry is looked up by position.
    if (!all || !all->is_array() || index >= static_cast<int>(all->size())) {
        engine::Debug::LogWarning(engine::Format("themes.json has no theme {0}; a plain one is used", index));
        return theme;
    }
    engine::JsonResult r = engine::FromJsonValue((*all)[static_cast<std::size_t>(index)], *theme);
    if (!r.ok) engine::Debug::LogWarning(engine::Format("Theme {0} has fields of the wrong kind, read as defaults", index));
    return theme;
}

}  // namespace

LevelSceneData* LevelSceneData::Get(int index) {
    if (index < 0 || index >= kThemeCount) return nullptr;
    std::string name = "themes/" + std::to_string(index);
    // The index is captured by value, so the loader does not depend on this call's locals. The Has
    // test keeps a later Get from registering the name again.
    if (!engine::Assets::Has(name)) engine::Assets::Register<LevelSceneData>(name, [index] { return ReadTheme(index); });
    return engine::Assets::Get<LevelSceneData>(name);
}
