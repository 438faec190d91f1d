/*
 * Runs the program's window inside the test process and measures its controls through the system.
 * StartWindow must come before PlaceOf and ClientSize, which both use FormMain.
 */
#include "win32_window_test.h"

#include "kit/peers/win32/window_peer.h"

namespace test {

void Win32WindowTest::TearDown() {
  application_.reset();
  FormMain = nullptr;
  // Empty when the test never started the window. The process leaves the temporary directory here,
  // before directory_ is destroyed and removes it.
  if (!startDirectory_.empty()) std::filesystem::current_path(startDirectory_);
}

TFormMain& Win32WindowTest::StartWindow() {
  startDirectory_ = std::filesystem::current_path();
  std::filesystem::current_path(directory_.Path());
  application_ = std::make_unique<kit::TApplication>();
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  FormMain->Show();
  ProcessMessages();
  return *FormMain;
}

HWND HandleOf(const kit::TControl& control) {
  kit::win32::WindowPeer* peer = kit::win32::WindowPeer::Of(control);
  if (peer == nullptr) throw std::logic_error("no window for " + control.Name());
  return peer->Handle();
}

RECT PlaceOf(const kit::TControl& control) {
  RECT place{};
  ::GetWindowRect(HandleOf(control), &place);
  ::MapWindowPoints(HWND_DESKTOP, HandleOf(*FormMain), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

SIZE ClientSize() {
  RECT client{};
  ::GetClientRect(HandleOf(*FormMain), &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  return {client.right, client.bottom};
}

}  // namespace test
