#pragma once

#include <string>

namespace Utils {

/// Whether the player plays by touch now: the input service's mode, or without it the kind of device.
bool IsTouchInputMode();
/// How to speed up the text, in the words of the way the player plays now.
std::string GetFastForwardHintText();

} // namespace Utils
