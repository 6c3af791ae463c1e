#pragma once
#include <LinearMath/btVector3.h>

#include <array>
#include <cstdint>

namespace tb {

class Collider;

// The answers of the last few casts (rays and sphere sweeps), kept while nothing that
// could change them moved: a cast asked again with the same ends, radius, layer mask
// and trigger choice gets the answer it got, without Bullet. The bird asks for its wall
// every frame while it clings; with nothing moving near that ray, the answer stands.
//
// The world tells it of every change: bounds that moved (the old and the new box of a
// Bullet object) drop the casts whose box they meet; anything added, removed or
// filtered again drops them all. An answer only stands where the whole cast's box saw
// no change, so it is the answer Bullet would give again, bit for bit.
class QueryCache {
public:
    struct Key {
        btVector3 from, to;
        float radius = 0;  // 0 for a ray
        uint32_t mask = 0;
        bool triggers = false;
    };
    struct Answer {
        Collider* collider = nullptr;  // null: the cast met nothing
        float fraction = 1;
        btVector3 point{0, 0, 0}, normal{0, 0, 0};
    };

    // The kept answer for this cast, or null.
    const Answer* Find(const Key& key);
    void Keep(const Key& key, const Answer& answer);

    // A Bullet object's bounds went from (oldMin, oldMax) to (newMin, newMax).
    void Moved(const btVector3& oldMin, const btVector3& oldMax, const btVector3& newMin, const btVector3& newMax);
    void Clear();
    bool empty() const { return live_ == 0; }

private:
    struct Entry {
        Key key;
        Answer answer;
        btVector3 boxMin, boxMax;  // what the cast sweeps, its radius included
        bool valid = false;
    };
    // Enough for the casts asked again frame after frame, the bird's rays first (the
    // rays of a foreseen flight are one-off and not kept). A key hashes to a set of two slots, and a new cast takes the one
    // asked less recently: with one slot a key, two casts asked every frame that hash
    // alike kept pushing each other out, and one cast in sixteen went to Bullet again.
    static constexpr size_t kWays = 2;
    static constexpr size_t kSets = 128;
    static constexpr size_t kSize = kWays * kSets;
    static size_t SetOf(const Key& key);
    // The way of the set that holds this key, or kWays when none does.
    size_t WayHolding(size_t set, const Key& key) const;
    void Drop(size_t slot);
    std::array<Entry, kSize> entries_{};
    std::array<uint8_t, kSets> recentWay_{};  // the way of each set asked or kept last
    // The slots of the kept casts, in no order, and each kept slot's place in it: a move
    // looks at the few casts kept, not at every slot.
    std::array<uint16_t, kSize> liveSlots_{};
    std::array<uint16_t, kSize> placeInLive_{};
    int live_ = 0;
    // Around every kept cast's box: what moves outside it drops nothing.
    btVector3 unionMin_{0, 0, 0}, unionMax_{0, 0, 0};
};

}  // namespace tb
