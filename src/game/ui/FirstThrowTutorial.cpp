/*
 * Chooses the throw demonstration for a starting tutorial level and records when that level is
 * won. OnStartLevel takes the first drag from the level's replay, places both its ends in the
 * world at the bird's depth and passes them to Show. level_ ties this to Update: it is set only
 * after Show and cleared once the win is stored.
 */
#include "game/ui/FirstThrowTutorial.h"

#include <filesystem>
#include <string>

#include "game/climber/NewPlayer.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

namespace tb::game {

void FirstThrowTutorial::Reflect(TypeBuilder<FirstThrowTutorial>& t) {
    t.Field("lastTutorialLevel", &FirstThrowTutorial::lastTutorialLevel);
}

std::optional<FirstThrowTutorial::Drag> FirstThrowTutorial::FirstThrow(const Replay& replay) {
    const auto& touches = replay.touches;
    // Writing i + 1 < size keeps an empty list from wrapping an unsigned size() - 1.
    for (size_t i = 0; i + 1 < touches.size(); ++i) {
        if (touches[i].phase != PointerPhase::Down || touches[i + 1].phase != PointerPhase::Move) continue;
        // Stops at the next Down, so a drag that never came up is not joined to a later one. For
        // Down, Up, Down, Move, Up the tap is skipped and the result is touches 2 and 4.
        for (size_t j = i + 1; j < touches.size() && touches[j].phase != PointerPhase::Down; ++j)
            if (touches[j].phase == PointerPhase::Up) return Drag{touches[i].position, touches[j].position};
    }
    return std::nullopt;
}

bool FirstThrowTutorial::WasWon(int level) {
    // Level n is bit n - 1 of one stored int, so 5 means levels 1 and 3 are won. The range keeps
    // the shift from going negative and stays off the sign bit.
    if (level < 1 || level > 31) return false;
    return (PlayerPrefs::GetInt(kWonKey, 0) >> (level - 1)) & 1;
}

void FirstThrowTutorial::MarkWon(int level) {
    if (level < 1 || level > 31 || WasWon(level)) return;
    PlayerPrefs::SetInt(kWonKey, PlayerPrefs::GetInt(kWonKey, 0) | (1 << (level - 1)));
}

void FirstThrowTutorial::OnStartLevel() {
    const int level = KelPlayerData::level();
    // Each early return below leaves this at 0, so winning a level without a demonstration marks
    // nothing.
    level_ = 0;
    if (!TutorialHandScript::instance.present() || level > lastTutorialLevel || WasWon(level)) return;
    // The shipped replay of this very level: a designer's level without one shows nothing.
    const std::filesystem::path file = Resources::Locate("Replays/Level" + std::to_string(level), {".replay"});
    if (file.empty()) return;
    std::string error;
    const std::optional<Replay> replay = Replay::Load(file, error);
    const std::optional<Drag> drag = replay && replay->level == level ? FirstThrow(*replay) : std::nullopt;
    if (!drag) return;
    const std::optional<Vector3> start = InBirdPlane(drag->down), end = InBirdPlane(drag->up);
    if (!start || !end) return;
    Show(*start, *end);
    level_ = level;
}

std::optional<Vector3> FirstThrowTutorial::InBirdPlane(Vector2 p) {
    Camera* cam = Camera::main();
    if (!cam || !NewPlayer::instance.present()) return std::nullopt;
    const Transform* eye = cam->transform();
    // Depth along the view direction, not straight distance: a bird 10 ahead and 3 to the side
    // gives 10.
    const float depth = Vector3::Dot(NewPlayer::instance->transform()->position() - eye->position(), eye->forward());
    if (depth <= cam->nearClipPlane) return std::nullopt;
    // Dividing by the replay's screen size gives viewport fractions, so (270, 480) becomes (0.5,
    // 0.5) on any resolution.
    return cam->ViewportToWorldPoint({p.x / kReplayWidth, p.y / kReplayHeight, depth});
}

// A tutorial level is won when the state says so; the demonstration ends with play.
void FirstThrowTutorial::Update() {
    const GameFlow* flow = GameFlow::current();
    if (flow && flow->state == GameState::levelCompleted && level_ > 0) {
        MarkWon(level_);
        level_ = 0;
    }
    HandDemonstration::Update();
}

TB_REGISTER_COMPONENT(FirstThrowTutorial);

}  // namespace tb::game
