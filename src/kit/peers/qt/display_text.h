#pragma once

#include <QString>
#include <string>

namespace kit::qt {

// Names are bytes: a name that is not UTF-8 is shown as well as it can be, and never read back.
QString DisplayText(const std::string& text);

}  // namespace kit::qt
