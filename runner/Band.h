#pragma once
// A speed belt on the track. So far: the speed change the level record sets.
#include <string>

#include "engine/GameObject.h"

class Band : public engine::Component {
public:
    float speedChange = 0;
    std::string id;
};
