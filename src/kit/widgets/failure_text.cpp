/*
 * Adds the closing period, comparing the last byte as unsigned so that non-ASCII text gets one
 * too.
 */
#include "failure_text.h"

namespace kit {

std::string FailureText(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace kit
