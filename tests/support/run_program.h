#pragma once

#include <string>
#include <vector>

namespace test {

// Runs a program found on the PATH with its arguments, its output discarded, and waits for it;
// returns why it failed, or nothing.
std::string RunProgram(std::vector<std::string> arguments);

}  // namespace test
