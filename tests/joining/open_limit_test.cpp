// The program's limit of open files against a run that holds its sources open.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/window_test.h"

namespace {

using test::WindowTest;

// A run holds the sources it measured open for their copy: more of them than the program may
// have open when it starts are all joined, none refused for want of a descriptor.
TEST_F(WindowTest, MoreSourcesThanTheOpenFilesAllowedAtStartAreAllJoined) {
  rlimit atStart{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &atStart), 0);
  rlimit low = atStart;
  low.rlim_cur = std::min<rlim_t>(64, atStart.rlim_max);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::string joined;
  std::vector<std::string> names;
  for (int part = 1; part <= 300; ++part) {
    names.push_back("many.part" + std::to_string(part));
    joined += MakeFile(names.back(), 10, static_cast<unsigned>(part));
  }
  TFormMain& form = StartWindow();
  Join(names);
  ::setrlimit(RLIMIT_NOFILE, &atStart);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Output("many") == joined);
  EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
}

}  // namespace
