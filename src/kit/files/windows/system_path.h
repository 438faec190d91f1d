#pragma once

#include <string>

namespace kit::windows {

// The form in which the wide-character API takes a path. Paths of MAX_PATH characters or more are
// made absolute and given the "\\?\" long-path form, so that they are used whole: the plain form
// would be refused or cut short.
std::wstring SystemPath(const std::string& path);

// A name completed against the current directory (and the drive's own), as the system does it.
std::wstring FullSystemPath(const std::wstring& name);

// Whether a path, in the system's form, is long enough to need the long-path form.
bool NeedsLongForm(const std::wstring& path);

}  // namespace kit::windows
