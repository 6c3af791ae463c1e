#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/ProcessState.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb::test {

// A headless engine with its store in a fresh folder and the real assets, for tests
// that run frames. The log is captured (quiet) for the whole test.
class EngineFixture : public ::testing::Test {
protected:
    // Each test starts as a fresh launch: every process-wide value as a new process has it.
    void SetUp() override {
        ProcessState::ResetAll();
        StartEngine();
    }
    void TearDown() override { engine.reset(); }

    // Starts (or restarts, keeping the data folder, as a relaunch of the game would) the
    // engine: a bare one, with no modules.
    virtual void StartEngine() {
        engine.reset();
        EngineOptions o;
        o.headless = true;
        o.dataPath = data.path();
        o.syncStoreWrites = false;
        engine = std::make_unique<Engine>(o);
    }

    // A template from JSON text, owned by the fixture.
    const Prefab* MakePrefab(const std::string& jsonText, const std::string& file = "test-template.json");

    LogCapture log;
    TempDir data;
    std::unique_ptr<Engine> engine;
    std::vector<std::unique_ptr<Prefab>> prefabs;
};

}  // namespace tb::test
