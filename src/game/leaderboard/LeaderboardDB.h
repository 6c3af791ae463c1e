#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ProcessState.h"
#include "platform/db/SqliteDatabase.h"

namespace tb::game {

// The leaderboard, simulated on the device: a database of invented players ships in the
// assets ("LeaderboardDB.db", table Player) and is copied once to the writable data
// folder, where their scores may drift. The player's own entry is never stored; the view
// puts it in. Statements carry their numbers as bound parameters; the statements that are
// logged read with the values in place. Main thread only.
class LeaderboardDB {
public:
    static constexpr const char* leaderboardDBFileName = "LeaderboardDB.db";

    // One row of Player; `place` is no column: GetLeaderboard fills it in.
    struct Player {
        int32_t id = 0;
        std::string username;
        std::string country;
        int32_t score = 0;
        int32_t place = 0;
    };
    // The `place` column of a count query.
    struct LeaderboardPlace {
        int32_t place = 0;
    };
    // What the view shows for a change of score: the rows best first (at most 51), and
    // the indices in them where the player's entry starts and ends.
    struct LeaderboardData {
        std::vector<Player> playerList;
        int32_t fromIndex = 0;
        int32_t toIndex = 0;
        // The text form for logs and for people tuning the board.
        std::string ToString() const;
    };
    // One database file: where the package keeps it, where the writable copy lives, and
    // the connection to that copy.
    class DBInfo {
    public:
        std::unique_ptr<SqliteDatabase> connection;
        std::string streamingPath;
        std::string persistentPath;
        // The file had to be copied in this run.
        bool isNew = false;
        std::string filename;

        explicit DBInfo(std::string filename);
        // Copies the packaged file over when the writable copy is missing (or always, with
        // `replaceExisting`). A writable copy that is no longer a whole database with its
        // Player table is moved aside first, when the package has a good one to put back.
        void CopyToPersistent(bool replaceExisting);

    private:
        void SetAsideIfBroken();
        void CopyFromPackage();
    };

    // The database in use; its connection stays open for the rest of the run.
    static inline std::unique_ptr<DBInfo> leaderboardDB;

    // Prepares the database (SetupDB); the leaderboard screen makes one when it starts.
    LeaderboardDB() { SetupDB(); }

    static void SetupDB();
    // Deletes the writable copy; the connection stays open.
    static void ClearPersistent();
    // Runs a statement that returns no rows; a failure is logged, never reported.
    static void ExecuteNonQuery(SqliteDatabase& connection, std::string_view statement,
                                std::initializer_list<int64_t> params = {});
    static LeaderboardData GetLeaderboard(int32_t myScore, int32_t myNewScore);
    // 1 + the players above `myScore`; 1000001 when the count gives no answer.
    static int32_t GetLeaderboardPlace(int32_t myScore);
    // Lets the invented players' scores drift as if they played too.
    static void IncrementFakeScores(int32_t days, int32_t myScore);

    // The crowd below the table a score stands behind.
    static int32_t ExtraPlaces(int32_t myScore);

private:
    // The players above `score`; nothing when the query gives no row.
    static std::optional<LeaderboardPlace> CountAbove(int64_t score);
    static SqliteDatabase* Connection();
    // A failed query, logged once per setup with the file it was asked of.
    static void ReportFailure(const std::string& error);
    static int64_t RandomBelow(int64_t n);

    static inline bool failureReported_ = false;
    TB_PROCESS_MEMBER(failureReported_);
};

}  // namespace tb::game
