// The program's entry: what it was started with, the application, its title, the main window
// and the message loop.
#include <cstdio>

#include "kit/application.h"
#include "kit/command_line.h"
#include "kit/start_operands.h"
#include "main.h"

namespace {

constexpr const char* kUsage = "Usage: plyweld [--] [FILE... | DIRECTORY]\n";

constexpr const char* kHelp =
    "Usage: plyweld [--] [FILE... | DIRECTORY]\n"
    "Join files into one, byte for byte, in a window.\n"
    "\n"
    "With files, the window opens in their directory with those files selected;\n"
    "with a directory, it opens there; with nothing, in the current directory.\n"
    "\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "  --          end of options: the names after it may start with '-'\n";

// The requests that are answered in text, with no window and no display.
int Answer(const kit::CommandLine& line) {
  switch (line.request) {
    case kit::CommandRequest::Help:
      std::fputs(kHelp, stdout);
      return 0;
    case kit::CommandRequest::Version:
      std::fputs("plyweld " PLYWELD_VERSION "\n", stdout);
      return 0;
    default:
      std::fprintf(stderr, "plyweld: unknown option '%s'\n%sTry 'plyweld --help'.\n",
                   line.unknownOption.c_str(), kUsage);
      return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const kit::CommandLine line = kit::ReadCommandLine(kit::ProgramArguments(argc, argv));
  if (line.request != kit::CommandRequest::Open) return Answer(line);

  kit::TApplication application;
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  kit::OpenOnOperands(application, *FormMain->DirectoryListBox, *FormMain->FileListBox,
                      line.operands);
  kit::Application->Run();
  return 0;
}
