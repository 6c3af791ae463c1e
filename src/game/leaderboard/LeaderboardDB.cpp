/*
 * Keeps a local SQLite table of invented players and works out where the real player's score falls
 * among them. SetupDB has to run first: through DBInfo it recovers, moves aside or copies the
 * writable file, and only then opens the connection. Without a connection the query methods give
 * up early. A score becomes a place by counting the better rows in CountAbove, on which
 * GetLeaderboard, GetLeaderboardPlace and IncrementFakeScores build. The open database and the
 * report-once flag are static, so these methods share them.
 */
#include "game/leaderboard/LeaderboardDB.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "game/leaderboard/MyExtensions.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FileAside.h"
#include "platform/core/Resources.h"
#include "platform/ui/Utf8.h"

namespace tb::game {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxRows = 51;
// The comparison is strict, so rows with an equal score do not count: with scores 500, 500 and
// 400, a score of 500 has 0 above it and takes first place.
constexpr const char* kCountAbove = "SELECT COUNT(*) as place FROM Player WHERE Player.Score > ?";

// Clamps before the cast, which would otherwise wrap: 3,000,000,000 becomes 2,147,483,647, not a
// negative score.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A column without a value falls back to 0 or empty text. `place` stays 0 here, since it depends
// on where the row falls in a query's result.
LeaderboardDB::Player PlayerOf(const SqliteDatabase::Row& row) {
    LeaderboardDB::Player p;
    p.id = Saturate(row.Int("id").value_or(0));
    p.username = row.Text("username").value_or("");
    p.country = row.Text("country").value_or("");
    p.score = Saturate(row.Int("score").value_or(0));
    return p;
}

// The bytes of a file, or nothing when it cannot be read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file and an empty one give the same empty result; CopyFromPackage treats both
    // as a failed load.
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Written beside the target and renamed over it, so a copy cut short never passes for
// a database. Empty on success, else what failed.
std::string WriteAll(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    // A failure here is not checked by itself: it shows when the temporary file cannot be created.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The temporary file is in the target's own folder, so the rename stays within one file
    // system; the process id keeps two running processes from writing the same one.
    const std::string temp = path + ".part-" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot create " + temp;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // Checked after the flush, so that bytes still buffered when the disk fills up count as a
        // failed write too.
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return "cannot write " + temp;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "cannot put " + temp + " in place: " + ec.message();
    }
    return {};
}

// `text` padded with blanks on the right to `width` characters.
std::string PadRight(const std::string& text, size_t width) {
    // Counts characters, not bytes, so names with accented letters still line up in the text
    // table. Longer text is returned uncut.
    const size_t length = utf8::Length(text);
    return length >= width ? text : text + std::string(width - length, ' ');
}

}  // namespace

// A fresh run opens the database anew.
TB_PROCESS_RESET("LeaderboardDB::leaderboardDB", LeaderboardDB::leaderboardDB.reset());

// `name` is moved from here, so the body has to read `filename`.
LeaderboardDB::DBInfo::DBInfo(std::string name) : filename(std::move(name)) {
    // The lookup takes stem and extension apart: "LeaderboardDB.db" is asked for as
    // "LeaderboardDB" with ".db". If nothing is found, the path falls back to the data folder.
    const fs::path packaged = Resources::Locate(fs::path(filename).stem().string(), {fs::path(filename).extension().string()});
    streamingPath = (packaged.empty() ? Application::dataPath() / filename : packaged).string();
    persistentPath = Application::persistentDataPath().string() + "/" + filename;
    Debug::Log("persistentPath:" + persistentPath);
}

void LeaderboardDB::DBInfo::CopyToPersistent(bool replaceExisting) {
    std::error_code ec;
    if (replaceExisting && fs::exists(persistentPath, ec)) fs::remove(persistentPath, ec);
    // Has to come before the existence test: a broken file moved aside leaves the path free, and
    // the code below then copies a fresh one.
    SetAsideIfBroken();
    if (fs::exists(persistentPath, ec)) {
        Debug::Log(filename + ": db was found in " + persistentPath);
        return;
    }
    CopyFromPackage();
}

