#include "form_peer.h"

#include "child_messages.h"
#include "display_scale.h"
#include "kit/text/wide_text.h"

namespace kit::win32 {

namespace {

constexpr wchar_t kClassName[] = L"PlyweldForm";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
// The icon among the program's resources, if it has one.
constexpr wchar_t kIconName[] = L"MAINICON";

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontExists(const std::wstring& name) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  name.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  WindowDeviceContext screen(nullptr, nullptr);
  ::EnumFontFamiliesExW(screen.Get(), &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

IconHandle LoadProgramIcon(int width, int height) {
  return IconHandle(static_cast<HICON>(
      ::LoadImageW(::GetModuleHandleW(nullptr), kIconName, IMAGE_ICON, width, height, 0)));
}

void RegisterFormClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  // The system's shared copy: it outlives every form, as the class does.
  windowClass.hIcon = ::LoadIconW(windowClass.hInstance, kIconName);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  // A second form finds the class already there.
  ::RegisterClassExW(&windowClass);
}

}  // namespace

FormPeer::FormPeer(TForm& form) : WindowPeer(form), dpi_(DpiOf(nullptr)) {
  RegisterFormClass(Procedure);
  const SIZE size = OuterSize(dpi_);
  HWND window =
      ::CreateWindowExW(kExtendedStyle, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        size.cx, size.cy, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (window == nullptr) throw std::runtime_error("The system could not create the window");
  Adopt(window);
  dpi_ = DpiOf(window);
  MakeFont();
  ShowIcons();
  ShowText(window, form.Caption());
}

void FormPeer::MakeFont() {
  const std::wstring fontName = windows::Widen(Form().FontName());
  // At the layout's scale a missing face leaves the system's dialog font; at any other the font
  // mapper's nearest outline font is scaled like everything else.
  if (dpi_ != kLayoutDpi || FontExists(fontName)) {
    ownedFont_ = CreateScaledFont(fontName, Form().FontHeight(), dpi_);
  }
  font_ = ownedFont_ ? ownedFont_.Get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void FormPeer::ShowIcons() {
  HWND window = WindowPeer::Handle();
  IconHandle bigIcon = LoadProgramIcon(MetricAt(SM_CXICON, dpi_), MetricAt(SM_CYICON, dpi_));
  IconHandle smallIcon = LoadProgramIcon(MetricAt(SM_CXSMICON, dpi_), MetricAt(SM_CYSMICON, dpi_));
  if (bigIcon) ::SendMessageW(window, WM_SETICON, ICON_BIG, LPARAM(bigIcon.Get()));
  if (smallIcon) ::SendMessageW(window, WM_SETICON, ICON_SMALL, LPARAM(smallIcon.Get()));
  // The window no longer shows the icons these replace.
  bigIcon_ = std::move(bigIcon);
  smallIcon_ = std::move(smallIcon);
}

FormPeer::~FormPeer() {
  ::SetWindowLongPtrW(WindowPeer::Handle(), GWLP_USERDATA, 0);
  DestroyWindowNow();
}

FormPeer* FormPeer::FromWindow(HWND window) {
  wchar_t className[64] = {};
  if (window == nullptr || !::GetClassNameW(window, className, 64)) return nullptr;
  if (std::wstring_view(className) != kClassName) return nullptr;
  return reinterpret_cast<FormPeer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

SIZE FormPeer::OuterSize(int dpi) const {
  const SIZE client{Scaled(Form().ClientWidth(), dpi), Scaled(Form().ClientHeight(), dpi)};
  return win32::OuterSize(client, kStyle, kExtendedStyle, dpi);
}

void FormPeer::DpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The controls keep using the old font until each has the new one.
  const FontHandle previousFont = std::move(ownedFont_);
  MakeFont();
  ShowIcons();
  ::SetWindowPos(WindowPeer::Handle(), nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  RescaleControls(Form());
}

void FormPeer::RescaleControls(const TControl& parent) {
  for (TControl* child : parent.Controls()) {
    if (WindowPeer* peer = Of(*child)) peer->Rescale();
    RescaleControls(*child);
  }
}

void FormPeer::Changed(Aspect aspect) {
  switch (aspect) {
    case Aspect::Bounds: {
      // The form's height is the outer height of a classic frame; the client area it leaves is
      // kept whatever frame this system draws, so nothing at the bottom is cut off.
      const SIZE size = OuterSize(dpi_);
      ::SetWindowPos(WindowPeer::Handle(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Aspect::Visible:
      if (Form().Visible()) Show();
      break;
    case Aspect::Focus:
      ShowFocus();
      break;
    default:
      WindowPeer::Changed(aspect);
      break;
  }
}

void FormPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Caption) ShowText(WindowPeer::Handle(), Form().Caption());
}

void FormPeer::Show() {
  HWND window = WindowPeer::Handle();
  if (!shown_) {
    shown_ = true;
    const SIZE size = OuterSize(dpi_);
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    ::SetWindowPos(window, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    OrderTabStops();
  }
  ::ShowWindow(window, SW_SHOW);
  ::UpdateWindow(window);
  FocusOnArrival();
}

// Screen readers list a window's children in the order of their windows: that order follows the
// tab order of the controls. (Tab itself asks the form.)
void FormPeer::OrderTabStops() {
  for (const TControl* control : Form().ControlsInTabOrder()) {
    if (WindowPeer* peer = Of(*control)) {
      ::SetWindowPos(peer->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

void FormPeer::FocusOnArrival() {
  const TControl* focused = Form().Focused();
  if (focused == nullptr || !focused->AcceptsInput()) focused = Form().FirstFocusable();
  if (WindowPeer* peer = focused != nullptr ? Of(*focused) : nullptr) ::SetFocus(peer->Handle());
}

// Only while the window has the focus: given to a window in the background, the focus would bring
// it to the front. A window in the background takes the form's focus when it is activated.
void FormPeer::ShowFocus() {
  HWND window = WindowPeer::Handle();
  HWND focus = ::GetFocus();
  if (focus == nullptr || (focus != window && !::IsChild(window, focus))) return;
  const TControl* focused = Form().Focused();
  WindowPeer* peer = focused != nullptr ? Of(*focused) : nullptr;
  ::SetFocus(peer != nullptr ? peer->Handle() : window);
}

void FormPeer::MoveFocusByTab(bool backwards) {
  const TControl* focused = Form().Focused();
  const TControl* next =
      backwards ? Form().PreviousFocusable(focused) : Form().NextFocusable(focused);
  WindowPeer* peer = next != nullptr ? Of(*next) : nullptr;
  if (peer == nullptr) return;
  // As the dialog manager does it: an edit reached by Tab has its whole text selected.
  if (::SendMessageW(peer->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    ::SendMessageW(peer->Handle(), EM_SETSEL, 0, -1);
  }
  ::SetFocus(peer->Handle());
}

// The form keeps which control has the focus while the window is in the background.
void FormPeer::Activated(WPARAM state) {
  if (LOWORD(state) != WA_INACTIVE) FocusOnArrival();
}

LRESULT FormPeer::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = WindowPeer::Handle();
  LRESULT result = 0;
  if (ReflectToChild(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      // The form decides whether and when to end; the window stays until then.
      Form().UserClose();
      return 0;
    case WM_ACTIVATE:
      Activated(wParam);
      return 0;
    case WM_SETFOCUS:
      Form().FocusEntered(nullptr);
      return 0;
    case WM_COMMAND:
      return 0;  // Enter and Esc as a dialog sends them: handled as keys, before this
    case kGetDpiScaledSize:
      // So that the rectangle the system then suggests has exactly the client area wanted.
      *reinterpret_cast<SIZE*>(lParam) = OuterSize(LOWORD(wParam));
      return TRUE;
    case kDpiChanged:
      DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK FormPeer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* peer = reinterpret_cast<FormPeer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until the peer has its window, and after, the system's defaults do.
  if (peer == nullptr || peer->WindowPeer::Handle() != window) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return peer->Respond(message, wParam, lParam);
}

}  // namespace kit::win32
