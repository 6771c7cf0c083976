#pragma once
// The tool kit's panel manager; for now only its background music. The object is made from the
// tool kit's template; until then Inst is null and callers skip it.
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"

namespace ZQTOOL {

class ZqUIManager : public engine::Component {
public:
    static inline engine::Ref<ZqUIManager> Inst;

    // The tool kit's music source.
    engine::Ref<engine::AudioSource> Bgm;

    void Awake() override { Inst = this; }

    // Enables the music source; it plays muted when state is false.
    void SetBgmMute(bool state);
};

}  // namespace ZQTOOL
