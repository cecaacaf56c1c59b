#pragma once
// A number shown in a label through a format ("Money {0}"): the value kept as a float so a
// tween can roll it, shown rounded to a whole number (halves away from zero, no separators).

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

namespace Corvanith::GameName {

class TweenableText {
public:
    TweenableText(engine::Handle<engine::TextLabel> text, std::string baseText)
        : _text(text), _baseText(std::move(baseText)) {}

    float GetCurrent() const { return _value; }
    // Keeps the value and writes the label.
    void SetCurrent(float value);
    // The base text with "{0}" replaced by the value as a whole number.
    static std::string Format(const std::string& baseText, float value);

private:
    engine::Handle<engine::TextLabel> _text;
    std::string _baseText;
    float _value = 0.0f;
};

}  // namespace Corvanith::GameName
