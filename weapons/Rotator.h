#pragma once
// The weapon's turntable on the home stand; its behaviour comes with the cosmetic shop.
#include "engine/GameObject.h"

class Rotator : public engine::Component {};
