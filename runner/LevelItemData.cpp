/*
 * Converts between a level record and the scene object it describes. Create picks a template from
 * the registry by levelItemType, copies the fields for that kind into the components it finds and
 * places the object; SaveData reads such fields back from a placed object. A field has to be
 * handled in both to survive a save and reload. A record that cannot be built logs a warning and
 * gives null.
 */
#include "runner/LevelItemData.h"

#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "runner/Band.h"
#include "runner/BulletMultiplier.h"
#include "runner/DoorController.h"
#include "runner/DummyController.h"
#include "runner/FinalManager.h"
#include "runner/FlagController.h"
#include "runner/LevelNumbers.h"
#include "runner/LevelsDataInGameManager.h"
#include "runner/PipeController.h"
#include "runner/TasController.h"
#include "runner/VarilController.h"

namespace {

using Type = LevelItemData::LevelItemType;

// Null means the template is not set in the registry or could not be instantiated, so callers
// check the result before configuring it.
engine::GameObject* Make(const engine::Template& tpl, const char* what) {
    if (!tpl) {
        engine::Debug::LogWarning(std::string("Level item skipped: no template for ") + what);
        return nullptr;
    }
    return engine::Instantiate(tpl);
}

// An empty name keeps the material the template came with, and so does a name that Find does not
// know, without a warning. A missing renderer is logged, since the requested material then has
// nowhere to go.
void SetCloth(FlagController* flag, const std::string& materialName) {
    if (!flag || materialName.empty()) return;
    engine::GameObject* cloth = flag->_obiCloth.get();
    engine::Renderer* renderer = cloth ? cloth->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) {
        engine::Debug::LogWarning("Flag has no cloth renderer; material " + materialName + " not set");
        return;
    }
    if (auto material = engine::Material::Find(materialName)) renderer->SetSharedMaterial(material);
}

}  // namespace

// Reads a gate into the record, the opposite of the SetDoor calls in Create. SaveData calls it on
// a fresh DoorData, so a field left out here would be saved with its default.
void LevelItemData::DoorData::SetData(const DoorController& door) {
    doorTowerType = door.towerType;
    doorBlockType = door.blockType;
    doorBlockHealth = door.blockHealth;
    doorHitCountToBreakRock = door.hitCountToBreakRock;
    doorType = door._doorType;
    doorValue = door._value;
    doorScaleValue = door._scaleValue;
    doorPowerFloat = door.doorPowerFloat;
    doorIncreaseValue = door.doorIncreaseValue;
    doorCanMove = door._haraketli;
    doorRightStart = door.RightStart;
    doorLeftStart = door.LeftStart;
    doorMoveTime = door._moveTime;
    doorSoruIsareti = door._soruIsareti;
    doorCanIncreaseWhenHit = door.canIncreaseWhenHit;
    doorIsFeverPickup = door.isFeverPickup;
    doorRockHealth = door.rockHealth;
    doorRewardedDoor = door.RewardedDoor;
    doorRewardedDoorFirst = door.RewardedDoorFirst;
}

// Position is in world space, while rotation and scale are local. SaveData normally reads them in
// the same spaces.
void LevelItemData::SetPos(engine::GameObject& go) const {
    engine::Transform* t = go.transform();
    t->SetPosition(position);
    t->SetLocalEulerAngles(localEulerAngle);
    t->SetLocalScale(scale);
}

