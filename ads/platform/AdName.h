#pragma once
// The platform's ad slots and the game's placement names that map onto them.
#include <array>
#include <string>
#include <string_view>

namespace ZQTOOL {

// The member's text is the slot name the SDK knows. 0-9 are banner, native and interstitial
// slots, 10-24 rewarded videos.
enum class ADNAME : int {
    banner = 0,
    load_msg = 1,
    active_plaqueA = 2,
    level_up = 3,
    level_win = 4,
    level_fail = 5,
    extra_win = 6,
    extra_fail = 7,
    game_win = 8,
    game_fail = 9,
    dj_mfzs = 10,
    upgrade_dj_mfzs = 11,
    gift_mfzs = 12,
    buff_mfzs = 13,
    shop_mfzs = 14,
    skin_mfzs = 15,
    box_mfzs = 16,
    item_mfzs = 17,
    double_mfzs = 18,
    level_up_mfzs = 19,
    extra_mfzs = 20,
    fast_mfzs = 21,
    level_fail_mfzs = 22,
    level_win_mfzs = 23,
    bank_mfz = 24,
    NONE = 25,
};

inline constexpr int kAdNameCount = 26;

// "banner" ... "NONE"; "" for a value outside the enum.
std::string_view ToString(ADNAME name);
// The slot of that text; false when it names none.
bool TryParseAdName(std::string_view text, ADNAME& out);
// Slots 10-24.
constexpr bool IsRewardedSlot(ADNAME name) {
    return static_cast<int>(name) >= 10 && static_cast<int>(name) <= 24;
}

class AdNameHelp {
public:
    // Exact, case-sensitive; any other placement (every "Hot_" name among them) gives banner.
    static ADNAME GetAdName(const std::string& name);
    // The whole placement table, in its order.
    struct Entry {
        const char* placement;
        ADNAME slot;
    };
    static const std::array<Entry, 44>& Table();
};

}  // namespace ZQTOOL
