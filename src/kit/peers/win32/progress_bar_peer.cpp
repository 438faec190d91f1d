/*
 * Sends the control's range to the native bar once, before ShowState sends the first position,
 * since the bar clamps positions to its range.
 */
#include "progress_bar_peer.h"

#include <commctrl.h>

namespace kit::win32 {

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar) : WindowPeer(bar) {
  CreateChild(PROGRESS_CLASSW, 0);
  ::SendMessageW(Handle(), PBM_SETRANGE32, bar.Min(), bar.Max());
  ShowState();
}

void ProgressBarPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Position) ::SendMessageW(Handle(), PBM_SETPOS, Bar().Position(), 0);
}

}  // namespace kit::win32