// A crash, a full disk or another program may have left the writable copy broken; it is
// only given up when the package holds a good copy to put in its place.
void LeaderboardDB::DBInfo::SetAsideIfBroken() {
    std::error_code ec;
    if (!fs::exists(persistentPath, ec)) return;
    // A run stopped in the middle of a drift leaves the change's journal beside the file.
    std::string fault = SqliteDatabase::Recover(persistentPath);
    if (fault.empty()) fault = SqliteDatabase::Check(persistentPath, "Player");
    // Recovery runs before the check, so a file that only needed its journal is kept. The package
    // is examined only once a fault is known.
    if (fault.empty() || !SqliteDatabase::Check(streamingPath, "Player").empty()) return;
    const fs::path aside = FileAside::Name(persistentPath);
    fs::rename(persistentPath, aside, ec);
    if (ec) {
        Debug::LogWarning(filename + ": the writable copy " + persistentPath + " cannot be used (" + fault +
                          ") and could not be moved aside (" + ec.message() + ")");
        return;
    }
    // Its journal goes with it, where SQLite looks for it, and is never played back
    // into the fresh copy.
    for (const fs::path& companion : SqliteDatabase::Companions(persistentPath)) {
        fs::path moved = aside;
        // Carries over what follows the database's own path: a companion ending in "-journal"
        // becomes the aside name plus "-journal".
        moved += companion.string().substr(persistentPath.size());
        fs::rename(companion, moved, ec);
        // A companion that cannot be moved is deleted, as leaving it would put an old journal next
        // to the new copy.
        if (ec) fs::remove(companion, ec);
    }
    Debug::LogWarning(filename + ": the writable copy " + persistentPath + " cannot be used (" + fault +
                      "); it was moved aside as " + aside.string() + " and a fresh copy is made from the package");
}

void LeaderboardDB::DBInfo::CopyFromPackage() {
    // Set before anything is read, so it says that a copy was attempted, not that it succeeded.
    // Failures below are logged and not returned to the caller.
    isNew = true;
    Debug::Log(filename + " was not in persistentPath, copy now!");
    const std::string bytes = ReadAll(streamingPath);
    Debug::Log(filename + " db loaded");
    if (!bytes.empty()) {
        Debug::Log(filename + ": bytes:" + std::to_string(bytes.size()));
        if (std::string error = WriteAll(persistentPath, bytes); !error.empty())
            Debug::Log(filename + ": Copy Fail with Exception " + error);
    } else {
        Debug::Log(filename + ": Could not load DataBase from " + streamingPath);
    }
    Debug::Log(filename + ": copied from " + streamingPath + " to " + persistentPath);
}

void LeaderboardDB::SetupDB() {
    Debug::Log("••••••••••••••••• Leaderboard DB ••••••••••••••••••••");
    leaderboardDB.reset();  // closes the connection of an earlier setup first
    // Lets a new setup log its own first query failure.
    failureReported_ = false;
    auto info = std::make_unique<DBInfo>(leaderboardDBFileName);
    leaderboardDB = std::move(info);
    leaderboardDB->CopyToPersistent(false);
    // Opened last, when the file has been checked or copied.
    leaderboardDB->connection = std::make_unique<SqliteDatabase>(leaderboardDB->persistentPath);
}

void LeaderboardDB::ClearPersistent() {
    if (!leaderboardDB) return;
    Debug::Log("Clear Persistent:" + leaderboardDB->persistentPath);
    std::error_code ec;
    // With the file gone, the next SetupDB finds no writable copy and takes the packaged one
    // again.
    if (fs::exists(leaderboardDB->persistentPath, ec)) fs::remove(leaderboardDB->persistentPath, ec);
}

void LeaderboardDB::ExecuteNonQuery(SqliteDatabase& connection, std::string_view statement,
                                    std::initializer_list<int64_t> params) {
    // Callers get no sign of a failure, so IncrementFakeScores carries on with its next step.
    if (std::string error = connection.Execute(statement, params); !error.empty())
        Debug::LogError("MySQL error: " + error);
}

