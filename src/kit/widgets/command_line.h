#pragma once

#include <string>
#include <vector>

#include "toolkit_option.h"

namespace kit {

// What the words after the program's name ask for.
enum class CommandRequest { Open, Help, Version, Misuse };

struct CommandLine {
  CommandRequest request = CommandRequest::Open;
  // The names to open, as given.
  std::vector<std::string> operands;
  // The toolkit's own options with their values, as given, to be passed on to it.
  std::vector<std::string> toolkitWords;
  // What was wrong, for a request of misuse: "unknown option '-x'".
  std::string misuse;
};

// Reads the words after the program's name. The first option of the program's own decides:
// "--help" (or "-h") and "--version" ask for their text. An option of the toolkit, spelled with
// one dash or two as the toolkit reads it, is kept with its value for the toolkit; any other word
// starting with "-" is an unknown option. "--" ends the options, so that a name starting with "-"
// can follow it; a lone "-" is a name, and so is an empty word.
CommandLine ReadCommandLine(const std::vector<std::string>& words,
                            ToolkitOptionList toolkitOptions = {});

}  // namespace kit
