#pragma once
// One purchasable step of a stat.

namespace DataObjects {

struct UpgradeTier {
    // Money to pay for this step.
    int cost = 0;
    // Bonus this step adds to the stat.
    float value = 0.0f;

    // Serialised fields.
    static void Describe(auto& type) { type.Field("cost", &UpgradeTier::cost).Field("value", &UpgradeTier::value); }
};

}  // namespace DataObjects