// Null until SetupDB has opened the file; callers test for it.
SqliteDatabase* LeaderboardDB::Connection() { return leaderboardDB ? leaderboardDB->connection.get() : nullptr; }

void LeaderboardDB::ReportFailure(const std::string& error) {
    if (failureReported_) return;
    failureReported_ = true;
    const std::string file = leaderboardDB ? leaderboardDB->persistentPath : std::string(leaderboardDBFileName);
    Debug::LogError("The leaderboard database " + file + " cannot be read: " + error);
}

std::optional<LeaderboardDB::LeaderboardPlace> LeaderboardDB::CountAbove(int64_t score) {
    SqliteDatabase* db = Connection();
    if (!db) return std::nullopt;
    std::optional<LeaderboardPlace> answer;
    const int64_t params[] = {score};
    const std::string error = db->Query(kCountAbove, params, [&](const SqliteDatabase::Row& row) {
        // An empty `answer` means no row came back, which callers can tell apart from a true count
        // of 0.
        if (!answer) answer = LeaderboardPlace{Saturate(row.Int("place").value_or(0))};
    });
    if (!error.empty()) ReportFailure(error);
    return answer;
}

// Falls steeply as the score rises: 0 gives 33333, while 22500 gives a share of 0.5, whose tenth
// power is 1/1024, so 32.55 rounds to 33.
int32_t LeaderboardDB::ExtraPlaces(int32_t myScore) {
    if (myScore > 44999) return 0;
    // Single precision throughout, as the board was tuned; the power through double and
    // back, as a float power of the engine does it; halves go to the even neighbour.
    const float share = 1.0f - static_cast<float>(myScore) / 45000.0f;
    const float crowd = 33333.0f * static_cast<float>(std::pow(static_cast<double>(share), 10.0));
    return static_cast<int32_t>(std::nearbyint(crowd));
}

LeaderboardDB::LeaderboardData LeaderboardDB::GetLeaderboard(int32_t myScore, int32_t myNewScore) {
    LeaderboardData data;
    if (myScore <= 0) myScore = 1;
    // The new score is never below the old one, so b <= a and neither index can be negative.
    if (myNewScore < myScore) myNewScore = myScore;
    const std::optional<LeaderboardPlace> above = CountAbove(myScore);
    const std::optional<LeaderboardPlace> aboveNew = CountAbove(myNewScore);
    SqliteDatabase* db = Connection();
    if (!above || !aboveNew || !db) return data;
    const int32_t a = above->place, b = aboveNew->place;
    // Leaves up to eight rows above the new place. With a = 100 and b = 40 the offset is 32,
    // fromIndex 68 and toIndex 8.
    const int32_t offset = b >= 8 ? b - 8 : 0;
    data.fromIndex = a - offset;
    data.toIndex = b - offset;

    const int32_t extra = ExtraPlaces(myScore);
    Debug::Log("extraPlace:" + std::to_string(extra));
    // Asks for the rows down to the old place and two beyond it: index 68 needs 71 rows.
    const int64_t params[] = {offset, int64_t{data.fromIndex} + 3};
    int32_t returned = 0;
    const std::string error = db->Query("SELECT * FROM Player ORDER BY score DESC LIMIT ?,?", params,
                                        [&](const SqliteDatabase::Row& row) {
                                            // Counts rows past the cap as well, because the
                                            // correction of fromIndex below needs the full number.
                                            ++returned;
                                            if (data.playerList.size() >= kMaxRows) return;
                                            Player p = PlayerOf(row);
                                            p.place = Saturate(int64_t{offset} + returned + extra);
                                            data.playerList.push_back(std::move(p));
                                        });
    if (!error.empty()) {
        ReportFailure(error);
        return {};
    }
    // Keeps the old place as far from the column's end as before: 68 + 51 - 71 = 48, with two rows
    // still after it.
    if (returned > kMaxRows) data.fromIndex = data.fromIndex + kMaxRows - returned;
    return data;
}

