/*
 * The quality level is an index into a fixed table of presets, ordered from best to cheapest.
 * SetQualityLevel keeps it within the table, which is why current() can index without a check.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"

namespace tb {
namespace {

int gLevel = 0;
TB_PROCESS_STATE(gLevel);

}  // namespace

const std::vector<QualityPreset>& QualitySettings::presets() {
    static const std::vector<QualityPreset> p = {
        {"High", true, 2048, 60.0f, 4, 1.0f},
        {"Medium", true, 1024, 40.0f, 0, 1.0f},
        {"Low", false, 512, 30.0f, 0, 0.75f},
    };
    return p;
}

int QualitySettings::GetQualityLevel() { return gLevel; }

// With three presets, 7 becomes 2 and -1 becomes 0. The level is only stored here; code that
// depends on it has to read current() again.
void QualitySettings::SetQualityLevel(int level) {
    const int last = static_cast<int>(presets().size()) - 1;
    if (level < 0 || level > last) {
        Debug::LogWarning("quality level " + std::to_string(level) + " does not exist; using the nearest of 0.." +
                          std::to_string(last));
        level = level < 0 ? 0 : last;
    }
    gLevel = level;
}

const QualityPreset& QualitySettings::current() { return presets()[static_cast<size_t>(gLevel)]; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> n;
    for (const QualityPreset& p : presets()) n.push_back(p.name);
    return n;
}

}  // namespace tb
