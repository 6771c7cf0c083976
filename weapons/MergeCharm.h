#pragma once
// The merge screen's offer of the charm the charm page revealed, for a rewarded video. It stands
// on a child of the offer object (`tParent`), which hides when the offer does not apply.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

class MergeCharm : public engine::Component {
public:
    engine::Ref<engine::GameObject> tParent;
    int currentProgressLevel = 0;
    engine::Ref<engine::Image> charmIcon;
    // The icons' tints by project index (scene data).
    std::vector<engine::Color> iconColors;

    void Start() override;
    void ClickClaimWithRewarded();

    // The charm number offered: GetCharmIndex(L - 1) + 1, or -1 when none applies.
    int OfferedCharm() const;

private:
    void HideOffer();
};
