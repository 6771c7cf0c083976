#pragma once
// The hot rewarded button of the main screen's piece purchase. The UI hub grants the piece on
// OnRvRewarded; the hot reward is a piece one level higher.
#include <string>

#include "ads/HotRvButtonModel.h"

namespace UI::Rvs {

class GunMergePieceRvButtonModel : public HotRvButtonModel {
public:
    std::string RvName() const override { return "BuyPieceRewarded"; }
    int HotRvFirstThreshold() const override;
    int HotRvFrequency() const override;
};

}  // namespace UI::Rvs
