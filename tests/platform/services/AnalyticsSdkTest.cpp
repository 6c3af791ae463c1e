#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/services/AnalyticsSdk.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

class AnalyticsFile : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::tm t{};
        t.tm_year = 2019 - 1900;
        t.tm_mon = 0;
        t.tm_mday = 5;
        t.tm_hour = 7;
        t.tm_min = 8;
        t.tm_sec = 9;
        Application::SetLocalClock([t] { return t; });
        AnalyticsSdk::Initialize();
    }
    void TearDown() override {
        Application::SetLocalClock({});
        EngineFixture::TearDown();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(AnalyticsSdk::file());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Events of earlier runs stay in the file; each line is a JSON record on its own.
TEST_F(AnalyticsFile, EventsAreAppendedAcrossRuns) {
    AnalyticsSdk::DesignEvent("D1-level", 1);
    StartEngine();
    AnalyticsSdk::DesignEvent("D2-level", 2.5);

    EXPECT_EQ(AnalyticsSdk::file(), data.path() / "analytics.jsonl");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              (nlohmann::json{{"event", "D1-level"}, {"value", 1}, {"time", "2019-01-05T07:08:09"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], 2.5);
    EXPECT_TRUE(log.Contains("D2-level"));
}

// A bad byte in a name is replaced, not thrown out of the writer.
TEST_F(AnalyticsFile, NameWithInvalidUtf8IsWrittenReplaced) {
    AnalyticsSdk::DesignEvent("bad\xFFname", 3);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "bad\xEF\xBF\xBDname");
}

// The game goes on when the data folder cannot be written; the log says where.
TEST_F(AnalyticsFile, UnwritableFolderLogsAnError) {
    std::ofstream(data.path() / "blocker") << "a file where a folder should be";
    Application::SetPersistentDataPath(data.path() / "blocker" / "data");
    AnalyticsSdk::DesignEvent("D3-level", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not append to"));
    Application::SetPersistentDataPath(data.path());
}

}  // namespace
}  // namespace tb
