#pragma once

namespace tb {

class Camera;
struct RenderFrame;

// What one camera draws, gathered from the enabled components: its view and clear,
// the sun (the first directional light) and up to four spot or point lights, the
// ambient light, every renderer and particle system on a layer the camera draws, with
// trails and particles as camera-facing geometry. Needs no device.
class FrameBuilder {
public:
    // `now`: game time, for the age of trail points.
    static void Build(const Camera& camera, float now, RenderFrame& frame);
};

}  // namespace tb
