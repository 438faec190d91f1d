// The program's words as the system keeps them: wide, whatever the code page, and as long as given.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/text/wide_text.h"
#include "kit/widgets/peer.h"

namespace kit {

namespace {

struct LocalFreeing {
  void operator()(LPWSTR* words) const { ::LocalFree(words); }
};

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  const std::unique_ptr<LPWSTR[], LocalFreeing> words(
      ::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> narrow;
  if (!words) return narrow;
  for (int index = 1; index < count; ++index) narrow.push_back(windows::Narrow(words[index]));
  return narrow;
}

// The system's controls take no options from the command line.
ToolkitOptionList ToolkitOptions() {
  return {};
}

}  // namespace kit
