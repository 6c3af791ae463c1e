/*
 * Works out the result card's stars, cheer and count line from the player's data and the loaded
 * level each time the card is enabled. OnEnable gets the level's total first, then rates either
 * acorns or lives, and the one star count drives both the star images and the heading. The rating
 * and text helpers are static and depend only on their arguments, while LevelAcorns reads the live
 * scene.
 */
#include "game/ui/LevelResultCard.h"

#include <utility>
#include <vector>

#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "game/level_objects/AcornPickup.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace tb::game {

void LevelResultCard::Reflect(TypeBuilder<LevelResultCard>& t) {
    t.Field("star1", &LevelResultCard::star1)
        .Field("star2", &LevelResultCard::star2)
        .Field("star3", &LevelResultCard::star3)
        .Field("acorns", &LevelResultCard::acorns)
        .Field("heading", &LevelResultCard::heading)
        .Field("cheer1", &LevelResultCard::cheer1)
        .Field("cheer2", &LevelResultCard::cheer2)
        .Field("cheer3", &LevelResultCard::cheer3)
        .Field("coinsFormat", &LevelResultCard::coinsFormat)
        .Field("noCoinsText", &LevelResultCard::noCoinsText)
        .Field("starsForHearts", &LevelResultCard::starsForHearts)
        .Field("earnedSprite", &LevelResultCard::earnedSprite)
        .Field("missedSprite", &LevelResultCard::missedSprite);
}

// Of 5 acorns, 2 earn one star (4 is below 5), 3 earn two and 5 earn three. Doubling in 64 bits
// avoids both rounding the half and overflow.
int LevelResultCard::StarsFor(int collected, int total) {
    if (total <= 0) return 3;
    int stars = 1;
    if (2LL * collected >= total) ++stars;
    if (collected >= total) ++stars;
    return stars;
}

// With a maximum of 3, 1.5 lives still earn two stars and 1 life earns one.
int LevelResultCard::StarsForLives(float lives, float most) {
    if (lives >= most) return 3;
    return 2.0f * lives >= most ? 2 : 1;
}

int LevelResultCard::LevelAcorns(int collected) {
    int left = 0;
    if (LevelHandler* level = LevelHandler::LoadedLevel) {
        const Transform* root = level->transform();
        // Triggered acorns are skipped so that taken ones are not counted twice, and so are acorns
        // outside the loaded level. With 4 collected and 3 left the total is 7; with no level
        // loaded it is just the collected count.
        for (const AcornPickup* a : AcornPickup::all())
            if (!a->triggered() && a->transform() && a->transform()->IsChildOf(root)) ++left;
    }
    return collected + left;
}

std::string LevelResultCard::CountText(std::string format, int collected, int total) {
    const std::pair<const char*, int> fills[] = {{"{0}", collected}, {"{1}", total}};
    // Replaces every occurrence of each mark. The search resumes at the inserted number, which
    // holds no mark, so the loop ends.
    for (const auto& [mark, value] : fills)
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at))
            format.replace(at, 3, std::to_string(value));
    return format;
}

void LevelResultCard::OnEnable() {
    const int collected = KelPlayerData::collectedCoins();
    const int total = LevelAcorns(collected);
    const int stars = starsForHearts ? StarsForLives(KelPlayerData::lives(), KelGameGlobals::maxLives)
                                     : StarsFor(collected, total);
    ShowStar(star1.get(), stars >= 1);
    ShowStar(star2.get(), stars >= 2);
    ShowStar(star3.get(), stars >= 3);
    if (heading) heading->text = stars >= 3 ? cheer3 : stars == 2 ? cheer2 : cheer1;
    // The line reports acorns even when the stars were rated by hearts.
    if (acorns) {
        acorns->text = total > 0 ? CountText(coinsFormat, collected, total) : noCoinsText;
    }
}

void LevelResultCard::ShowStar(Image* star, bool earned) const {
    if (!star) return;
    // A sprite left null keeps the image's current picture.
    if (Sprite* s = earned ? earnedSprite : missedSprite) star->sprite = s;
}

TB_REGISTER_COMPONENT(LevelResultCard);

}  // namespace tb::game
