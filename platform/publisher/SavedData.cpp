/*
 * Ties values to the engine's preferences, raises events by name and recycles instantiated
 * templates. A value is written to the preferences only once Persistence::Register has bound it to
 * its key, which also loads what was stored before. Named events and the pool's idle list sit in
 * tables kept for the whole run. Get marks each new copy with its template's name, and Return
 * reads that mark to file the copy.
 */
#include "platform/publisher/SavedData.h"

#include <limits>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"

namespace publisher {

namespace {

int ToStored(int v) { return v; }
int ToStored(bool v) { return v ? 1 : 0; }
void FromStored(int stored, int& out) { out = stored; }
// Booleans are stored as integers, and a stored number other than 0 reads as true.
void FromStored(int stored, bool& out) { out = stored != 0; }

// A stored number wins over the held value; a missing or wrongly typed one is replaced by the held
// value. Without a key the value stays unregistered, and a second call on a registered value does
// nothing.
template <class T>
void RegisterValue(SavedValue<T>& value, bool& registered, const std::string& key, T& held) {
    if (registered) return;
    if (key.empty()) {
        engine::Debug::LogWarning("Persistence: a value without a data key stays in memory");
        return;
    }
    registered = true;
    switch (engine::Prefs::TypeOf(key)) {
        case engine::PrefType::Int:
            // Written straight into the field, so loading does not raise Changed.
            FromStored(engine::Prefs::GetInt(key), held);
            return;
        case engine::PrefType::None:
            break;
        default:
            engine::Debug::LogWarning("Persistence: the stored value of " + key + " is not a number; keeping " +
                                      std::to_string(ToStored(held)));
            break;
    }
    engine::Prefs::SetInt(key, ToStored(held));
    (void)value;
}

// Marks a copy handed out by the pool with its template's name.
class PooledCopy : public engine::Component {
public:
    std::string templateName;
};

}  // namespace

// Stores before raising Changed, so a listener finds the new value in the preferences too. Setting
// an equal value writes it again but raises nothing.
template <class T>
void SavedValue<T>::SetValue(T v) {
    const bool changed = v != value_;
    value_ = v;
    if (registered_) engine::Prefs::SetInt(key_, ToStored(v));
    if (changed) Changed.Invoke(v);
}

// The template's body is only in this file, so another value type needs its own line here to link.
template class SavedValue<int>;
template class SavedValue<bool>;

// Clamps instead of wrapping: 2147483648 becomes 2147483647.
int IntValueAsset::Saturate(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void Persistence::Register(SavedValue<int>& value) { RegisterValue(value, value.registered_, value.key_, value.value_); }
void Persistence::Register(SavedValue<bool>& value) {
    RegisterValue(value, value.registered_, value.key_, value.value_);
}

// Creates the event on first use; later calls with the same name return the same object, so
// raisers and listeners need only share the name.
DataEvent& DataEvent::Named(const std::string& name) {
    // Held past the end of main, as the engine's tables they reach may be gone by then.
    static auto* events = new std::map<std::string, std::unique_ptr<DataEvent>>();
    auto& slot = (*events)[name];
    if (!slot) {
        slot.reset(new DataEvent());
        slot->SetName(name);
    }
    return *slot;
}

std::vector<std::string>& DataEvent::RaisedForTests() {
    static auto* raised = new std::vector<std::string>();
    return *raised;
}

void DataEvent::Raise(engine::Object* payload) const {
    engine::Debug::Log("Raise " + name());
    // Noted before the listeners run, so an event raised by a listener comes after this one in the
    // list.
    RaisedForTests().push_back(name());
    event_.Invoke(payload);
}

std::vector<TemplatePool::Entry>& TemplatePool::IdleList() {
    static auto* idle = new std::vector<Entry>();
    return *idle;
}

engine::GameObject* TemplatePool::Get(const engine::Template& tpl, engine::Transform* parent) {
    auto& idle = IdleList();
    // Idle copies can be destroyed along with their parent, so dead entries go before the search.
    std::erase_if(idle, [](const Entry& e) { return !e.object || e.object->IsDestroyPending(); });
    for (auto it = idle.begin(); it != idle.end(); ++it) {
        if (it->templateName != tpl.name) continue;
        engine::GameObject* go = it->object.get();
        idle.erase(it);
        // The parent is set before activation, so the copy becomes active in its new place.
        // Nothing else is reset: a reused copy keeps the state it was returned with.
        go->transform()->SetParent(parent, false);
        go->SetActive(true);
        return go;
    }
    // Checked after the search, so an idle copy of that name is still handed out when the template
    // itself is empty.
    if (!tpl) {
        engine::Debug::LogError("TemplatePool: no template '" + tpl.name + "'");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tpl, parent, false);
    if (go) go->AddComponent<PooledCopy>()->templateName = tpl.name;
    return go;
}

void TemplatePool::Return(engine::GameObject* copy) {
    if (!copy || copy->IsDestroyPending()) return;
    // Happens before the mark is checked, so an object from elsewhere is switched off too, though
    // not kept.
    copy->SetActive(false);
    auto* mark = copy->GetComponent<PooledCopy>();
    if (!mark) {
        engine::Debug::LogWarning("TemplatePool: " + copy->name() + " did not come from the pool");
        return;
    }
    // A second return of the same copy is ignored; listed twice, it would be handed to two users.
    for (const Entry& e : IdleList())
        if (e.object.get() == copy) return;
    IdleList().push_back({mark->templateName, copy});
}

// Skips destroyed copies but leaves their entries for the next Get to remove.
std::size_t TemplatePool::Idle(const std::string& templateName) {
    std::size_t n = 0;
    for (const Entry& e : IdleList())
        if (e.templateName == templateName && e.object && !e.object->IsDestroyPending()) ++n;
    return n;
}

// Forgets the idle copies without destroying them.
void TemplatePool::ClearForTests() { IdleList().clear(); }

}  // namespace publisher
