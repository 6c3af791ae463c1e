#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Animator;
class Text;
}  // namespace tb

namespace tb::game {

// Runs a round on the flat climbing board of the earlier climber: ties the camera rig
// to the bird when the board stands, wins when the bird clings within reach of the
// goal (and the baby bird in the nest dances), and ends the round when it falls below the board's bottom dead zone.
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

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<ClimbBoard>& t);

private:
    void Say(const std::string& text);

    bool won_ = false;
    bool fell_ = false;
};

}  // namespace tb::game
