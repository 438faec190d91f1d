/*
 * Forks, runs the body in the child and carries its text back through a pipe. The parent closes
 * its own writing end first, or its reading loop would never see the end.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace test {

std::string OutputOfChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // A size limit would cut the child's own output too where that goes to a file.
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    // The exit status tells the failures apart: 2 when the body raised, 3 when the pipe took less
    // than the whole text.
    int status = 0;
    try {
      const std::string text = body();
      status = ::write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3;
    } catch (...) {
      status = 2;
    }
    ::_exit(status);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char chunk[4096];
  // Drained before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t count; (count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
  return text;
}

}  // namespace test
