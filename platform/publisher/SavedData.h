#pragma once
// The publisher data library's saved values, value assets and named events, and its utilities'
// template pool.
//
// A SavedValue lives in memory until it is registered with Persistence. Registration reads the
// value stored under its data key and puts it in place without raising Changed (or stores the
// value held when nothing is stored); from then on every write goes to the preference store at
// once. A write before registration never reaches the store, so code that sets a default and then
// registers never erases what the player had.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "platform/publisher/IdentifiedDataAsset.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace publisher {

class Persistence;

template <class T>
class SavedValue {
public:
    SavedValue() = default;
    explicit SavedValue(std::string key, T initial = T{}) : key_(std::move(key)), value_(initial) {}
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    const std::string& Key() const { return key_; }
    // A new key only takes effect while the value is not registered.
    void SetKey(std::string key) {
        if (!registered_) key_ = std::move(key);
    }
    bool HasKey() const { return !key_.empty(); }
    bool IsRegistered() const { return registered_; }

    T Value() const { return value_; }
    // Raises Changed when the value differs; once registered, every write is stored at once.
    void SetValue(T v);

    engine::Event<T> Changed;

private:
    friend class Persistence;
    std::string key_;
    T value_{};
    bool registered_ = false;
};

extern template class SavedValue<int>;
extern template class SavedValue<bool>;

// An observable integer asset; not saved unless registered.
class IntValueAsset : public IdentifiedDataAsset {
public:
    SavedValue<int> saved;

    int Value() const { return saved.Value(); }
    void SetValue(int v) { saved.SetValue(v); }
    // Computed in 64 bits and held inside the int range: a balance never wraps.
    void Add(int amount) { SetValue(Saturate(static_cast<std::int64_t>(Value()) + amount)); }
    engine::Event<int>& Changed() { return saved.Changed; }
    static int Saturate(std::int64_t v);
};

class Persistence {
public:
    // Makes the value saved under its key. Without a key it stays in memory (logged); registering
    // again changes nothing. A stored entry of another type is logged and counts as absent.
    static void Register(SavedValue<int>& value);
    static void Register(SavedValue<bool>& value);
    static void Register(IntValueAsset& asset) { Register(asset.saved); }
};

// A named event asset. Observers may come and go while it is raised.
class DataEvent : public engine::DataAsset {
public:
    // The event of that name, made on first use and kept for the process.
    static DataEvent& Named(const std::string& name);

    void Raise(engine::Object* payload = nullptr) const;
    [[nodiscard]] engine::Subscription Subscribe(std::function<void(engine::Object*)> fn) {
        return event_.Subscribe(std::move(fn));
    }
    template <class O, class F>
    bool Add(O* owner, F&& fn) {
        return event_.Add(owner, std::forward<F>(fn));
    }
    std::size_t ObserverCount() const { return event_.Count(); }
    // Every raise, in order, by the event's name (the driver's log reads them too).
    static std::vector<std::string>& RaisedForTests();

private:
    engine::Event<engine::Object*> event_;
};

// Hands out an active copy of a template under a parent and takes it back inactive. Copies are
// kept by template name; one destroyed with its scene is simply no longer handed out.
class TemplatePool {
public:
    static engine::GameObject* Get(const engine::Template& tpl, engine::Transform* parent);
    static void Return(engine::GameObject* copy);
    // Copies waiting in the pool for that template.
    static std::size_t Idle(const std::string& templateName);
    static void ClearForTests();

private:
    struct Entry {
        std::string templateName;
        engine::Ref<engine::GameObject> object;
    };
    static std::vector<Entry>& IdleList();
};

}  // namespace publisher
