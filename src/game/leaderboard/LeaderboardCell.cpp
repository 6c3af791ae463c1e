/*
 * Fills one leaderboard row and moves it out of the way when the player's row passes it. Init sets
 * a fixed slot `pos` and an `offset` of zero or one row down; Update applies their sum each frame
 * and watches for the moment of passing, and MoveCR then animates `offset` alone. The scrolling
 * itself comes from the parent column, which the board moves.
 */
#include "game/leaderboard/LeaderboardCell.h"

#include <algorithm>
#include <cctype>

#include "game/core/KelLerp.h"
#include "game/leaderboard/LeaderBoardScript.h"
#include "game/leaderboard/MyExtensions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite.h"

namespace tb::game {

void LeaderboardCell::Reflect(TypeBuilder<LeaderboardCell>& t) {
    t.Field("rankLabel", &LeaderboardCell::rankLabel)
        .Field("nameLabel", &LeaderboardCell::nameLabel)
        .Field("scoreLabel", &LeaderboardCell::scoreLabel)
        .Field("flag", &LeaderboardCell::flag);
}

void LeaderboardCell::Awake() { rectTRN = dynamic_cast<RectTransform*>(transform()); }

void LeaderboardCell::setRanking(int32_t value) {
    ranking_ = value;
    if (rankLabel) rankLabel->text = MyExtensions::ToRank(value);
}

void LeaderboardCell::Init(int index, const LeaderboardDB::Player& player, LeaderBoardScript* owner) {
    leaderBoard = owner;
    // Covers a row whose Awake has not yet set the rectangle.
    if (!rectTRN) rectTRN = dynamic_cast<RectTransform*>(transform());
    transform()->SetParent(owner->parent.get(), false);
    transform()->setLocalScale(Vector3::one());
    setRanking(player.place);
    // The three rows below the player's old place start a row lower, one place lower:
    // the player stands in the gap above them.
    over = index > 3;
    // The board passes n - i, so the last row has index 1. Index 3 starts at 3 - 1 = 2 row heights
    // and index 4 at 4, which leaves the gap at 3.
    offset = over ? Vector2{0.0f, 0.0f} : Vector2{0.0f, -kRowHeight};
    if (!over) setRanking(ranking_ + 1);
    pos = {0.0f, kRowHeight * static_cast<float>(index)};
    if (rectTRN) {
        // Anchors at 0 and 1 with zero side offsets make the row as wide as the column. The
        // position is set afterwards because changing the offsets also moves the rectangle.
        rectTRN->setAnchorMin({0.0f, rectTRN->anchorMin().y});
        rectTRN->setAnchorMax({1.0f, rectTRN->anchorMax().y});
        rectTRN->setOffsetMin({0.0f, rectTRN->offsetMin().y});
        rectTRN->setOffsetMax({0.0f, rectTRN->offsetMax().y});
        rectTRN->setAnchoredPosition(pos + offset);
        Vector3 local = rectTRN->localPosition();
        local.z = 0.0f;
        rectTRN->setLocalPosition(local);
    }
    if (nameLabel) nameLabel->text = MyExtensions::ToDisplayName(player.username, kNameCharacters);
    if (scoreLabel) scoreLabel->text = MyExtensions::ToScore(player.score);
    if (flag) flag->sprite = FlagOf(player.country);
}

// A country code is two or three letters; anything else in the database (it is a file
// on the device) never becomes part of a resource path. A country without a flag
// picture leaves the flag empty.
Sprite* LeaderboardCell::FlagOf(const std::string& country) {
    // The cast matters because isalpha is undefined for negative char values. "GB" passes, while
    // "G1" and an empty code give no flag.
    const bool code = country.size() >= 2 && country.size() <= 3 &&
                      std::all_of(country.begin(), country.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!code || Resources::Locate("Flags/" + country, {".png"}).empty()) return nullptr;
    return Resources::Load<Sprite>("Flags/" + country);
}

void LeaderboardCell::Update() {
    LeaderBoardScript* board = leaderBoard.get();
    if (!board || !rectTRN) return;
    if (over && board->parent && board->myCell) {
        // Adding the column's scroll gives the row's height as the player's row sees it. If the
        // player stands at 3 row heights, the limit is 3.5, so the row at 5 is passed once the
        // column has scrolled down by more than 1.5.
        const float carried = transform()->localPosition().y + board->parent->localPosition().y;
        if (carried < board->myCell->transform()->localPosition().y + kRowHeight / 2.0f) {
            // Cleared before the coroutine starts, because MoveCR picks its target from it. It
            // also makes the passing happen once per Init, so the rank goes up by just one.
            over = false;
            setRanking(ranking_ + 1);
            StartCoroutine(MoveCR(), "MoveCR");
        }
    }
    rectTRN->setAnchoredPosition(pos + offset);
}

Routine LeaderboardCell::MoveCR() {
    const Vector2 from = offset;
    const Vector2 to = over ? Vector2{0.0f, 0.0f} : Vector2{0.0f, -kRowHeight};
    float elapsed = 0.0f;
    while (true) {
        co_await EndOfFrame{};
        // Unscaled, like the count that carries the column.
        elapsed = Mathf::Min(elapsed + Time::unscaledDeltaTime(), kMoveDuration);
        if (elapsed >= kMoveDuration) break;
        offset = KelLerp::EaseInOutCubic(from, to, elapsed, kMoveDuration);
    }
    // The loop leaves before easing the last step, so this puts the row exactly on its target.
    offset = to;
}

TB_REGISTER_COMPONENT(LeaderboardCell);

}  // namespace tb::game
