#pragma once
// Connects the start-up controller and the level flow to the folders above the frame: the
// environment pool, the level registry, the ad policy and the analytics checkpoints.
namespace scenes {

void ConnectFrame();

}  // namespace scenes
