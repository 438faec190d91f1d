/*
 * Works the program's window from another process: it waits for the window, looks up its controls
 * once by class and position, and keeps their handles for later use. Clicks and keys are posted
 * and return at once, while questions to lists and edits are sent and wait for an answer, so a
 * step that depends on earlier input first waits for its effect. Message boxes are looked up
 * afresh each time, and a box is read before its OK button is pressed.
 */
#include "plyweld_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "remote_window.h"

namespace driver {

PlyweldWindow PlyweldWindow::WaitFor(DWORD process) {
  HWND found = nullptr;
  const bool appeared = WaitUntil([&] {
    const auto windows = TopLevelWindows(process, L"PlyweldForm");
    found = windows.empty() ? nullptr : windows.front();
    return found != nullptr;
  });
  if (!appeared) throw std::runtime_error("the program's window did not appear");
  return PlyweldWindow(found, process);
}

// The numbers are left and top in client pixels, matched exactly: the two list boxes differ only
// by left 8 or 160, and a control that has moved leaves its handle null.
PlyweldWindow::PlyweldWindow(HWND window, DWORD process) : window_(window), process_(process) {
  fileList_ = ControlAt(L"ListBox", 8, 24);
  directoryList_ = ControlAt(L"ListBox", 160, 24);
  driveList_ = ControlAt(L"ComboBox", 160, 128);
  nameEdit_ = ControlAt(L"Edit", 8, 168);
  joinButton_ = ControlAt(L"Button", 160, 168);
  cancelButton_ = ControlAt(L"Button", 8, 296);
  fileBar_ = ControlAt(PROGRESS_CLASSW, 8, 232);
  joinedBar_ = ControlAt(PROGRESS_CLASSW, 8, 272);
  joiningLabel_ = ControlAt(L"Static", 8, 216);
  selectedLabel_ = ControlAt(L"Static", 160, 8);
}

HWND PlyweldWindow::ControlAt(const wchar_t* className, int left, int top) const {
  for (HWND control : Descendants(window_)) {
    const RECT place = PlaceIn(control, window_);
    // Class names are compared without regard to case, as Windows itself treats them.
    if (place.left == left && place.top == top &&
        ::lstrcmpiW(ClassOf(control).c_str(), className) == 0) {
      return control;
    }
  }
  return nullptr;
}

std::vector<std::wstring> PlyweldWindow::Items(HWND list) {
  std::vector<std::wstring> texts;
  const auto count = static_cast<int>(Ask(list, LB_GETCOUNT));
  for (int index = 0; index < count; ++index) {
    // The extra character is for the terminating null that LB_GETTEXT writes. The system carries
    // this message's text between processes, so a local buffer will do.
    std::wstring text(static_cast<std::size_t>(Ask(list, LB_GETTEXTLEN, index)) + 1, L'\0');
    const auto length = Ask(list, LB_GETTEXT, index, LPARAM(text.data()));
    // LB_GETTEXT answers -1 on an error, which becomes an empty text here.
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    texts.push_back(text);
  }
  return texts;
}

POINT PlyweldWindow::ItemPoint(HWND list, const std::wstring& text) {
  const auto texts = Items(list);
  const auto found = std::find(texts.begin(), texts.end(), text);
  if (found == texts.end()) throw std::runtime_error("no such item in the list");
  const auto index = static_cast<int>(found - texts.begin());
  const auto height = static_cast<int>(Ask(list, LB_GETITEMHEIGHT));
  const auto top = static_cast<int>(Ask(list, LB_GETTOPINDEX));
  // Counted from the first item in view: index 5 with top index 2 and height 16 gives 3 * 16 + 8 =
  // 56. The list is not scrolled, so the item has to be in view.
  return {10, (index - top) * height + height / 2};
}

void PlyweldWindow::ClickFile(const std::wstring& name, bool control) {
  ClickAt(fileList_, ItemPoint(fileList_, name), control ? MK_CONTROL : 0);
}

void PlyweldWindow::OpenDirectory(const std::wstring& text) {
  // Found once, so that both clicks land on the same spot.
  const POINT point = ItemPoint(directoryList_, text);
  ClickAt(directoryList_, point);
  DoubleClickAt(directoryList_, point);
}

void PlyweldWindow::SelectFiles(const std::vector<std::wstring>& names) {
  // The first click is plain and starts a new selection; the others hold Ctrl to add to it. With
  // no names the selection stays as it was.
  bool first = true;
  for (const std::wstring& name : names) {
    ClickFile(name, !first);
    first = false;
  }
}

void PlyweldWindow::TypeName(const std::wstring& name) {
  Click(nameEdit_);
  // The click is posted and the selection sent: the click has to land first.
  WaitUntil([&] { return FocusOf(window_) == nameEdit_; });
  // From 0 to -1 selects the whole text. Delete and the characters are posted in order, so the old
  // name is gone before the first new character arrives.
  Ask(nameEdit_, EM_SETSEL, 0, -1);
  PressKey(nameEdit_, VK_DELETE);
  for (wchar_t character : name) TypeCharacter(nameEdit_, character);
}

void PlyweldWindow::Click(HWND button) const {
  ClickCentre(button);
}

void PlyweldWindow::Press(UINT virtualKey) const {
  // With no focused control the key goes to the window itself.
  HWND focus = FocusOf(window_);
  PressKey(focus != nullptr ? focus : window_, virtualKey);
}

void PlyweldWindow::FocusDriveList() const {
  for (int press = 0; press < 2; ++press) {
    HWND before = FocusOf(window_);
    Press(VK_TAB);
    // The next Tab is posted to whichever control has the focus, so the move has to be seen first.
    // Two presses reach the drive list only when the file list has the focus at the start.
    WaitUntil([&] { return FocusOf(window_) != before; });
  }
}

int PlyweldWindow::Position(HWND bar) const {
  return static_cast<int>(Ask(bar, PBM_GETPOS));
}

std::vector<HWND> PlyweldWindow::OpenBoxes() const {
  return TopLevelWindows(process_, L"#32770");
}

Box PlyweldWindow::Answer(HWND box) const {
  Box shown{TextOf(box), L"", ::GetWindow(box, GW_OWNER)};
  HWND okButton = nullptr;
  for (HWND control : Descendants(box)) {
    const std::wstring className = ClassOf(control);
    const std::wstring text = TextOf(control);
    // A box's icon is a Static too, but without text; skipping empty ones keeps the message.
    if (::lstrcmpiW(className.c_str(), L"Static") == 0 && !text.empty()) shown.text = text;
    if (::lstrcmpiW(className.c_str(), L"Button") == 0 && text == L"OK") okButton = control;
  }
  if (okButton == nullptr) throw std::runtime_error("the box has no OK button");
  ::PostMessageW(okButton, BM_CLICK, 0, 0);
  // A box still up would be found by the next look and answered a second time.
  WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); });
  return shown;
}

std::vector<Box> PlyweldWindow::AnswerBoxesUntil(const std::function<bool()>& condition,
                                                 bool& held) const {
  std::vector<Box> boxes;
  held = WaitUntil([&] {
    for (HWND box : OpenBoxes()) boxes.push_back(Answer(box));
    // Looks again after answering: a box that came up meanwhile is left for the next round, and
    // the condition counts only with none open.
    return OpenBoxes().empty() && condition();
  });
  return boxes;
}

std::vector<Box> PlyweldWindow::AnswerBoxesUntilComplete(bool& completed) const {
  return AnswerBoxesUntil([&] { return TextOf(CancelButton()) == kComplete; }, completed);
}

std::vector<Box> PlyweldWindow::AnswerBoxes(std::size_t count) const {
  std::vector<Box> boxes;
  WaitUntil([&] {
    for (HWND box : OpenBoxes()) boxes.push_back(Answer(box));
    // Boxes open at the same time are all answered in one round, so more than count may be
    // returned.
    return boxes.size() >= count;
  });
  return boxes;
}

}  // namespace driver
