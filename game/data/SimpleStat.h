#pragma once
// A resolved, unchangeable view of a stat at one moment: tier bought, base and bonus.

namespace DataObjects {

class SimpleStat {
public:
    // A view of a stat with `tier` tiers bought, from its base value and the bought bonus.
    constexpr SimpleStat(int tier, float baseValue, float bonusValue)
        : tier_(tier), baseValue_(baseValue), bonusValue_(bonusValue) {}

    // Number of tiers bought.
    constexpr int Tier() const { return tier_; }
    // Value at tier 0.
    constexpr float BaseValue() const { return baseValue_; }
    // Total bonus of the bought tiers.
    constexpr float BonusValue() const { return bonusValue_; }
    // The effective value: base plus bonus.
    constexpr float Value() const { return baseValue_ + bonusValue_; }

private:
    int tier_;
    float baseValue_;
    float bonusValue_;
};

}  // namespace DataObjects
