#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace driver {

// The texts a test compares with what the program shows.
inline constexpr wchar_t kComplete[] = L"Joining complete - close this window";
inline constexpr wchar_t kCancelled[] = L"Joining cancel - close this window";

// A message box as the user sees it.
struct Box {
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
  bool operator==(const Box&) const = default;
};

// The program's window and its controls, found by class and place as a person finds them by
// sight, and used through the system's messages.
class PlyweldWindow {
 public:
  // Waits for the window of a process to appear with every control in it.
  static PlyweldWindow WaitFor(DWORD process);

  HWND Handle() const { return window_; }
  HWND FileList() const { return fileList_; }
  HWND DirectoryList() const { return directoryList_; }
  HWND DriveList() const { return driveList_; }
  HWND JoinButton() const { return joinButton_; }
  HWND CancelButton() const { return cancelButton_; }
  HWND NameEdit() const { return nameEdit_; }
  HWND FileBar() const { return fileBar_; }
  HWND JoinedBar() const { return joinedBar_; }
  HWND JoiningLabel() const { return joiningLabel_; }
  HWND SelectedLabel() const { return selectedLabel_; }

  // The texts of a list box's items.
  static std::vector<std::wstring> Items(HWND list);
  std::vector<std::wstring> Files() const { return Items(fileList_); }
  // A click on a listed file, with Ctrl held when adding to the selection.
  void ClickFile(const std::wstring& name, bool control);
  void SelectFiles(const std::vector<std::wstring>& names);
  // A double click on the directory list's entry with this text.
  void OpenDirectory(const std::wstring& text);
  // Replaces the output name as typed by the user.
  void TypeName(const std::wstring& name);
  void Click(HWND button) const;
  void Press(UINT virtualKey) const;
  // Tabs to the drive list, the third control in tab order, after the file and directory lists.
  void FocusDriveList() const;
  int Position(HWND bar) const;

  // The message boxes of the program that are up now.
  std::vector<HWND> OpenBoxes() const;
  // Reads a box and presses its OK button.
  Box Answer(HWND box) const;
  // Answers every box that comes up until a condition holds; the boxes, in order, or what had
  // come when the wait ran out.
  std::vector<Box> AnswerBoxesUntil(const std::function<bool()>& condition, bool& held) const;
  // Answers every box that comes up until the Cancel button says the run is complete.
  std::vector<Box> AnswerBoxesUntilComplete(bool& completed) const;
  // Answers boxes as they come until there have been so many, or the wait ran out.
  std::vector<Box> AnswerBoxes(std::size_t count) const;

 private:
  explicit PlyweldWindow(HWND window, DWORD process);
  HWND ControlAt(const wchar_t* className, int left, int top) const;
  // The middle of a list box's item, in the list's client coordinates.
  static POINT ItemPoint(HWND list, const std::wstring& text);

  HWND window_;
  DWORD process_;
  HWND fileList_ = nullptr;
  HWND directoryList_ = nullptr;
  HWND driveList_ = nullptr;
  HWND joinButton_ = nullptr;
  HWND cancelButton_ = nullptr;
  HWND nameEdit_ = nullptr;
  HWND fileBar_ = nullptr;
  HWND joinedBar_ = nullptr;
  HWND joiningLabel_ = nullptr;
  HWND selectedLabel_ = nullptr;
};

}  // namespace driver
