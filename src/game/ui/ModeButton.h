#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb::game {

// One chip of the main menu's choice of the way to play (the tower game, the earlier
// climber, the arena). It names the build index of its mode's scene; the chip of the
// scene in play is lit, and a tap on another asks the state machine for that scene.
class ModeButton : public Component {
public:
    int sceneIndex = 1;
    // The mode's name, written into `label` when the chip is made (one template serves
    // every chip).
    std::string caption;
    Ref<Image> plate;
    Ref<Text> label;
    Color litPlate = Color::white();
    Color litLabel{0.17f, 0.12f, 0.36f, 1.0f};
    Color plainPlate{1.0f, 1.0f, 1.0f, 0.0f};
    Color plainLabel = Color::white();

    bool lit() const;
    void Awake() override;
    void OnEnable() override;
    void Tapped();

    static void Reflect(TypeBuilder<ModeButton>& t);
};

}  // namespace tb::game
