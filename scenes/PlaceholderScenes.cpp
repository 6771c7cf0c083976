/*
 * Builds the tool kit's two scenes in code: a loading screen with a progress bar, and a scene
 * holding the HTTP settings object and the audio manager. The sounds are synthesized, not loaded:
 * Voice mixes decaying sine tones into a sample buffer, Clip wraps the buffer as an audio clip,
 * and AddItem attaches each clip to the manager under its audio type. ToolKitSounds keeps the
 * clips, so building the scene again reuses them.
 */
#include "scenes/PlaceholderScenes.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ads/platform/AutoPlaque.h"
#include "ads/platform/LoadingScene.h"
#include "ads/platform/ToolKitAudio.h"
#include "ads/platform/ToolKitStart.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneUi.h"
#include "scenes/ToolKitTemplates.h"

namespace scenes {

namespace {

// Voice uses this rate to turn seconds into samples and Clip passes it to the audio clip, so pitch
// and length are right only while both use the same one.
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// One voice: a sine at a frequency gliding from f0 to f1, with a short attack and an
// exponential decay, written into the samples from a start time.
void Voice(std::vector<float>& out, double start, double seconds, double f0, double f1, double level,
           double decay) {
    const int from = static_cast<int>(start * kRate);
    const int n = static_cast<int>(seconds * kRate);
    double phase = 0;
    // The second test cuts a voice off at the buffer's end, so one that starts late or runs long
    // cannot write past it. The start must not be negative.
    for (int i = 0; i < n && from + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / seconds);
        // The phase is summed sample by sample because the frequency changes. Taking the sine of
        // frequency times time would glide twice as far: the click, meant to fall from 1800 to
        // 900, would reach 0 at its end.
        phase += kTau * f / kRate;
        // Ramps up over the first 4 ms, about 88 samples, so the tone does not begin with a
        // crackle.
        const double attack = std::min(1.0, t / 0.004);
        // Adds to what is there, so voices can overlap. Nothing clamps the sum, so the levels of
        // overlapping voices have to stay below 1 together; the four notes of the win sound peak
        // at about 0.6 thanks to their decay.
        out[static_cast<std::size_t>(from + i)] += static_cast<float>(level * attack * std::exp(-decay * t) * std::sin(phase));
    }
}

// The buffer starts silent because the voices add into it. The fill is a plain function pointer,
// so a lambda passed here cannot capture anything.
std::shared_ptr<engine::AudioClip> Clip(const char* name, double seconds, void (*fill)(std::vector<float>&)) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
    fill(samples);
    return std::make_shared<engine::AudioClip>(name, kRate, 1, std::move(samples));
}

// The tool kit's sounds, made once per process.
struct ToolKitSounds {
    std::shared_ptr<engine::AudioClip> click = Clip("TRELLClick", 0.05, [](std::vector<float>& s) {
        Voice(s, 0, 0.05, 1800, 900, 0.6, 90);
    });
    std::shared_ptr<engine::AudioClip> chime = Clip("TRELLChime", 0.6, [](std::vector<float>& s) {
        Voice(s, 0, 0.6, 1046.5, 1046.5, 0.35, 6);
        Voice(s, 0.08, 0.52, 1568.0, 1568.0, 0.25, 7);
    });
    std::shared_ptr<engine::AudioClip> ping = Clip("TRELLPing", 0.3, [](std::vector<float>& s) {
        Voice(s, 0, 0.3, 1318.5, 1318.5, 0.45, 14);
    });
    std::shared_ptr<engine::AudioClip> win = Clip("TRELLWin", 0.8, [](std::vector<float>& s) {
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        // Notes start 0.12 s apart and each rings to the end of the clip: the fourth starts at
        // 0.36 and lasts 0.44, which makes 0.8.
        for (int i = 0; i < 4; ++i) Voice(s, 0.12 * i, 0.8 - 0.12 * i, notes[i], notes[i], 0.3, 5);
    });
    std::shared_ptr<engine::AudioClip> lose = Clip("TRELLLose", 0.9, [](std::vector<float>& s) {
        Voice(s, 0, 0.9, 440, 220, 0.4, 2.5);
    });

