#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ViewProjection.h"

namespace tb {

template <class T>
class TypeBuilder;

enum class CameraClearFlags {
    Gradient,    // the two-colour background, gradientBottom to gradientTop
    SolidColor,  // backgroundColor
    Depth,       // keeps what cameras of lower depth drew
    Nothing,
};

// A view of the world from its object's transform, looking along the object's forward.
// Cameras draw in order of depth into their rectangle (rect, 0..1 of the screen).
// Conversions: viewport points run 0..1 across the camera's rectangle, screen points
// are pixels of the screen (origin bottom left); their z is the distance in front of
// the camera in world units. They work headless too, against Screen's size.
//   OnEnable / OnDisable: the camera joins and leaves the cameras that draw.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Gradient;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    Color gradientTop = Color::FromBytes(177, 221, 254);
    Color gradientBottom = Color::FromBytes(235, 246, 255);
    Rect rect{0, 0, 1, 1};
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    PixelRect pixelRect() const;
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    float aspect() const;
    ViewProjection viewProjection() const;
    glm::mat4 worldToCameraMatrix() const { return viewProjection().worldToCamera; }
    glm::mat4 projectionMatrix() const { return viewProjection().projection; }
    Frustum frustum() const { return viewProjection().frustum(); }

    Vector3 WorldToViewportPoint(Vector3 world) const { return viewProjection().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return viewProjection().ViewportToWorldPoint(viewport); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return viewProjection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return viewProjection().ScreenToWorldPoint(screen); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return viewProjection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return viewProjection().ViewportToScreenPoint(viewport); }

    // The camera part of the frame it draws.
    void Describe(CameraFrame& out) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& b);

private:
    // What the projection is made from. A camera that follows something moves every
    // frame, but its lens and the screen seldom change: both are kept while these hold
    // to the bit.
    struct Lens {
        Rect rect;
        int screenWidth = 0, screenHeight = 0;
        float fieldOfView = 0.0f, nearClip = 0.0f, farClip = 0.0f, orthographicSize = 0.0f;
        bool orthographic = false;
        bool operator==(const Lens& o) const;
    };
    Lens LensNow() const;
    // Brings the kept pixel rectangle and projection up to the lens of now.
    void MakeLens() const;

    mutable Lens lens_;
    mutable bool lensMade_ = false;
    mutable PixelRect pixelRect_;
    mutable glm::mat4 projection_{1.0f};
};

}  // namespace tb

TB_ENUM_NAMES(tb::CameraClearFlags, "Gradient", "SolidColor", "Depth", "Nothing");
