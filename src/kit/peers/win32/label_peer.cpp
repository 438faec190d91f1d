/*
 * Shows a label as a static window whose size follows its text, and passes announcements on to its
 * live region. A new caption is first written to the window and then placed, since Bounds measures
 * the text that the window holds.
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
  const LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
  const LONG_PTR wanted =
      Label().ShowAccelChar() ? style & ~LONG_PTR{SS_NOPREFIX} : style | SS_NOPREFIX;
  if (wanted != style) ::SetWindowLongPtrW(Handle(), GWL_STYLE, wanted);
  ShowText(Handle(), Label().Caption());
  // The text decides the width.
  Place();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

// A static of SS_LEFT breaks its text at words where it is narrower than the text.
RECT LabelPeer::Bounds() const {
  const RECT layout = WindowPeer::Bounds();
  const bool wrap = Label().WordWrap();
  // DT_CALCRECT widens a single line from 0 to its full width, but with DT_WORDBREAK keeps the
  // given width and grows downwards. Without a window nothing is measured, and an unwrapped label
  // is 0 wide.
  RECT text{0, 0, wrap ? layout.right - layout.left : 0, 0};
  if (Handle() != nullptr) {
    const std::wstring caption = WindowText(Handle());
    WindowDeviceContext context(Handle(), Font());
    const UINT prefix = Label().ShowAccelChar() ? 0 : DT_NOPREFIX;
    ::DrawTextW(context.Get(), caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE) | prefix);
  }
  const LONG width = wrap ? layout.right - layout.left : text.right;
  // The layout's height is a minimum: a layout 20 high with wrapped text 39 high gives 39.
  return {layout.left, layout.top, layout.left + width,
          std::max<LONG>(layout.bottom, layout.top + text.bottom)};
}

}  // namespace kit::win32
