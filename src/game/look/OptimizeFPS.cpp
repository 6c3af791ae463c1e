#include "game/look/OptimizeFPS.h"

#include <climits>
#include <cstdio>
#include <string>

#include "game/ui/AdminSettingsScreen.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Input.h"
#include "platform/core/LayerMask.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/render/Font.h"
#include "platform/render/GraphicsClass.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {
namespace {

constexpr const char* kQualityKey = "quality";
constexpr const char* kShowFpsKey = "show_fps_2021";
constexpr const char* kSpotlightPath = "BoardFrame/Main Camera/Spotlight";
constexpr const char* kSunName = "Directional Light";

// The most detailed shader level each quality may use (INT_MAX: no limit).
int MaximumShaderLOD(Quality q) {
    switch (q) {
        case Quality::High: return INT_MAX;
        case Quality::Medium: return 500;
        case Quality::Low: return 200;
    }
    return INT_MAX;
}

// A stored level outside the three (an edited or damaged store) would step past the
// ends at the adaptation; the nearest level stands in, with a word in the log.
Quality StoredQuality(int stored, const char* where) {
    if (stored >= 0 && stored <= static_cast<int>(Quality::Low)) return static_cast<Quality>(stored);
    Debug::LogWarning(std::string("OptimizeFPS: ") + where + " holds " + std::to_string(stored) +
                      ", which is no quality level (0 to 2); using the nearest");
    return stored < 0 ? Quality::High : Quality::Low;
}

std::string QualityName(Quality q) { return std::string(EnumNames<Quality>::Name(q)); }

// A text field is being typed into: F is a hexadecimal digit there, not the readout key.
bool TypingIntoAField() {
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

}  // namespace

void OptimizeFPS::Reflect(TypeBuilder<OptimizeFPS>& t) {
    t.Method("ToggleShowFPS", &OptimizeFPS::ToggleShowFPS)
        .Method("StartShowFPS", &OptimizeFPS::StartShowFPS)
        .Method("UpdateQualityBasedOnCurrentFPS", &OptimizeFPS::UpdateQualityBasedOnCurrentFPS);
}

void OptimizeFPS::Awake() {
    if (!instance.present()) instance = this;
}

void OptimizeFPS::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void OptimizeFPS::Start() {
    // The administrator's rows load before the governor reads them, so a stored
    // quality override holds from the first frame.
    if (AdminSettingsScreen::view.present()) AdminSettingsScreen::view->LoadRows();
    quality = StartingQuality();
    if (AdministratorOverrides() && !OnSlowGraphicsPath())
        quality = StoredQuality(AdminSettingsScreen::view->qualityButton->index(), "the administrator's quality row");
    if (OnSlowGraphicsPath()) Debug::Log("Not Vulkan, change to low end quality");
    UpdateForQuality(quality);
    if (PlayerPrefs::GetInt(kShowFpsKey, 0) == 1) StartShowFPS();
}

void OptimizeFPS::Update() {
    // A field that was being typed into at the last frame counts too: a slow frame may
    // bring a typed "f" and the Return that ends the edit together.
    const bool typing = TypingIntoAField();
    if (Input::GetKeyDown(KeyCode::F) && !typing && !wasTyping_) ToggleShowFPS();
    wasTyping_ = typing;
    MeasureFrame(Time::unscaledDeltaTime());
}

void OptimizeFPS::MeasureFrame(float seconds) {
    if (AdministratorOverrides() || seconds == 0.0f) return;
    ++counter;
    fps = 0.99f * fps + 0.01f * (1.0f / seconds);
    if (counter % kReadoutEvery != 0) return;
    if (counter == kAdaptAtFrame) UpdateQualityBasedOnCurrentFPS();
    RefreshReadout();
}

void OptimizeFPS::UpdateQualityBasedOnCurrentFPS() {
    if (counter < kAdaptAtFrame) return;
    if (OnSlowGraphicsPath()) {
        Debug::Log("Not Vulkan, change to low end quality (Low)");
        return;
    }
    if (fps < lowThreshold && quality != Quality::Low)
        UpdateForQuality(static_cast<Quality>(static_cast<int>(quality) + 1));
    if (fps > highThreshold && quality != Quality::High)
        UpdateForQuality(static_cast<Quality>(static_cast<int>(quality) - 1));
    PlayerPrefs::SetInt(kQualityKey, static_cast<int>(quality));
}

void OptimizeFPS::UpdateForQuality(Quality q) {
    QualitySettings::SetQualityLevel(static_cast<int>(q));
    quality = q;
    if (GameObject* spot = Spotlight()) spot->SetActive(q != Quality::Low);
    Shader::setGlobalMaximumLOD(MaximumShaderLOD(q));
    GameObject* sun = GameObject::Find(kSunName);
    if (!sun) {
        Debug::LogError("Directonal Light not find, problem!!");
        return;
    }
    if (Light* light = sun->GetComponent<Light>()) light->shadows = q == Quality::High ? LightShadows::Hard : LightShadows::None;
}

void OptimizeFPS::StartShowFPS() {
    debugText = CreateText("fps", 0.003f, 0.12f, "FPS", 11, Color(1, 1, 1, 1), 260, 30);
}

void OptimizeFPS::ToggleShowFPS() {
    const bool on = PlayerPrefs::GetInt(kShowFpsKey, 0) != 1;
    PlayerPrefs::SetInt(kShowFpsKey, on ? 1 : 0);
    Debug::Log(std::string("showFPS:") + (on ? "True" : "False"));
    if (on) {
        StartShowFPS();
        return;
    }
    if (debugText) Object::Destroy(debugText->gameObject());
    debugText = nullptr;
}

void OptimizeFPS::RefreshReadout() {
    if (!debugText) return;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(fps));
    debugText->text = std::string(rate) + " fps. " + QualityName(quality);
}

