#pragma once
#include <cstring>
#include <functional>
#include <vector>

namespace tb {

// A typed multicast event. Listeners are (receiver, operation) pairs called in the
// order they subscribed; raising an event nobody listens to does nothing.
//
// While the event is being raised a listener may unsubscribe itself or others (the
// removed ones are not called any more, even later in the same raise) and may
// subscribe new listeners (they are first called by the next raise). Raising does not
// allocate. Owners subscribe in OnEnable and unsubscribe in OnDisable, so a listener
// never outlives its receiver.
template <class... Args>
class Event {
public:
    // Member operation of a receiver object.
    template <class R, class M>
    void Subscribe(R* receiver, M method) {
        Subscribe(receiver, KeyOf(method), [receiver, method](Args... args) { (receiver->*method)(args...); });
    }
    template <class R, class M>
    void Unsubscribe(R* receiver, M method) {
        Unsubscribe(static_cast<const void*>(receiver), KeyOf(method));
    }

    // A free function or lambda; `receiver` and `tag` identify it for Unsubscribe.
    void Subscribe(const void* receiver, int tag, std::function<void(Args...)> fn) {
        Key key{};
        std::memcpy(key.bytes, &tag, sizeof tag);
        Subscribe(receiver, key, std::move(fn));
    }
    void Unsubscribe(const void* receiver, int tag) {
        Key key{};
        std::memcpy(key.bytes, &tag, sizeof tag);
        Unsubscribe(receiver, key);
    }

    // Removes every listener of this receiver.
    void UnsubscribeAll(const void* receiver) {
        for (Listener& l : listeners_)
            if (l.receiver == receiver) Remove(l);
        Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            // Indexing each time: a listener may subscribe and grow the vector.
            if (listeners_[i].alive) listeners_[i].fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    int listenerCount() const {
        int n = 0;
        for (const Listener& l : listeners_) n += l.alive ? 1 : 0;
        return n;
    }
    bool empty() const { return listenerCount() == 0; }
    void Clear() {
        for (Listener& l : listeners_) Remove(l);
        Compact();
    }

private:
    struct Key {
        unsigned char bytes[2 * sizeof(void*)];
        bool operator==(const Key& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    struct Listener {
        const void* receiver;
        Key key;
        std::function<void(Args...)> fn;
        bool alive;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes), "operation pointer too large for a key");
        Key key{};
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    void Subscribe(const void* receiver, const Key& key, std::function<void(Args...)> fn) {
        listeners_.push_back({receiver, key, std::move(fn), true});
    }
    void Unsubscribe(const void* receiver, const Key& key) {
        for (Listener& l : listeners_) {
            if (l.alive && l.receiver == receiver && l.key == key) {
                Remove(l);
                break;
            }
        }
        Compact();
    }
    void Remove(Listener& l) { l.alive = false; }
    void Compact() {
        if (raising_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
    }

    std::vector<Listener> listeners_;
    int raising_ = 0;
};

// An event with no arguments, as the game's flow events are.
using GameEventBase = Event<>;

}  // namespace tb
