/*
 * Decodes by length, so a zero byte does not cut the text short.
 */
#include "display_text.h"

namespace kit::qt {

QString DisplayText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kit::qt
