#pragma once

#include <string>

namespace kit {

// The text of a failure as the unhandled-failure box shows it: a "." is added after a last
// character whose code is above that of ".", so none follows ".", "!", ")", "," or a space.
std::string FailureText(std::string text);

}  // namespace kit
