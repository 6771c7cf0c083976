// The scenes' hashed look-up of flat materials answers as the engine's own list does.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Material.h"
#include "scenes/FlatMaterials.h"

namespace {

using engine::Color;
using engine::Material;

TEST(FlatMaterials, GiveTheSameSharedMaterialAsTheEngine) {
    struct Case {
        Color color;
        bool transparent;
        bool engineFirst;  // the engine's list made it before the look-up was asked
    };
    const Case cases[] = {
        {Color(0.123f, 0.456f, 0.789f, 1), false, false},
        {Color(0.123f, 0.456f, 0.789f, 1), true, false},
        {Color(0.321f, 0.654f, 0.987f, 0.5f), true, true},
        {Color(0.321f, 0.654f, 0.987f, 0.5f), false, true},
        {Color(0, 0.111f, 0.222f, 1), false, false},
        {Color(-0.0f, 0.111f, 0.222f, 1), false, false},  // equal to the one above
    };
    for (const Case& c : cases) {
        if (c.engineFirst) {
            auto made = Material::Flat(c.color, c.transparent);
            EXPECT_EQ(scenes::FlatMaterial(c.color, c.transparent).get(), made.get());
        } else {
            auto looked = scenes::FlatMaterial(c.color, c.transparent);
            EXPECT_EQ(Material::Flat(c.color, c.transparent).get(), looked.get());
            EXPECT_EQ(scenes::FlatMaterial(c.color, c.transparent).get(), looked.get());
        }
        EXPECT_EQ(scenes::FlatMaterial(c.color, c.transparent)->color(), c.color);
    }
    EXPECT_NE(scenes::FlatMaterial(cases[0].color, false).get(), scenes::FlatMaterial(cases[0].color, true).get());
    // NaN equals no colour: the engine makes a new one each time, and so does the look-up.
    const Color nan(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1);
    EXPECT_NE(scenes::FlatMaterial(nan).get(), scenes::FlatMaterial(nan).get());
}

}  // namespace
