#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/leaderboard/LeaderboardDB.h"
#include "platform/core/Resources.h"
#include "platform/db/SqliteDatabase.h"
#include "game/ui/ScreensFixture.h"
#include "platform/services/Reachability.h"
#include "support/TempDir.h"

namespace tb::game {

// A small leaderboard made by the test: players with the given scores (ids from 1, named
// "P<id>", all from Germany), packaged in an asset overlay so the game copies it to the
// writable folder as it would the shipped one.
class BoardFixture : public ScreensFixture {
protected:
    void TearDown() override {
        LeaderboardDB::leaderboardDB.reset();
        Resources::SetOverlay({});
        Reachability::SetOffline(false);
        ScreensFixture::TearDown();
    }

    std::filesystem::path packaged() const { return package.path() / LeaderboardDB::leaderboardDBFileName; }
    std::filesystem::path writable() const { return data.path() / LeaderboardDB::leaderboardDBFileName; }

    void Package(const std::vector<int>& scores) {
        std::filesystem::remove(packaged());
        SqliteDatabase db(packaged());
        ASSERT_EQ(db.Execute("CREATE TABLE Player (id INTEGER PRIMARY KEY, username TEXT, country TEXT, score INTEGER)"), "");
        ASSERT_EQ(db.Execute("BEGIN"), "");
        for (size_t i = 0; i < scores.size(); ++i) {
            const int64_t row[] = {static_cast<int64_t>(i + 1), static_cast<int64_t>(i + 1), scores[i]};
            ASSERT_EQ(db.Execute("INSERT INTO Player VALUES (?, 'P' || ?, 'DE', ?)", row), "");
        }
        ASSERT_EQ(db.Execute("COMMIT"), "");
        Resources::SetOverlay(package.path());
    }

    // n players with scores start, start - step, ...
    static std::vector<int> Descending(int n, int start, int step) {
        std::vector<int> s;
        for (int i = 0; i < n; ++i) s.push_back(start - i * step);
        return s;
    }

    // Every (id, score) of the writable copy, by id.
    std::vector<std::pair<int64_t, int64_t>> Scores() const {
        SqliteDatabase db(writable());
        std::vector<std::pair<int64_t, int64_t>> out;
        db.Query("SELECT id, score FROM Player ORDER BY id", {}, [&](const SqliteDatabase::Row& r) {
            out.emplace_back(*r.Int("id"), *r.Int("score"));
        });
        return out;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    test::TempDir package;
};

}  // namespace tb::game