int32_t LeaderboardDB::GetLeaderboardPlace(int32_t myScore) {
    const std::optional<LeaderboardPlace> above = CountAbove(myScore);
    // ExtraPlaces is not added here, so for a low score this is a smaller number than the place on
    // the board.
    return above ? above->place + 1 : 1000001;
}

int64_t LeaderboardDB::RandomBelow(int64_t n) {
    // Not the game's own sequence: that one decides the order of the levels.
    static std::mt19937_64 generator{std::random_device{}()};
    // The upper bound is inclusive, hence the - 1: 10 gives 0 to 9. Zero or a negative `n` gives 0
    // instead of an invalid range.
    return std::uniform_int_distribution<int64_t>(0, std::max<int64_t>(n, 1) - 1)(generator);
}

void LeaderboardDB::IncrementFakeScores(int32_t days, int32_t myScore) {
    SqliteDatabase* db = Connection();
    if (!db) return;
    // SQLite's remainder keeps the sign of RANDOM(), so % 500 gives -499 to 499 and scores can
    // fall as well as rise. The id test picks one group, such as a tenth of the ids.
    const std::string drift = "UPDATE Player SET score = score + (RANDOM() % ?) WHERE id % ? = ? AND score>?";
    const int64_t r = RandomBelow(10);
    if (myScore > 45000) {
        Debug::Log("UPDATE Player SET score = score + (RANDOM() % 5000) WHERE id % 10 = " + std::to_string(r) +
                   " AND score>35000");
        ExecuteNonQuery(*db, drift, {5000, 10, r, 35000});
    } else {
        ExecuteNonQuery(*db, drift, {500, 10, r, int64_t{myScore} - 1000});
    }
    // Counted after the first drift, so it sees the changed scores. A failed count reads as 0 and
    // lets the later steps run.
    const int32_t count = CountAbove(myScore).value_or(LeaderboardPlace{}).place;
    if (count > 9) return;

    const int64_t r2 = RandomBelow(2);
    const int64_t near = int64_t{myScore} - 4000;
    Debug::Log("UPDATE Player SET score = score + (RANDOM() % 500) WHERE id % 2 = " + std::to_string(r2) +
               " AND score>" + std::to_string(near));
    ExecuteNonQuery(*db, drift, {500, 2, r2, near});
    // Uses the count from before the second drift. With 4 players above, the work ends here; with
    // 0 or 1, the top five are raised too.
    if (count > 1) return;

    // The rows are collected first and updated after the query has ended, so the updates cannot
    // disturb the reading.
    std::vector<Player> top;
    const std::string error = db->Query("SELECT * FROM Player ORDER BY score DESC LIMIT ?", std::vector<int64_t>{5},
                                        [&](const SqliteDatabase::Row& row) { top.push_back(PlayerOf(row)); });
    if (!error.empty()) ReportFailure(error);
    for (const Player& p : top) {
        // Only adds, unlike the drifts: three days give each of the five 0 to 1499 points, and
        // `days` below 1 counts as 1.
        const int64_t increase = RandomBelow(int64_t{500} * std::max(days, 1));
        Debug::Log("increment top 5 player:UPDATE Player SET score = score +  " + std::to_string(increase) +
                   " WHERE id= " + std::to_string(p.id));
        ExecuteNonQuery(*db, "UPDATE Player SET score = score + ? WHERE id= ?", {increase, p.id});
    }
}

std::string LeaderboardDB::LeaderboardData::ToString() const {
    const std::string rule(59, '-');
    std::string out = "\nfromIndex: " + std::to_string(fromIndex) + "--> toIndex: " + std::to_string(toIndex) + "\n" + rule;
    for (size_t n = 0; n < playerList.size(); ++n) {
        const Player& p = playerList[n];
        // Rows are numbered from 0 to match fromIndex and toIndex in the heading.
        out += "\n " + std::to_string(n) + ":  #" + MyExtensions::Grouped(p.place) + ". " + p.country + " " +
               PadRight(p.username, 20) + " " + MyExtensions::ToScore(p.score);
    }
    return out + "\n" + rule;
}

}  // namespace tb::game
