/*
 * Rounds a number and writes it into a label through a format string.
 */
#include "game/ui/TweenableText.h"

#include <cmath>

namespace Corvanith::GameName {

std::string TweenableText::Format(const std::string& baseText, float value) {
    const std::string digits = std::to_string(std::llround(static_cast<double>(value)));
    std::string out = baseText;
    // The search resumes after the inserted digits, so repeated placeholders work too: 2.5 turns
    // "{0}/{0}" into "3/3".
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + digits.size()))
        out.replace(at, 3, digits);
    return out;
}

void TweenableText::SetCurrent(float value) {
    _value = value;
    if (engine::TextLabel* label = _text.Get()) label->text = Format(_baseText, value);
}

}  // namespace Corvanith::GameName
