/*
 * Words the warning for an empty service handle and shortens a type's mangled name for display.
 */
#include "platform/core/ServiceHandle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"

namespace tb {

void LogMissingService(std::string_view what, std::string_view consequence) {
    const Scene* scene = Scene::active();
    std::string where = scene ? "the scene '" + scene->name() + "'" : "the running game";
    Debug::LogWarning(where + " has no " + std::string(what) + ": " + std::string(consequence) +
                      " (add one to the scene)");
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence the free as deleter; if it fails, the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // "tb::MainScreen" becomes "MainScreen"; a name without "::" comes back whole.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace tb
