#pragma once
#include <optional>

#include "game/ui/HandDemonstration.h"
#include "platform/core/Replay.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Shows a new player how to throw: on a tutorial level that was never won, from the
// start of play until the first touch, the tutorial hand presses where a drag would
// start and drags the way the level's first good throw goes (the first drag of the
// level's committed replay). A won tutorial level is remembered in the store and never
// shows it again.
class FirstThrowTutorial : public HandDemonstration {
public:
    FirstThrowTutorial() : HandDemonstration(EndsWith::Press) {}

    // The last tutorial level: the level manager's `lastTutorialIndex` (indices below it
    // are the tutorials, so levels 1 to it).
    int lastTutorialLevel = 7;

    // A drag in the replay's screen points (a 540 x 960 screen): where it went down and
    // where it was let go.
    struct Drag {
        Vector2 down, up;
    };
    // The first touch that went down, moved and came up; none when the replay has none.
    static std::optional<Drag> FirstThrow(const Replay& replay);
    static bool WasWon(int level);

    void Update() override;

    static void Reflect(TypeBuilder<FirstThrowTutorial>& t);

private:
    static constexpr const char* kWonKey = "tutorialLevelsWon";
    static constexpr float kReplayWidth = 540.0f, kReplayHeight = 960.0f;

    void OnStartLevel() override;
    static void MarkWon(int level);
    // The replay's screen point in the world, in the plane through the bird that faces
    // the camera.
    static std::optional<Vector3> InBirdPlane(Vector2 replayPoint);

    int level_ = 0;
};

}  // namespace tb::game
