#pragma once

#include <string>
#include <vector>

#include "kit/widgets/dialog_key.h"

namespace kit {
class TBitBtn;
class TControl;
class TDirectoryListBox;
class TDriveComboBox;
class TEdit;
class TFileListBox;
class TForm;
}  // namespace kit

namespace kit::headless {

enum class Modifier { None, Ctrl, Shift };

// Input as a person gives it, delivered the way a toolkit delivers it: controls that are hidden
// or disabled get none of it.
void Click(TBitBtn& button);
void PressEscape(TForm& form);
// Enter, held with these modifiers, wherever the focus is. True when the window kept the key;
// otherwise a toolkit would go on to do with it what it does by itself.
bool PressEnter(TForm& form, HeldModifiers held = {});
// Puts the focus in a control, as a click on it would; one that Tab does not stop at, or that
// takes no input, gets none.
void Focus(TControl& control);
void CloseWindow(TForm& form);
void TypeText(TEdit& edit, const std::string& text);

// A click on a list item with extended selection: alone, Ctrl toggles, Shift extends.
void ClickItem(TFileListBox& list, int index, Modifier modifier = Modifier::None);
// A click on the first name, then Ctrl+click on each other name.
void SelectFiles(TFileListBox& list, const std::vector<std::string>& names);

// A double click on the directory entry with this text.
void OpenDirectory(TDirectoryListBox& list, const std::string& text);
// The highlight moved to that entry, as the arrow keys move it, opening nothing.
void HighlightDirectory(TDirectoryListBox& list, const std::string& text);
void ChooseDrive(TDriveComboBox& combo, const std::string& root);
void DropDown(TDriveComboBox& combo);

}  // namespace kit::headless
