#pragma once
// The charm catalogue: the charm definitions (indexed by charm number n, entry 0 "None"), the
// built-in unlock order with its steps (by project index p = n - 1), and the remote order
// S_CHARMS_CONFIG applied once a few seconds after start.
//
// Numbers: p is the project index (p + "CharmUnlocked", the holder's models); n = p + 1 is the
// charm number ("charm" + n + "openned", "SelectedCharm", `charms[n]`); the progress page reveals
// sorted entry L - 1, whose charm number is GetCharmIndex(L - 1) + 1.
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class CharmSO : public engine::DataAsset {
public:
    std::string itemName;
    bool isUnlocked = false;
    float winCountToUnlock = 0;
    int priceToUnlock = 0;
    int charmPower = 0;
    int charmRate = 0;
    int charmRange = 0;

    // Preference itemName + "IsUnlocked" is 1 (nothing in the game uses these two).
    bool IsUnlocked() const;
    bool Unlock(bool unlockFree);

    template <class V>
    void Fields(V& v) {
        v("itemName", itemName);
        v("isUnlocked", isUnlocked);
        v("winCountToUnlock", winCountToUnlock);
        v("priceToUnlock", priceToUnlock);
        v("charmPower", charmPower);
        v("charmRate", charmRate);
        v("charmRange", charmRange);
    }
};

class CharmsMapData : public engine::DataAsset {
public:
    struct CharmData {
        std::string name;
        int projectIndex = 0;
        int stepsToUnlock = 1;
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("projectIndex", projectIndex);
            v("stepsToUnlock", stepsToUnlock);
        }
    };
    std::vector<CharmData> charms;
};

// The parsed S_CHARMS_CONFIG.
struct CharmsRemoteConfig {
    struct CharmData {
        std::string name;
        int stepsToUnlock = 0;
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("stepsToUnlock", stepsToUnlock);
        }
    };
    std::vector<CharmData> charms;
    template <class V>
    void Fields(V& v) {
        v("charms", charms);
    }
};

// The progress bar's pair of pictures of one charm, by sprite name.
struct CharmImage {
    std::string DarkSprite;
    std::string NormalSprite;
};

// The shipped charm data, read once per process from resources/collection/charms.json. A missing
// field keeps its built-in value; a file that does not parse logs one line and the built-in
// tables serve.
class CharmCatalog {
public:
    static constexpr int Count = 20;  // charms; `Definitions` holds Count + 1 entries with "None"

    struct Data {
        std::vector<std::unique_ptr<CharmSO>> definitions;  // by charm number, 0 = "None"
        std::unique_ptr<CharmsMapData> mapData;             // by project index, in project order
    };

    static const Data& Get();
    // The definition of charm number n; null outside 0-20.
    static CharmSO* Definition(int n);
    static CharmsMapData* MapData();
    // The name of project index p; empty outside the map data.
    static std::string NameOf(int p);
    // "charm_" + name and the same with "_dark".
    static CharmImage ImageOf(int p);

    // Reads the file's text with the bad-data rules; null text stands for a missing file.
    static std::unique_ptr<Data> Parse(const std::string* text);
    static std::unique_ptr<Data> Defaults();
    // The next Get reads the file again (tests).
    static void Reload();
};

class CharmManager : public engine::Component {
public:
    static inline engine::Ref<CharmManager> Instance;

    // Seconds the remote order waits for the remote values before it reads their defaults.
    static constexpr double RemoteWaitSeconds = 5.0;

    std::vector<engine::Ref<CharmSO>> charms;
    engine::Ref<CharmsMapData> charmsMapData;
    std::vector<CharmsMapData::CharmData> sortedCharms;
    CharmsRemoteConfig remoteConfig;
    bool _usingRemoteValues = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The project index of entry unlockedIndex of the current order; -1 (logged) outside it.
    int GetCharmIndex(int unlockedIndex) const;
    // Its steps; 1 (logged) outside the order, so no caller divides by zero.
    int GetStepsToUnlock(int unlockedIndex) const;
    static bool IsCharmUnlocked(int charmIndex);
    static void UnlockCharm(int charmIndex);
    // charms[n] (charm number); null outside the list.
    CharmSO* GetCharmData(int charmIndex) const;
    const std::vector<CharmsMapData::CharmData>& SortedCharms() const;
    // The sibling position in the current order of project index p; -1 when absent.
    int SortedPositionOf(int projectIndex) const;

    // Applies an S_CHARMS_CONFIG text: true when it was valid and the order changed to it. Each
    // map charm takes the steps of the first remote entry of its name; a parse failure, a map
    // charm without an entry or a matched entry with fewer than 1 step changes nothing.
    bool ApplyRemoteConfig(const std::string& text);

    // Charm bookkeeping by charm number n.
    static std::string OwnedKey(int n) { return "charm" + std::to_string(n) + "openned"; }
    static bool IsOwned(int n);

private:
    engine::Routine RemoteOrder();
};
