#include "game/bot/PlayHash.h"

#include <bit>

#include "game/climber/NewPlayer.h"
#include "game/flow/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/LevelHandler.h"

namespace tb::game {
namespace {

// FNV-1a over the bits of the values, so equal hashes mean bit-equal positions.
class Fingerprint {
public:
    void Add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFFu;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(float f) { Add(std::bit_cast<uint32_t>(f)); }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void AddTree(const Transform* t) {
        Add(t->position());
        Add(t->rotation().x);
        Add(t->rotation().y);
        Add(t->rotation().z);
        Add(t->rotation().w);
        Add(static_cast<uint32_t>(t->gameObject()->activeSelf()));
        for (int i = 0; i < t->childCount(); ++i) AddTree(t->GetChild(i));
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

uint64_t PlayHash::OfCurrentPlay() {
    Fingerprint f;
    // The hash asks what is there; a scene without a bird (after the goal) is no fault.
    f.Add(static_cast<uint32_t>(KelGameManager::instance.present() ? KelGameManager::instance->state
                                                                   : GameState::mainMenu));
    f.Add(static_cast<uint32_t>(KelPlayerData::collectedCoins()));
    if (NewPlayer* bird = NewPlayer::instance.peek()) f.AddTree(bird->transform());
    if (LevelHandler* level = LevelHandler::LoadedLevel) f.AddTree(level->transform());
    return f.value();
}

}  // namespace tb::game
