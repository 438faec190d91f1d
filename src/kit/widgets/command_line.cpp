/*
 * Sorts the words into names to open and toolkit options in one pass from left to right. Help,
 * version or a misuse returns at once with a fresh result, dropping whatever was collected before
 * it.
 */
#include "command_line.h"

#include <algorithm>
#include <string_view>

namespace kit {

namespace {

// The toolkit's option a word spells, if any, and whether its value is attached to it by "=".
struct ToolkitSpelling {
  const ToolkitOption* option = nullptr;
  bool valueAttached = false;
};

ToolkitSpelling FindToolkitOption(std::string_view word, ToolkitOptionList options) {
  // The toolkit reads "--name" as "-name".
  word.remove_prefix(word.starts_with("--") ? 2 : 1);
  // For "--name=x" the name is "name" and a value is attached. Without "=", the position is npos
  // and substr takes the whole word.
  const std::size_t equals = word.find('=');
  const std::string_view name = word.substr(0, equals);
  const auto found =
      std::find_if(options.begin(), options.end(),
                   [name](const ToolkitOption& option) { return option.name == name; });
  if (found == options.end()) return {};
  const bool attached = equals != std::string_view::npos;
  // An option marked Next is not recognised as "-name=x", nor an Attached one as a bare "-name";
  // both end up as unknown options. Either accepts both spellings.
  const bool spelledAsTaken =
      attached ? found->value == OptionValue::Attached || found->value == OptionValue::Either
               : found->value != OptionValue::Attached;
  return spelledAsTaken ? ToolkitSpelling{&*found, attached} : ToolkitSpelling{};
}

bool TakesNextWord(const ToolkitSpelling& spelling) {
  const OptionValue value = spelling.option->value;
  return !spelling.valueAttached && (value == OptionValue::Next || value == OptionValue::Either);
}

CommandLine Misuse(std::string text) {
  return {.request = CommandRequest::Misuse, .misuse = std::move(text)};
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& words,
                            ToolkitOptionList toolkitOptions) {
  CommandLine line;
  bool optionsEnded = false;
  for (auto word = words.begin(); word != words.end(); ++word) {
    // Tested first, so that after "--" even "--help" is a name. An empty word has no leading dash
    // and lands here too.
    if (optionsEnded || *word == "-" || !word->starts_with('-')) {
      line.operands.push_back(*word);
    } else if (*word == "--") {
      optionsEnded = true;
    } else if (*word == "--help" || *word == "-h") {
      return {.request = CommandRequest::Help};
    } else if (*word == "--version") {
      return {.request = CommandRequest::Version};
    } else if (const ToolkitSpelling spelling = FindToolkitOption(*word, toolkitOptions);
               spelling.option != nullptr) {
      line.toolkitWords.push_back(*word);
      if (!TakesNextWord(spelling)) continue;
      // Checked before the iterator moves, since stepping past the end would be undefined.
      if (std::next(word) == words.end()) return Misuse("option '" + *word + "' needs a value");
      // The value is taken unread, even if it looks like an option, and the loop then goes on
      // after it.
      line.toolkitWords.push_back(*++word);
    } else {
      return Misuse("unknown option '" + *word + "'");
    }
  }
  return line;
}

}  // namespace kit
