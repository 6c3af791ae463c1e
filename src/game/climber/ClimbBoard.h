#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Animator;
class Text;
}  // namespace tb

namespace tb::game {

// Runs a round on the flat climbing board of the earlier climber: ties the camera rig
// to the bird when the board stands, wins when the bird clings within reach of the
// goal (the baby bird in the nest dances then), and ends the round when it falls below
// the board's bottom dead zone; both ends go to the scene's state machine. The board and the bird are the scene's own, so a
// level reset (retry, continue, home) loads the scene afresh: a retry plays the fresh
// board at once, the continue after a win and the home button open its menu.
class ClimbBoard : public Component {
public:
    Ref<Transform> goal;
    // How close to the goal's centre a clinging bird has made it.
    float goalRadius = 1.5f;
    Ref<Text> message;
    // Who dances when the bird has made it (the baby bird in the nest); optional.
    Ref<Animator> celebrant;
    std::string winText = "You made it!";
    std::string fallText = "Oops! You fell.";

    bool won() const { return won_; }
    bool fell() const { return fell_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<ClimbBoard>& t);

    // Set while a reloaded board is to start playing by itself.
    static inline bool playWhenLoaded = false;
    TB_PROCESS_MEMBER(playWhenLoaded);

private:
    void Say(const std::string& text);
    void OnResetLevel();
    void OnStartLevel();

    bool won_ = false;
    bool fell_ = false;
    bool reloading_ = false;
    bool startPending_ = false;
};

}  // namespace tb::game
