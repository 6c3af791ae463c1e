/*
 * Parses JSON text into a Prefab that the fixture owns for the test's lifetime.
 */
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

namespace tb::test {

const Prefab* EngineFixture::MakePrefab(const std::string& jsonText, const std::string& file) {
    prefabs.push_back(std::make_unique<Prefab>(nlohmann::json::parse(jsonText), file));
    // Growing the vector moves the unique_ptrs, not the Prefabs, so pointers returned earlier stay
    // valid.
    return prefabs.back().get();
}

}  // namespace tb::test
