#pragma once
// How the autoplay player chooses what to buy: every area for sale and every stat tier in the
// shop is a candidate, priced as the game prices it, and rated by its payback time, the price
// over the income per minute it is expected to add. The expected gain is a rough model of the
// level as a player would judge it: what a new area produces, what a machine or an upgrade
// saves of the work the player does now.

#include <string>
#include <vector>

#include "app/autoplay/FloorSurvey.h"

namespace engine {
class Scene;
}

namespace app {

struct Purchase {
    enum class Kind { Area, Stat };
    Kind kind;
    std::string id;
    int price = 0;
    // Expected extra income, money per minute.
    float gain = 0.0f;
    // Minutes until the purchase has paid for itself.
    float Payback() const { return static_cast<float>(price) / std::max(gain, 0.01f); }
};

class PurchasePlanner {
public:
    // The candidates on sale now, best payback first; `income` is the player's recent income
    // per minute. Areas come from their pads, stats from the shop (only once it is open to the
    // player).
    static std::vector<Purchase> Candidates(engine::Scene& scene, const FloorSurvey& survey, float income);
};

}  // namespace app
