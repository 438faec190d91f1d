/*
 * Sorts the words in one pass; a request for help or the version, or an unknown option, returns at
 * once with a fresh result, so operands gathered before it are dropped.
 */
#include "command_line.h"

namespace kit {

CommandLine ReadCommandLine(const std::vector<std::string>& words) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    if (optionsEnded || word == "-" || !word.starts_with('-')) {
      line.operands.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help" || word == "-h") {
      return {.request = CommandRequest::Help};
    } else if (word == "--version") {
      return {.request = CommandRequest::Version};
    } else {
      return {.request = CommandRequest::Misuse, .unknownOption = word};
    }
  }
  return line;
}

}  // namespace kit
