#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "support/EngineFixture.h"

namespace tb::test {

inline void ExpectNear2(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// A headless engine with the UI module, on the default 540 x 960 screen, and
// builders for canvases and elements.
class UIFixture : public EngineFixture {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        EngineFixture::SetUp();
        ui = static_cast<UIModule*>(engine->AddModule(std::make_unique<UIModule>()));
    }
    // The screen's size outlives the engine: later tests start from the default again.
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name, nullptr, true);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        go->GetComponent<Canvas>()->Refresh();
        return go;
    }

    // An element with equal anchors at `anchor`, centred pivot unless told otherwise.
    RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                            Vector2 anchored = {}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent->transform(), true);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->setAnchorMin(anchor);
        rt->setAnchorMax(anchor);
        rt->setPivot(pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(anchored);
        return rt;
    }

    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 anchored = {}) {
        return MakeRect(name, parent, anchor, size, anchored)->gameObject()->AddComponent<Image>();
    }

    static Vector2 Corner(const RectTransform* rt, int i) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[i].x, c[i].y};
    }
    static Vector2 BottomLeft(const RectTransform* rt) { return Corner(rt, 0); }
    static Vector2 TopRight(const RectTransform* rt) { return Corner(rt, 2); }

    // Pointer samples for the next frame, then that frame.
    void Pointer(PointerPhase phase, Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, phase, p);
        engine->Frame();
    }
    void Tap(Vector2 p) {
        Pointer(PointerPhase::Down, p);
        Pointer(PointerPhase::Up, p);
    }
    void Resize(int w, int h) {
        Screen::SetSize(w, h);
        ui->UpdateLayout();
    }

    UIModule* ui = nullptr;
};

}  // namespace tb::test
