#pragma once

#include <functional>
#include <string>

namespace test {

// Runs a body in a child process and returns what it returned there; the child's limits and
// user stay its own. A child that fails or raises fails the test.
std::string OutputOfChild(const std::function<std::string()>& body);

}  // namespace test
