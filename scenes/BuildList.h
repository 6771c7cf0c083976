#pragma once
// The game's build list: every scene by name and index, each with the builder that authors it.
namespace scenes {

void RegisterBuildList();

}  // namespace scenes
