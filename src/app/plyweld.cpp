// The program's entry: what it was started with, the application, its title, the main window
// and the message loop.
#include <algorithm>
#include <string>

#include "kit/widgets/application.h"
#include "kit/widgets/command_line.h"
#include "kit/widgets/peer.h"
#include "kit/widgets/start_operands.h"
#include "main.h"

namespace {

// Ends in a newline because both users, the help and the message for misuse, append their next
// line straight after it.
constexpr const char* kUsage = "Usage: plyweld [OPTION...] [--] [FILE... | DIRECTORY]\n";

// The meanings are aligned by hand here; the toolkit's options below them get a column of their
// own, worked out in Help.
constexpr const char* kHelp =
    "Join files into one, byte for byte, in a window.\n"
    "\n"
    "With files, the window opens in their directory with those files selected;\n"
    "with a directory, it opens there; with nothing, in the current directory.\n"
    "\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --            end of options: the names after it may start with '-'\n";

// An option of the toolkit as the help shows it: "-platform NAME[:OPTIONS]".
std::string Spelling(const kit::ToolkitOption& option) {
  std::string spelling = "-";
  spelling += option.name;
  // An attached value is shown as "-name=VALUE", a following one as "-name VALUE". An option that
  // takes either form is shown only in the second.
  switch (option.value) {
    case kit::OptionValue::None:
      break;
    case kit::OptionValue::Attached:
      spelling += '=';
      spelling += option.valueName;
      break;
    case kit::OptionValue::Next:
    case kit::OptionValue::Either:
      spelling += ' ';
      spelling += option.valueName;
      break;
  }
  return spelling;
}

// The help lists the toolkit's options too, as the program takes them.
std::string Help(kit::ToolkitOptionList toolkitOptions) {
  std::string help = kUsage;
  help += kHelp;
  // Leaves before the heading is added, so an empty list does not put a heading over nothing.
  if (toolkitOptions.empty()) return help;
  // The first pass finds the longest spelling, the second pads the others to it.
  std::size_t width = 0;
  for (const kit::ToolkitOption& option : toolkitOptions) {
    width = std::max(width, Spelling(option).size());
  }
  help += "\nOptions of the toolkit, passed on to it:\n";
  for (const kit::ToolkitOption& option : toolkitOptions) {
    const std::string spelling = Spelling(option);
    help += "  ";
    help += spelling;
    // Cannot go below 2, since width is the largest of these same sizes. With a longest spelling
    // of 20, one of 5 gets 17 spaces, and every meaning starts after 2 + 22 = 24 characters.
    help.append(width + 2 - spelling.size(), ' ');
    help += option.meaning;
    help += '\n';
  }
  return help;
}

// The requests that are answered in text, with no window and no display.
int Answer(const kit::CommandLine& line) {
  // Returns the exit status of the program: 0 for text that was asked for, 2 for misuse.
  switch (line.request) {
    case kit::CommandRequest::Help:
      kit::WriteText(kit::TextStream::Output, Help(kit::ToolkitOptions()));
      return 0;
    case kit::CommandRequest::Version:
      kit::WriteText(kit::TextStream::Output, "plyweld " PLYWELD_VERSION "\n");
      return 0;
    // Main keeps Open away from here, so this is the case of misuse. It goes to the error stream,
    // which leaves the standard output empty for a program reading it.
    default: {
      std::string misuse = "plyweld: ";
      misuse += line.misuse;
      misuse += '\n';
      misuse += kUsage;
      misuse += "Try 'plyweld --help'.\n";
      kit::WriteText(kit::TextStream::Error, misuse);
      return 2;
    }
  }
}

}  // namespace

// The order matters: requests for text are answered before the application exists, the form is
// created before its boxes are used, and the operands are opened before Run enters the message
// loop.
int main(int argc, char** argv) {
  // Help prints this same list of toolkit options, so what is accepted and what is shown stay in
  // step.
  const kit::CommandLine line =
      kit::ReadCommandLine(kit::ProgramArguments(argc, argv), kit::ToolkitOptions());
  if (line.request != kit::CommandRequest::Open) return Answer(line);

  kit::TApplication application;
  kit::Application->Initialize(line.toolkitWords);
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  kit::OpenOnOperands(application, *FormMain->DirectoryListBox, *FormMain->FileListBox,
                      line.operands);
  kit::Application->Run();
  return 0;
}
