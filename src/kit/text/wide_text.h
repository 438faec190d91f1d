#pragma once

#include <string>
#include <string_view>

namespace kit::windows {

// The layer's strings are UTF-8; the system's are UTF-16. A name may hold a lone surrogate, which
// no UTF converter carries over, so both directions encode one as its own three-byte sequence
// (the generalised UTF-8 also known as WTF-8): every name the system gives can be opened again.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace kit::windows
