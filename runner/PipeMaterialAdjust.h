#pragma once
// A part of the upgrade pipe whose look follows the stored door count.
#include <memory>

#include "engine/GameObject.h"

namespace engine {
class Material;
}

class PipeMaterialAdjust : public engine::Component {
public:
    std::shared_ptr<engine::Material> level2Mat, level3Mat;
    std::shared_ptr<engine::Material> level1MatNext, level2MatNext, level3MatNext;

    void Start() override;

private:
    void Apply(const std::shared_ptr<engine::Material>& m);
};
