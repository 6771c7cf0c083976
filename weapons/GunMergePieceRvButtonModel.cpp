/*
 * Reads the two hot-offer settings through the remote values, passing -1 as the default for each
 * of them.
 */
#include "weapons/GunMergePieceRvButtonModel.h"

#include "ads/RemoteValues.h"

namespace UI::Rvs {

int GunMergePieceRvButtonModel::HotRvFirstThreshold() const {
    return ads::RemoteInt("I_RV_BUYPIECE_HOT_FIRSTTHRESHOLD", -1);
}

int GunMergePieceRvButtonModel::HotRvFrequency() const { return ads::RemoteInt("I_RV_BUYPIECE_HOT_FREQUENCY", -1); }

}  // namespace UI::Rvs
