#pragma once

#include <string>
#include <vector>

namespace kit {

// What the words after the program's name ask for.
enum class CommandRequest { Open, Help, Version, Misuse };

struct CommandLine {
  CommandRequest request = CommandRequest::Open;
  // The names to open, as given.
  std::vector<std::string> operands;
  // The option that was not understood, for a request of misuse.
  std::string unknownOption;
};

// Reads the words after the program's name. The first option decides: "--help" (or "-h") and
// "--version" ask for their text, any other word starting with "-" is an unknown option. "--" ends
// the options, so that a name starting with "-" can follow it; a lone "-" is a name.
CommandLine ReadCommandLine(const std::vector<std::string>& words);

}  // namespace kit
