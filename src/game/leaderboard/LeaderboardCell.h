#pragma once
#include <cstdint>

#include "game/leaderboard/LeaderboardDB.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb::game {

class LeaderBoardScript;

// One row of the leaderboard's column: rank, flag, name and score. A row above the
// player's own row steps one row down, one place lower, once the scrolling column has
// carried it half a row past the player. The player's own row (the board's `myCell`) is
// never initialised and does nothing per frame.
class LeaderboardCell : public Component {
public:
    static constexpr float kRowHeight = 28.0f;
    // Names longer than this are cut on screen (the full name stays stored).
    static constexpr size_t kNameCharacters = 18;

    // The owner, set by Init.
    Ref<LeaderBoardScript> leaderBoard;
    Ref<Text> rankLabel, nameLabel, scoreLabel;
    Ref<Image> flag;
    Ref<RectTransform> rectTRN;
    // Home position in the column, and the animated displacement from it.
    Vector2 pos, offset;
    // The row is still above the player's row.
    bool over = false;

    int32_t ranking() const { return ranking_; }
    // Also writes the rank label.
    void setRanking(int32_t value);

    void Awake() override;
    // `index` counts rows from the bottom of the column, from 1.
    void Init(int index, const LeaderboardDB::Player& player, LeaderBoardScript* owner);
    void Update() override;

    static void Reflect(TypeBuilder<LeaderboardCell>& t);
    // The flag a row shows for the country the database gives it; null for none.
    static Sprite* FlagOf(const std::string& country);

private:
    static constexpr float kMoveDuration = 0.35f;

    Routine MoveCR();

    int32_t ranking_ = 0;
};

}  // namespace tb::game