// Most kinds break out of the switch and are placed by the shared SetPos at the end; Dummy and
// Flag place themselves and return early. A component that is not found leaves the template's own
// values in place.
engine::GameObject* LevelItemData::Create() {
    LevelsDataInGameManager* reg = LevelsDataInGameManager::Instance.get();
    if (!reg) {
        engine::Debug::LogWarning("Level item skipped: no LevelsDataInGameManager");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    switch (levelItemType) {
        case Type::RotatableDoor: {
            if (isDoubleDoor) {
                go = Make(reg->doubleDoor, "doubleDoor");
                if (!go) return nullptr;
                auto doors = go->GetComponentsInChildren<DoorController>(true);
                // The order of the gates in the template decides their side: the first found takes
                // the left data, the second the right. A template with one gate still gets the
                // left data before the warning.
                if (doors.size() >= 1) doors[0]->SetDoor(leftDoorData);
                if (doors.size() >= 2) doors[1]->SetDoor(rightDoorData);
                if (doors.size() < 2) engine::Debug::LogWarning("doubleDoor template has fewer than two gates");
            } else {
                // A single gate takes its data from leftDoorData, and its type also picks the
                // template.
                bool moneyGate = leftDoorData.doorType == DoorType::Money;
                go = moneyGate ? Make(reg->moneyDoor, "moneyDoor") : Make(reg->singleDoor, "singleDoor");
                if (!go) return nullptr;
                if (auto* door = go->GetComponentInChildren<DoorController>(true)) door->SetDoor(leftDoorData);
                else engine::Debug::LogWarning("gate template has no DoorController");
            }
            break;
        }
        case Type::Target: go = Make(reg->target, "target"); break;
        case Type::Band: {
            // Two flags pick among four templates: BandIsPositive false with bandIsDouble true
            // gives bandNegativeDouble.
            if (BandIsPositive) go = bandIsDouble ? Make(reg->bandDouble, "bandDouble") : Make(reg->band, "band");
            else go = bandIsDouble ? Make(reg->bandNegativeDouble, "bandNegativeDouble") : Make(reg->bandNegative, "bandNegative");
            if (!go) return nullptr;
            if (auto* b = go->GetComponentInChildren<Band>(true)) b->speedChange = bandSpeedChange;
            break;
        }
        case Type::Pipe: {
            // The saved Level decides here, not the record, so the same record builds the tutorial
            // pipe while Level is 0 and the normal one otherwise.
            bool tutorial = engine::Prefs::GetInt("Level") == 0;
            go = tutorial ? Make(reg->pipeTutorial, "pipeTutorial") : Make(reg->pipe, "pipe");
            if (!go) return nullptr;
            if (auto* p = go->GetComponentInChildren<PipeController>(true)) p->TotalHealth = pipeTotalHealth;
            break;
        }
        case Type::Tas: {
            go = Make(reg->tas, "tas");
            if (!go) return nullptr;
            if (auto* stone = go->GetComponentInChildren<TasController>(true)) {
                // Both fields go in before Init, so Init can already use them.
                stone->_kasaliTas = tasKasaliTas;
                stone->moneyCount = tasMoneyCount;
                stone->Init(true, tasHealth);
            }
            break;
        }
        case Type::Dummy: {
            // dummyIsAtm is tested first, so it wins when both flags are set.
            if (dummyIsAtm) go = Make(reg->atm, "atm");
            else if (dummyIsPiggy) go = Make(reg->piggy, "piggy");
            else go = Make(reg->dummy, "dummy");
            if (!go) return nullptr;
            // Placed before Init, so Init runs with the object where it belongs. The early return
            // skips the shared SetPos, which would overwrite a change Init makes to the transform.
            SetPos(*go);
            if (auto* d = go->GetComponentInChildren<DummyController>(true)) {
                d->isAtm = dummyIsAtm;
                d->isPiggy = dummyIsPiggy;
                d->canStrafe = dummyCanStrafe;
                d->Init(true, LevelNumbers::ToInt(dummyMaxHealth));
            }
            return go;
        }
        case Type::Obstacle:
            go = ObstacleType == ObstacleDisplay::ObstacleType::SpikeTriangle ? Make(reg->obstacleTriangle, "obstacleTriangle")
                                                                             : Make(reg->obstacleNormal, "obstacleNormal");
            break;
        case Type::MiniGame: go = Make(reg->miniGame, "miniGame"); break;
        case Type::BonusPickup: go = Make(reg->bonusPickup, "bonusPickup"); break;
        case Type::Money: go = Make(reg->money, "money"); break;
        case Type::TankCollectable: go = Make(reg->tankCollectable, "tankCollectable"); break;
        case Type::Cannon: go = Make(reg->cannon, "cannon"); break;
        case Type::Flag: {
            go = Make(reg->flag, "flag");
            if (!go) return nullptr;
            SetPos(*go);
            if (auto* manager = go->GetComponentInChildren<FlagManager>(true); manager && !manager->_flags.empty()) {
                // With a single entry both pointers name the same banner, and the right-hand
                // health, written second, is what stays. Banners between the first and last keep
                // the template's values.
                FlagController* left = manager->_flags.front().get();
                FlagController* right = manager->_flags.back().get();
                // After level 80 the banners take the stage's flag multiplier, once, here.
                const float scale = engine::Prefs::GetInt("Level") > 80 ? FinalManager::MultiplierFlag() : 1.0f;
                // The cast drops the fraction: 25 health at a multiplier of 1.5 is 37.5 and
                // becomes 37. At Level 80 itself the scale is still 1.
                if (left) left->Health = static_cast<int>(static_cast<float>(flagLeftHealth) * scale);
                if (right) right->Health = static_cast<int>(static_cast<float>(flagRightHealth) * scale);
                SetCloth(left, flagLeftMaterial);
                SetCloth(right, flagRightMaterial);
            }
            return go;
        }
        case Type::Varil: {
            go = Make(reg->varil, "varil");
            if (!go) return nullptr;
            if (auto* v = go->GetComponentInChildren<VarilController>(true)) v->health = varilHealth;
            break;
        }
        case Type::DualWeaponDoor: go = Make(reg->doubleWeaponDoor, "doubleWeaponDoor"); break;
        case Type::BulletMultiplier: {
            go = Make(reg->bulletMultiplier, "bulletMultiplier");
            if (!go) return nullptr;
            if (auto* m = go->GetComponentInChildren<BulletMultiplier>(true)) {
                // Entry i of both arrays belongs to spawn point i, so their order must match
                // spawnPoints. The switch and the rotation go to the point's parent, and a
                // template with fewer than three points ends the loop early.
                const bool on[3] = {isFirstEnabled, isSecondEnabled, isThirdEnabled};
                const engine::Vector3 rot[3] = {firstLocalRot, secondLocalRot, thirdLocalRot};
                for (std::size_t i = 0; i < 3 && i < m->spawnPoints.size(); ++i) {
                    engine::Transform* point = m->spawnPoints[i].get();
                    engine::Transform* arm = point ? point->parent() : nullptr;
                    if (!arm) continue;
                    arm->gameObject()->SetActive(on[i]);
                    arm->SetLocalEulerAngles(rot[i]);
                }
            }
            break;
        }
        default:
            engine::Debug::LogWarning(engine::Format("Level item of unknown kind {0} skipped", static_cast<int>(levelItemType)));
            return nullptr;
    }
    // go can be null here, since the kinds with nothing to configure break without checking it.
    if (go) SetPos(*go);
    return go;
}

// type is cast without a check, and a kind with no case below saves just its transform and number.
// Kind fields are written when the matching component is found; otherwise the record keeps what it
// held.
void LevelItemData::SaveData(engine::GameObject& levelItem, int type) {
    engine::Transform* t = levelItem.transform();
    position = t->position();
    localEulerAngle = t->localEulerAngles();
    scale = t->localScale();
    levelItemType = static_cast<LevelItemType>(type);
    switch (levelItemType) {
        case Type::RotatableDoor: {
            auto doors = levelItem.GetComponentsInChildren<DoorController>(true);
            if (!doors.empty()) {
                // Reset first, so nothing from an earlier save of this record stays behind.
                leftDoorData = DoorData{};
                leftDoorData.SetData(*doors.front());
            }
            if (doors.size() >= 2) {
                isDoubleDoor = true;
                rightDoorData = DoorData{};
                rightDoorData.SetData(*doors.back());
            }
            break;
        }
        case Type::Band:
            // The two flags come from the marker on the object itself, while the speed comes from
            // the Band that Create also sets.
            if (auto* d = levelItem.GetComponent<BandDisplay>()) {
                BandIsPositive = d->isPositive;
                bandIsDouble = d->isDouble;
            }
            if (auto* b = levelItem.GetComponentInChildren<Band>(true)) bandSpeedChange = b->speedChange;
            break;
        case Type::Pipe:
            if (auto* p = levelItem.GetComponentInChildren<PipeController>(true)) pipeTotalHealth = p->TotalHealth;
            break;
        case Type::Tas:
            if (auto* s = levelItem.GetComponentInChildren<TasController>(true)) {
                tasKasaliTas = s->_kasaliTas;
                tasMoneyCount = s->moneyCount;
                tasHealth = s->Health();
            }
            break;
        case Type::Dummy:
            if (auto* d = levelItem.GetComponentInChildren<DummyController>(true)) {
                dummyMaxHealth = static_cast<float>(d->maxHealth);
                dummyCanStrafe = d->canStrafe;
                dummyIsPiggy = d->isPiggy;
                dummyIsAtm = d->isAtm;
            }
            break;
        case Type::Obstacle:
            if (auto* d = levelItem.GetComponent<ObstacleDisplay>()) ObstacleType = d->obstacleType;
            // An obstacle nested under another is rebuilt without that parent, so its record needs
            // world rotation and scale. With a parent scale of 2 and a local scale of 0.5, the
            // saved scale is 1.
            if (engine::Transform* parent = t->parent(); parent && parent->GetComponent<ObstacleDisplay>()) {
                scale = t->lossyScale();
                localEulerAngle = t->eulerAngles();
            }
            break;
        case Type::Flag:
            if (auto* m = levelItem.GetComponentInChildren<FlagManager>(true); m && !m->_flags.empty()) {
                // Gives an empty string when the banner, its cloth, the renderer or the material
                // is missing; SetCloth later reads that as leaving the template's material alone.
                auto clothName = [](FlagController* f) -> std::string {
                    engine::GameObject* cloth = f ? f->_obiCloth.get() : nullptr;
                    auto* r = cloth ? cloth->GetComponent<engine::Renderer>() : nullptr;
                    auto mat = r ? r->sharedMaterial() : nullptr;
                    return mat ? mat->name() : std::string();
                };
                FlagController* left = m->_flags.front().get();
                FlagController* right = m->_flags.back().get();
                flagLeftHealth = left ? left->Health : 0;
                flagRightHealth = right ? right->Health : 0;
                flagLeftMaterial = clothName(left);
                flagRightMaterial = clothName(right);
            }
            break;
        case Type::Varil:
            if (auto* v = levelItem.GetComponentInChildren<VarilController>(true)) varilHealth = v->health;
            break;
        case Type::BulletMultiplier:
            if (auto* m = levelItem.GetComponentInChildren<BulletMultiplier>(true)) {
                // Pointers into the record let the loop write by index, in the same order Create
                // reads.
                bool* on[3] = {&isFirstEnabled, &isSecondEnabled, &isThirdEnabled};
                engine::Vector3* rot[3] = {&firstLocalRot, &secondLocalRot, &thirdLocalRot};
                for (std::size_t i = 0; i < 3 && i < m->spawnPoints.size(); ++i) {
                    engine::Transform* point = m->spawnPoints[i].get();
                    engine::Transform* arm = point ? point->parent() : nullptr;
                    // A point without a parent leaves the record's values alone. For the others
                    // activeSelf is the arm's own switch, the one Create sets, so an inactive
                    // object higher up does not change what is saved.
                    if (!arm) continue;
                    *on[i] = arm->gameObject()->activeSelf();
                    *rot[i] = arm->localEulerAngles();
                }
            }
            break;
        default: break;
    }
}
