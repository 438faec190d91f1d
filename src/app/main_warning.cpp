// The window's warning box: a failure the user must hear of, which marks the run as troubled.
#include "kit/widgets/application.h"
#include "main.h"

using namespace kit;

void TFormMain::Warn(const std::string& text) {
  MessageText = text;
  Application->Desktop().RunTroubled();
  Application->ShowMessageBox(
      {.owner = this, .text = MessageText, .caption = "Warning", .icon = MessageIcon::Exclamation});
}
