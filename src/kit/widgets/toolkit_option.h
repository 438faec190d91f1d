#pragma once

#include <span>
#include <string_view>

namespace kit {

// How an option of the toolkit takes its value.
enum class OptionValue {
  None,      // -reverse
  Next,      // -platform offscreen
  Attached,  // -qmljsdebugger=port:1234
  Either,    // -style fusion, or -style=fusion
};

// An option that the toolkit under the program reads from the command line by itself, such as
// the one a session manager adds when it restores a session: the program passes it on.
struct ToolkitOption {
  std::string_view name;  // without its dash
  OptionValue value = OptionValue::None;
  std::string_view valueName;  // what the help calls the value
  std::string_view meaning;    // one line of the help
};

using ToolkitOptionList = std::span<const ToolkitOption>;

}  // namespace kit
