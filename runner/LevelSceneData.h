#pragma once
// An environment theme: fog, sky, reflection and the places of its background buildings. The 14
// themes are stored in resources/themes.json.
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Json.h"
#include "engine/Math.h"

class LevelSceneData : public engine::DataAsset {
public:
    static constexpr int kThemeCount = 14;

    std::vector<engine::Vector3> environmentObjectPositions;
    std::vector<engine::Vector3> environmentObjectScales;
    std::vector<engine::Vector3> environmentObjectRotations;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    int fogMode = 1;
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;
    // A sky colour stands in for the skybox material; the cubemap is a name the renderer may use.
    engine::Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};
    std::string skyboxMaterial;
    std::string cubemap;
    // The building colour of the theme's template (one building template per theme).
    engine::Color buildingColor{0.6f, 0.6f, 0.65f, 1.0f};
    // The track colours of the theme.
    engine::Color groundColor{0.35f, 0.38f, 0.42f, 1.0f};

    // Fog mode and colour; start and end for linear fog, else the density; the sky, and the
    // cubemap as the scene's reflection.
    void SetEnvironment() const;
    // Takes one building per entry from the environment pool and places it. Lists of unequal
    // length place as many as all three lists cover (logged).
    void CreateBuild() const;

    template <class V>
    void Fields(V& v) {
        v("environmentObjectPositions", environmentObjectPositions);
        v("environmentObjectScales", environmentObjectScales);
        v("environmentObjectRotations", environmentObjectRotations);
        v("fogColor", fogColor);
        v("fogMode", fogMode);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
        v("fogDensity", fogDensity);
        v("skyColor", skyColor);
        v("skyboxMaterial", skyboxMaterial);
        v("cubemap", cubemap);
        v("buildingColor", buildingColor);
        v("groundColor", groundColor);
    }

    // The shared theme "themes/<index>" (0..13), read from resources/themes.json once; a missing or
    // broken file or entry gives a built-in plain theme (logged). Null outside 0..13.
    static LevelSceneData* Get(int index);
};
