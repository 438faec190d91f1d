/*
 * Starts a program directly, without a shell, and blocks until it has ended. The result is empty
 * only for a normal exit with code 0.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace test {

std::string RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> pointers;
  // The pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  // The first one names the program, so the list must not be empty.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error =
      ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // The spawn call returns its error number instead of setting errno.
  if (error != 0) return arguments[0] + ": " + std::strerror(error);
  int status = 0;
  // A signal can interrupt the wait; it is repeated so that the child is still collected.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return arguments[0] + " failed with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace test
