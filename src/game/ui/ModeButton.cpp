/*
 * Lights the chip whose scene index is the active one and turns a tap on any other into a request
 * to GameFlow. Awake writes the caption once, while the colours are chosen again at each enable;
 * both lighting and tapping rely on lit().
 */
#include "game/ui/ModeButton.h"

#include "game/core/GameFlow.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace tb::game {

void ModeButton::Reflect(TypeBuilder<ModeButton>& t) {
    t.Field("sceneIndex", &ModeButton::sceneIndex)
        .Field("caption", &ModeButton::caption)
        .Field("plate", &ModeButton::plate)
        .Field("label", &ModeButton::label)
        .Field("litPlate", &ModeButton::litPlate)
        .Field("litLabel", &ModeButton::litLabel)
        .Field("plainPlate", &ModeButton::plainPlate)
        .Field("plainLabel", &ModeButton::plainLabel)
        .Method("Tapped", &ModeButton::Tapped);
}

bool ModeButton::lit() const { return sceneIndex == SceneManager::activeSceneIndex(); }

void ModeButton::Awake() {
    // An empty caption keeps the text the label already has.
    if (label && !caption.empty()) label->text = caption;
}

// The scene is known by the time the menu shows, and it never changes under a chip.
void ModeButton::OnEnable() {
    const bool on = lit();
    if (plate) plate->color = on ? litPlate : plainPlate;
    if (label) label->color = on ? litLabel : plainLabel;
}

void ModeButton::Tapped() {
    // A tap on the lit chip is ignored, so the scene in play is not asked for again.
    if (lit()) return;
    if (GameFlow* flow = GameFlow::current()) flow->OpenMode(sceneIndex);
}

TB_REGISTER_COMPONENT(ModeButton);

}  // namespace tb::game
