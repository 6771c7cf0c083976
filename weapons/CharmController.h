#pragma once
// The charm hanging on a weapon; its behaviour comes with the charms.
#include "engine/GameObject.h"

class CharmController : public engine::Component {};
