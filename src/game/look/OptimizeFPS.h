#pragma once
#include "game/look/Quality.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tb::game {

// Chooses the rendering level for the device. At start it takes the level stored by an
// earlier run (or the administrator's override) and keeps software-rendering devices on
// Low; while the game runs it keeps a smoothed frame rate and, once, at the 300th
// measured frame, steps one level down when the rate is too low or up when it is high
// enough, storing the result for the next start. F (and a row of the administrator's
// screen) shows a small frame-rate readout. One per scene: the first one created is
// the governor for the life of the process' scene.
class OptimizeFPS : public Component {
public:
    static inline ServiceHandle<OptimizeFPS> instance{"OptimizeFPS (the frame-rate governor)",
                                                      "the quality stays as it is"};

    Quality quality = Quality::High;
    // Smoothed frames per second.
    float fps = 60.0f;
    static constexpr float lowThreshold = 55.0f;
    static constexpr float highThreshold = 59.0f;
    // The readout while it is shown.
    Ref<Text> debugText;
    // Frames measured since the governor was created; never reset.
    int counter = 0;

    static constexpr int kAdaptAtFrame = 300;
    static constexpr int kReadoutEvery = 20;

    // Applies a level at once: the renderer's preset, the spotlight on the camera, the
    // shader detail and the sun's shadows.
    void UpdateForQuality(Quality q);
    // The level a start begins at, before any frame is measured: the stored one, or Low
    // on a software renderer. The administrator's override comes on top in Start.
    static Quality StartingQuality();
    // The single adaptation; nothing before the 300th measured frame.
    void UpdateQualityBasedOnCurrentFPS();
    void StartShowFPS();
    void ToggleShowFPS();
    // One frame of `seconds`; what Update does with the frame's real duration.
    void MeasureFrame(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<OptimizeFPS>& t);

private:
    // Software rasterisers stay on Low; there is no development editor to exempt.
    static bool OnSlowGraphicsPath();
    static bool AdministratorOverrides();
    void RefreshReadout();
    GameObject* Spotlight();
    Text* CreateText(const char* name, float x, float y, const char* textToPrint, int fontSize, Color textColor, float w,
                     float h);

    Ref<GameObject> spotlight_;
    bool wasTyping_ = false;
};

}  // namespace tb::game
