#pragma once
// A floating "+N" with the coin where money lands or is picked up: the label on this object pops
// in, rises and fades over its lifetime, then the object destroys itself. An amount added while
// it shows joins the shown sum, so a burst of sales reads as one number.

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

namespace Corvanith::GameName {

class MoneyPopup : public engine::Component {
public:
    // The label's format: the amount, then the coin sprite.
    static constexpr const char* BaseText = "+{0} <sprite=\"text-sprites\" index=0>";

    // Shows `amount` and starts the rise from where the object stands now.
    void Show(int amount);
    // Adds to the shown sum without restarting the rise.
    void Add(int amount);
    int Amount() const { return _amount; }
    // Seconds since Show.
    float Age() const;
    float Lifetime() const { return _lifetime; }
    // The label's size against the template's: it pops in above 1 and shrinks as it fades.
    float SizeFactor() const { return _sizeFactor; }

    void OnCreate() override;

    static void Describe(auto& type) {
        type.Field("_lifetime", &MoneyPopup::_lifetime);
        type.Field("_rise", &MoneyPopup::_rise);
        type.Field("_fadeFrom", &MoneyPopup::_fadeFrom);
    }

    // Size against the template's at `progress` (0 to 1) of the life.
    static float SizeAt(float progress, float fadeFrom);
    // Opacity at `progress`: whole until `fadeFrom`, then linearly to none.
    static float OpacityAt(float progress, float fadeFrom);

private:
    void Apply(float progress);
    void WriteText();

    float _lifetime = 1.0f;
    float _rise = 1.2f;
    float _fadeFrom = 0.55f;
    engine::Handle<engine::TextLabel> _label;
    engine::Color _color;
    float _fontSize = 1.0f;
    float _sizeFactor = 1.0f;
    engine::Vector3 _start;
    int _amount = 0;
    float _shownAt = 0.0f;
    engine::TweenRef _life;
};

}  // namespace Corvanith::GameName
