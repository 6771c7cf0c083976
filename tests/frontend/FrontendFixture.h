/*
 * Builds small engine scenes without a window and reads colours back from what was drawn. SetUp
 * picks the offscreen drivers before the engine, screen and input start; a test then builds its
 * scene with the Make helpers, takes the renderer from Offscreen() and checks a captured picture
 * through At() and Pixel. The renderer sits in a function static, so it outlives the scene of any
 * one test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/EngineFixture.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "frontend/Offscreen.h"

// Keeps the loaded GL driver libraries from unloading (see test_support.cpp).
void PinGLLibraries();

// Front-end tests render with the SDL offscreen driver (EGL, Mesa's software GL) at 540 x 960.
class FrontendTest : public EngineTest {
protected:
    static constexpr int kW = 540, kH = 960;

    static void UseOffscreenDrivers() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void SetUp() override {
        // SDL reads these variables when it starts video and audio, so they have to be set before
        // anything initialises it.
        UseOffscreenDrivers();
        EngineTest::SetUp();
        engine::Screen::SetSize(kW, kH);
        engine::Input::Install();
    }
    void TearDown() override {
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

    // The renderer, or a skip when this machine can make no GL context at all.
    frontend::OffscreenRenderer* Offscreen() {
        // A failed start leaves r null and its message in error, which stops later tests from
        // trying again. The static owns the renderer, so callers must not delete the pointer.
        static std::unique_ptr<frontend::OffscreenRenderer> r;
        static std::string error;
        if (!r && error.empty()) {
            r = std::make_unique<frontend::OffscreenRenderer>();
            if (!r->Init(kW, kH, &error)) r.reset();
            else PinGLLibraries();
        }
        if (r && (r->width() != kW || r->height() != kH)) r->Resize(kW, kH);
        return r.get();
    }

    static engine::Camera* MakeCamera(engine::Vector3 pos, engine::Color background = {0.1f, 0.1f, 0.3f, 1}) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(pos);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }
    // A white light shining along +z, onto the faces that look at a camera on -z.
    static engine::Light* MakeLight() {
        auto* go = engine::GameObject::Create("Light");
        return go->AddComponent<engine::Light>();
    }
    static engine::GameObject* MakeCube(engine::Vector3 pos, engine::Color c) {
        auto* go = engine::GameObject::Create("Cube");
        go->transform()->SetPosition(pos);
        engine::AddPrimitive(*go, engine::PrimitiveType::Cube, engine::Material::Flat(c));
        return go;
    }
    static engine::Canvas* MakeCanvas() {
        auto* go = engine::GameObject::Create("Canvas");
        auto* c = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        return c;
    }
    // On a canvas drawn at half size, pos {0, 400} puts the centre at y 480 + 200 = 680, and size
    // {800, 200} covers 400 x 100 pixels.
    static engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name, engine::Vector2 pos,
                                           engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
};

struct Pixel {
    int r, g, b;
    bool Light() const { return r > 190 && g > 190 && b > 190; }
    // The channel must pass 120 and be more than double both others: 179 against 26 and 26 passes,
    // 179 against 90 does not.
    bool Mostly(char channel) const {
        const int v = channel == 'r' ? r : channel == 'g' ? g : b;
        const int o1 = channel == 'r' ? g : r, o2 = channel == 'b' ? g : b;
        return v > 120 && v > 2 * o1 && v > 2 * o2;
    }
};

// Screen pixels, origin bottom-left as the engine counts them.
inline Pixel At(const frontend::ImageRGBA& img, int x, int y) {
    // Rows are stored top first, so y is flipped: at height 960, y 950 reads row 9. Both
    // coordinates must lie inside the picture.
    const std::size_t i = (std::size_t(img.height - 1 - y) * img.width + x) * 4;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}
