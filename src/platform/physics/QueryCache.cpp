/*
 * Remembers the answers of casts by their exact key until something moves near them. A key hashes
 * to one set of a few ways, which Find and Keep search. Beside the entries, a dense list of live
 * slots and its inverse let Moved and Clear visit only what is held. Moved drops each cast whose
 * box the object's old or new bounds touch, using a union of the boxes to skip the walk.
 */
#include "platform/physics/QueryCache.h"

#include <cstring>

namespace tb {
namespace {

bool Same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

bool Same(const QueryCache::Key& a, const QueryCache::Key& b) {
    return Same(a.from, b.from) && Same(a.to, b.to) && a.radius == b.radius && a.mask == b.mask &&
           a.triggers == b.triggers;
}

// Inclusive, so boxes that merely touch count as overlapping and the cast is dropped.
bool Overlap(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
    return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
           aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

}  // namespace

// Copies three floats of each vector, leaving out btVector3's fourth, which Same ignores too.
size_t QueryCache::SetOf(const Key& key) {
    uint32_t words[8];
    std::memcpy(words, &key.from, 3 * sizeof(float));
    std::memcpy(words + 3, &key.to, 3 * sizeof(float));
    std::memcpy(words + 6, &key.radius, sizeof(float));
    words[7] = key.mask ^ (key.triggers ? 0x9E3779B9u : 0u);
    uint64_t h = 14695981039346656037ull;
    for (uint32_t w : words) {
        h ^= w;
        h *= 1099511628211ull;
    }
    // Multiplication carries differences only upwards, so the high bits are folded down before the
    // remainder is taken.
    return static_cast<size_t>(h ^ (h >> 29)) % kSets;
}

// The result points into entries_, so a later Keep can overwrite it.
const QueryCache::Answer* QueryCache::Find(const Key& key) {
    if (live_ == 0) return nullptr;
    const size_t set = SetOf(key);
    const size_t way = WayHolding(set, key);
    if (way == kWays) return nullptr;
    recentWay_[set] = static_cast<uint8_t>(way);
    return &entries_[set * kWays + way].answer;
}

size_t QueryCache::WayHolding(size_t set, const Key& key) const {
    for (size_t way = 0; way < kWays; ++way) {
        const Entry& e = entries_[set * kWays + way];
        if (e.valid && Same(e.key, key)) return way;
    }
    return kWays;
}

void QueryCache::Keep(const Key& key, const Answer& answer) {
    const size_t set = SetOf(key);
    // The way that holds this key, else a free one, else the one asked less recently.
    size_t way = WayHolding(set, key);
    for (size_t w = 0; w < kWays && way == kWays; ++w)
        if (!entries_[set * kWays + w].valid) way = w;
    if (way == kWays) way = (recentWay_[set] + 1) % kWays;
    recentWay_[set] = static_cast<uint8_t>(way);
    const size_t slot = set * kWays + way;
    Entry& e = entries_[slot];
    // A reused valid slot is already listed; listing it again would break the one-to-one match
    // with placeInLive_.
    if (!e.valid) {
        placeInLive_[slot] = static_cast<uint16_t>(live_);
        liveSlots_[static_cast<size_t>(live_++)] = static_cast<uint16_t>(slot);
    }
    e.key = key;
    e.answer = answer;
    // A little room around the swept box: Bullet widens bounds by its margins.
    const btVector3 room(key.radius + 0.1f, key.radius + 0.1f, key.radius + 0.1f);
    // From x = 0 to x = 5 with radius 0.5, the box spans -0.6 to 5.6.
    e.boxMin = key.from;
    e.boxMin.setMin(key.to);
    e.boxMin -= room;
    e.boxMax = key.from;
    e.boxMax.setMax(key.to);
    e.boxMax += room;
    e.valid = true;
    // A sole entry restarts the union, discarding stale bounds. Otherwise it only grows: an
    // evicted cast's box may linger, costing a needless walk but missing no move.
    if (live_ == 1) {
        unionMin_ = e.boxMin;
        unionMax_ = e.boxMax;
    } else {
        unionMin_.setMin(e.boxMin);
        unionMax_.setMax(e.boxMax);
    }
}

void QueryCache::Moved(const btVector3& oldMin, const btVector3& oldMax, const btVector3& newMin,
                       const btVector3& newMax) {
    if (live_ == 0) return;
    if (!Overlap(unionMin_, unionMax_, oldMin, oldMax) && !Overlap(unionMin_, unionMax_, newMin, newMax)) return;
    // The union is drawn again around the casts that stay, so that it shrinks as casts
    // go and later moves far from them skip this walk.
    // Backwards, so that a dropped cast's place is taken by one already looked at.
    bool first = true;
    for (int i = live_; i-- > 0;) {
        const size_t slot = liveSlots_[static_cast<size_t>(i)];
        const Entry& e = entries_[slot];
        if (Overlap(e.boxMin, e.boxMax, oldMin, oldMax) || Overlap(e.boxMin, e.boxMax, newMin, newMax)) {
            Drop(slot);
            continue;
        }
        if (first) {
            unionMin_ = e.boxMin;
            unionMax_ = e.boxMax;
            first = false;
        } else {
            unionMin_.setMin(e.boxMin);
            unionMax_.setMax(e.boxMax);
        }
    }
}

// The slot must be live. The last listed slot fills the gap: dropping 7 from [7, 3, 9] leaves [9,
// 3], with 9 now at place 0.
void QueryCache::Drop(size_t slot) {
    entries_[slot].valid = false;
    const uint16_t place = placeInLive_[slot];
    const uint16_t last = liveSlots_[static_cast<size_t>(--live_)];
    liveSlots_[place] = last;
    placeInLive_[last] = place;
}

void QueryCache::Clear() {
    for (int i = 0; i < live_; ++i) entries_[liveSlots_[static_cast<size_t>(i)]].valid = false;
    live_ = 0;
}

}  // namespace tb
