#include "ads/platform/ZqUIManager.h"

#include "engine/Debug.h"

namespace ZQTOOL {

void ZqUIManager::SetBgmMute(bool state) {
    engine::AudioSource* bgm = Bgm.get();
    if (!bgm) {
        engine::Debug::Log("ZqUIManager: no music source; SetBgmMute skipped");
        return;
    }
    bgm->SetEnabled(true);
    bgm->mute = !state;
}

}  // namespace ZQTOOL
