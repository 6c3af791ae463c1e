#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// A part of the game screen that one scene adds (the arena's hearts): at its start it
// moves under the scene's game screen, at `path` below it, and from then on shows,
// hides and lays out with that screen as its own parts do. Where the scene has no game
// screen, or the path is not in it, it stays where it is and says so.
class GameScreenPart : public Component {
public:
    std::string path = "Content/SafeArea";

    void Start() override;

    static void Reflect(TypeBuilder<GameScreenPart>& t);
};

}  // namespace tb::game