// Found by path while it shines and remembered: a search by path sees active objects
// only, so a spotlight switched off by Low would otherwise never come back.
GameObject* OptimizeFPS::Spotlight() {
    if (!spotlight_) spotlight_ = GameObject::Find(kSpotlightPath);
    return spotlight_.get();
}

Quality OptimizeFPS::StartingQuality() {
    if (OnSlowGraphicsPath()) return Quality::Low;
    return StoredQuality(PlayerPrefs::GetInt(kQualityKey, 0), kQualityKey);
}

bool OptimizeFPS::OnSlowGraphicsPath() {
    return GraphicsClass::Current() == GpuClass::Software && !Application::isEditor();
}

bool OptimizeFPS::AdministratorOverrides() {
    if (!AdminSettingsScreen::view.present()) return false;
    const AdminSettingsScreen* admin = AdminSettingsScreen::view.get();
    return admin->qualityButton && admin->qualityButton->changed();
}

Text* OptimizeFPS::CreateText(const char* name, float x, float y, const char* textToPrint, int fontSize,
                              Color textColor, float w, float h) {
    GameObject* go = GameObject::Create("Text2", transform(), true);
    Debug::Log("•••••••••••••••••");
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->setSizeDelta({w, h});
    rect->setLocalPosition({0, 0, 0});
    rect->setLocalRotation(Quaternion::identity());
    rect->setLocalScale({1, 1, 0});
    rect->setAnchorMin({x, y});
    rect->setAnchorMax({x, y});
    rect->setAnchoredPosition({1, 0});
    rect->setPivot({0.5f, 0.5f});
    Text* text = go->AddComponent<Text>();
    text->text = textToPrint;
    text->fontSize = fontSize;
    text->alignment = TextAnchor::UpperRight;
    text->font = Font::Get("Arial.ttf");
    text->color = textColor;
    go->setName(name);
    if (const int ui = LayerMask::NameToLayer("UI"); ui >= 0) go->setLayer(ui);
    return text;
}

TB_REGISTER_COMPONENT(OptimizeFPS);

}  // namespace tb::game
