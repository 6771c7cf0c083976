#pragma once
// Multicast events. Every handler has an owner, so none is called after what it belongs to is gone:
// - Subscribe(fn) returns a [[nodiscard]] Subscription that removes the handler when destroyed
//   (for static classes and bridge code; a component keeps it as a member);
// - Add(owner, fn) ties a lambda to an engine object: it is skipped and dropped once the owner's
//   Ref reads null (from the moment its destruction begins);
// - Add(obj, &C::M) / Remove(obj, &C::M), for engine objects, the same by object and method.
// Handlers may be added or removed while the event is being raised: a handler added during a
// raise is first called on the next raise; one removed during a raise is not called again.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler fn) {
        HandlerId id = state_->Push(std::move(fn), nullptr, {}, Ref<Object>());
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    // A lambda owned by an engine object; refused (false) without one.
    template <class O, class F>
        requires std::is_base_of_v<Object, O> && (!std::is_member_function_pointer_v<std::decay_t<F>>) &&
                 std::is_invocable_v<std::decay_t<F>&, Args...>
    bool Add(O* owner, F&& fn) {
        if (!owner) return false;
        state_->Push(Handler(std::forward<F>(fn)), nullptr, {}, Ref<Object>(static_cast<Object*>(owner)));
        return true;
    }

    // Add and remove by object and method, as the game's code does. A second add of the same
    // object and method is refused (returns false). The handler is skipped and dropped once the
    // object is destroyed.
    template <class C>
    bool Add(C* obj, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, C>, "the method form is for engine objects; use Subscribe");
        if (!obj) return false;
        std::string key = MethodKey(method);
        if (state_->Find(obj, key)) return false;
        Ref<Object> owner(static_cast<Object*>(obj));
        state_->Push([obj, method](Args... a) { (obj->*method)(a...); }, obj, std::move(key), owner);
        return true;
    }
    template <class C>
    bool Remove(C* obj, void (C::*method)(Args...)) {
        auto h = state_->Find(obj, MethodKey(method));
        if (!h) return false;
        state_->Remove(h->id);
        return true;
    }

    void Clear() { state_->Clear(); }
    std::size_t Count() const { return state_->Count(); }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        auto keep = state_;  // a handler may destroy the event's owner
        keep->Raise(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        HandlerId id;
        Handler fn;
        const void* object;
        std::string method;
        Ref<Object> owner;
        bool checkOwner;
        bool removed = false;
    };

    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        HandlerId nextId = 1;
        int raising = 0;
        bool dirty = false;

        HandlerId Push(Handler fn, const void* obj, std::string method, Ref<Object> owner) {
            bool check = static_cast<bool>(owner);
            auto e = std::make_shared<Entry>(Entry{nextId++, std::move(fn), obj, std::move(method), owner, check});
            entries.push_back(e);
            return e->id;
        }
        std::shared_ptr<Entry> Find(const void* obj, const std::string& method) const {
            for (auto& e : entries)
                if (!e->removed && e->object == obj && e->method == method) return e;
            return nullptr;
        }
        void Remove(HandlerId id) {
            for (auto& e : entries)
                if (e->id == id && !e->removed) {
                    e->removed = true;
                    dirty = true;
                }
            Compact();
        }
        void Clear() {
            for (auto& e : entries) e->removed = true;
            dirty = true;
            Compact();
        }
        std::size_t Count() const {
            std::size_t n = 0;
            for (auto& e : entries)
                if (!e->removed && (!e->checkOwner || e->owner)) ++n;
            return n;
        }
        void Compact() {
            if (raising > 0 || !dirty) return;
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
            dirty = false;
        }
        void Raise(Args... args) {
            ++raising;
            const std::size_t n = entries.size();
            for (std::size_t i = 0; i < n; ++i) {
                std::shared_ptr<Entry> e = entries[i];
                if (e->removed) continue;
                if (e->checkOwner && !e->owner) {
                    e->removed = true;
                    dirty = true;
                    continue;
                }
                e->fn(args...);
            }
            --raising;
            Compact();
        }
    };

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
