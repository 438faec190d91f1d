/*
 * Shows a caption in a system static control as wide as its text, and passes announcements on to a
 * live region. A new caption sets the style and the text before placing the window, since Bounds
 * measures the text the window already holds.
 */
#include "label_peer.h"

#include <algorithm>

namespace kit::win32 {

LabelPeer::LabelPeer(TLabel& label) : WindowPeer(label) {
  CreateChild(L"STATIC", SS_LEFT);
  ShowState();
}

void LabelPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Announced) {
    return Label().Announced() ? liveRegion_.Mark(Handle()) : liveRegion_.Unmark();
  }
  if (aspect == Aspect::Told) return liveRegion_.Announce();
  if (aspect != Aspect::Caption) return;
  // With SS_NOPREFIX an ampersand shows as itself; without it, it underlines the next letter.
  const LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
  const LONG_PTR wanted =
      Label().ShowAccelChar() ? style & ~LONG_PTR{SS_NOPREFIX} : style | SS_NOPREFIX;
  if (wanted != style) ::SetWindowLongPtrW(Handle(), GWL_STYLE, wanted);
  ShowText(Handle(), Label().Caption());
  // The text decides the width.
  Place();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

RECT LabelPeer::Bounds() const {
  RECT text{};
  if (Handle() != nullptr) {
    const std::wstring caption = WindowText(Handle());
    WindowDeviceContext context(Handle(), Font());
    // Measured by the same rule as it is drawn, or an ampersand would make the width wrong.
    const UINT prefix = Label().ShowAccelChar() ? 0 : DT_NOPREFIX;
    ::DrawTextW(context.Get(), caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_CALCRECT | DT_SINGLELINE | prefix);
  }
  const RECT layout = WindowPeer::Bounds();
  // The layout's right edge is not used, and its height is only a minimum: top 10, bottom 30 and a
  // text 25 high give a bottom of 35.
  return {layout.left, layout.top, layout.left + text.right,
          std::max<LONG>(layout.bottom, layout.top + text.bottom)};
}

}  // namespace kit::win32
