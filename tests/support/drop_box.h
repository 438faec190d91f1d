#pragma once

#include <filesystem>

namespace test {

// Makes a directory that the user of a child made unprivileged (below) may enter and write but
// not list or read, as a drop box is: root's with mode 0733 when the test runs as root, which
// reads any directory; otherwise the test user's own, with mode 0333.
void MakeDropBox(const std::filesystem::path& directory);
// Lets the test user list and remove the drop box again.
void OpenDropBox(const std::filesystem::path& directory);

// In a child process: as root, becomes nobody, who owns none of the test's files; otherwise stays
// the unprivileged user it is.
void BecomeUnprivileged();

}  // namespace test
