#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class GoalScript;

// On the root of every level template: where the bird starts and where the dead zones are.
class LevelHandler : public Component {
public:
    // The level in play.
    static inline LevelHandler* LoadedLevel = nullptr;
    TB_PROCESS_MEMBER(LoadedLevel);

    Ref<GameObject> startPos;
    Ref<GameObject> leftDeadZone;
    Ref<GameObject> rightDeadZone;
    Ref<GameObject> downDeadZone;
    float downDeadzoneOffset = 15.0f;
    bool useDownDeadZone = false;

    // The goal among the level's active objects, or null.
    GoalScript* Goal() const;

    // Once the earlier climber has risen more than the offset above the bottom dead
    // zone, the zone follows it up to the offset below it.
    void UpdateDownDeadZone();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<LevelHandler>& t);

private:
    Ref<GameObject> Marker(const char* name);
    void PlaceDownDeadZoneBelow(Vector3 climber);
};

}  // namespace tb::game
