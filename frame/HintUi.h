#pragma once
// The tip line of the home page: from "Level" 6 on it shows one of its messages at each visit, the
// one stored in "LastHint", and stores the next one.
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HintUi : public engine::Component {
public:
    static constexpr int kHintCount = 4;

    std::vector<engine::Ref<engine::GameObject>> hintMessages;
    // Scene references only.
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Image> hintImage;
    std::vector<engine::Ref<engine::GameObject>> hintList;
    std::vector<std::string> hintSprites;

    void OnEnable() override;
};