    static const ToolKitSounds& Get() {
        // The static is built on the first call, and later calls return the same clips.
        static const ToolKitSounds sounds;
        return sounds;
    }
};

void AddItem(ZQTOOL::AudioManager& manager, ZQTOOL::AudioType type, const std::shared_ptr<engine::AudioClip>& clip) {
    engine::GameObject* go = engine::GameObject::Create(std::string(ZQTOOL::ToString(type)));
    go->transform()->SetParent(manager.transform(), false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = clip;
    // Without this the sources would sound as soon as the scene starts.
    source->playOnAwake = false;
    auto* item = go->AddComponent<ZQTOOL::AudioItem>();
    item->M_audioType = type;
    manager.m_audioSource.emplace_back(item);
}

}  // namespace

void BuildLoadingScene(engine::Scene&) {
    // Declared first, so the scope stays open until the last object of the scene is made.
    engine::BuildScope scope;
    RegisterToolKitTemplates();

    engine::GameObject* canvas = ui::MakeCanvas(kLoadingCanvas, 0);
    ui::Panel("Background", canvas, engine::Color(0.17f, 0.20f, 0.25f, 1));
    const engine::Vector2 screen{1080, 1920};
    // The text sits just above the bar.
    constexpr float textHeight = 80;
    const float textTop = kLoadingBarTop - 20 - textHeight;
    // Converts a top edge measured down the screen into a centre measured up from the middle. With
    // a bar top of 1500, for example, the text's top is 1400 and its y is 960 - 1400 - 40 = -480.
    engine::Text* text = ui::Label("ProgressText", canvas, "加载中：0%", {0, screen.y / 2 - textTop - textHeight / 2},
                                   {900, textHeight}, kLoadingTextSize);
    text->SetColor(engine::Color::White());

    engine::GameObject* bar =
        ui::Place("Progress", canvas, screen, (screen.x - kLoadingBarWidth) / 2, kLoadingBarTop, kLoadingBarWidth,
                  kLoadingBarHeight);
    bar->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.45f));
    engine::GameObject* fill = ui::Element("Fill", bar, {0, 0}, {0, 0});
    auto* fillRt = fill->GetComponent<engine::RectTransform>();
    // The fill has no size of its own; it stretches over the bar, and the slider then sets how
    // much of it shows.
    fillRt->Stretch();
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetColor(engine::Color(0.95f, 0.70f, 0.15f, 1));
    fillImage->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fillRt;
    // The slider only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    // Starts at 0, matching the 0% in the text, without calling any change listeners.
    slider->SetValueWithoutNotify(0);

    engine::GameObject* root = engine::GameObject::Create(kLoadingObjectName);
    root->AddComponent<StartUI>();
    auto* loading = root->AddComponent<LoadingScene>();
    loading->progress = slider;
    loading->progressText = text;
}

void BuildUiScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject::Create("HttpConfig")->AddComponent<HttpConfig>();

    const ToolKitSounds& sounds = ToolKitSounds::Get();
    auto* manager = engine::GameObject::Create("AudioManager")->AddComponent<ZQTOOL::AudioManager>();
    using ZQTOOL::AudioType;
    // A new sound needs a clip in ToolKitSounds and a line here that ties it to its type.
    AddItem(*manager, AudioType::CLICK_BTN, sounds.click);
    AddItem(*manager, AudioType::SOTRE_BUY, sounds.chime);
    AddItem(*manager, AudioType::MONEY_COLLECT, sounds.ping);
    AddItem(*manager, AudioType::LEVEL_WIN, sounds.win);
    AddItem(*manager, AudioType::LEVEL_LOSE, sounds.lose);
}

}  // namespace scenes
