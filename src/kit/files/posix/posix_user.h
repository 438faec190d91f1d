#pragma once

#include "mount_table.h"

namespace kit::posix {

// The user the program runs as: the name from the user database, and the home as the desktop
// takes it, from HOME when that is an absolute path, else from the user database.
MountUser CurrentUser();

}  // namespace kit::posix
