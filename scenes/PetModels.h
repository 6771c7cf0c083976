#pragma once
// The pets of "BaseLevel": the pet manager "Pets" under the player's pet holder, with one model
// per pet of the list (index 0 an empty placeholder), and the model templates the shop's preview
// can copy ("PetModel" + id, the name in PetData.model).
#include <string>

namespace engine {
class GameObject;
class Transform;
}

namespace scenes {

// The points a model's builder made: the main muzzle, the second one (none for one muzzle) and
// the muzzle flash.
struct PetModelParts {
    engine::Transform* muzzle = nullptr;
    engine::Transform* otherMuzzle = nullptr;
    engine::GameObject* flash = nullptr;
};

// The flat-shaded look of pet `index` (1-5) built into root; nothing for other indexes.
PetModelParts BuildPetModel(engine::GameObject& root, int index);
// Registers the model templates of every pet with a model (once per build).
void RegisterPetTemplates();
// "Pets" with its PetManager and the models with their PetControllers, under the holder.
engine::GameObject* AddPets(engine::GameObject& holder);

}  // namespace scenes
