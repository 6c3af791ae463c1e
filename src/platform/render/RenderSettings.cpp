/*
 * Holds the one environment light record, built on first use and handed out by reference.
 */
#include "platform/render/RenderSettings.h"

namespace tb {

EnvironmentFrame& RenderSettings::environment() {
    static EnvironmentFrame e;
    return e;
}

}  // namespace tb
