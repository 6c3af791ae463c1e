#pragma once
#include <string>
#include <vector>

namespace tb {

// One renderer quality preset. The game's frame-rate governor picks 0 (best), 1 or 2.
struct QualityPreset {
    std::string name;
    bool shadows;          // lights' shadows are drawn at all
    int shadowMapSize;     // texels along a side
    float shadowDistance;  // world units in front of the camera that receive shadows
    int antiAliasing;      // multisamples: 0 (off), 2 or 4
    float renderScale;     // the 3D scene's resolution against the picture's (the UI stays sharp)
};

// The presets and the one in force. Presets (ours): "High" with hard shadows from a
// 2048 map and 4x multisampling; "Medium" with shadows from a 1024 map and no
// multisampling; "Low" with no shadows and the scene at 3/4 resolution.
class QualitySettings {
public:
    static const std::vector<QualityPreset>& presets();
    static int GetQualityLevel();
    // Out-of-range levels are clamped (with a warning).
    static void SetQualityLevel(int level);
    static const QualityPreset& current();
    static std::vector<std::string> names();
};

}  // namespace tb
