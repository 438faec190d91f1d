#include "edit_peer.h"

namespace kit::qt {

EditPeer::EditPeer(TEdit& edit) : WidgetPeer(edit), edit_(edit) {
  ShowOwn(Aspect::Text);
  // Only the user's edits are reported: text set from code raises textEdited no more.
  QObject::connect(&Widget(), &QLineEdit::textEdited, &Widget(),
                   [this](const QString& text) { edit_.UserSetText(text.toStdString()); });
}

void EditPeer::ShowOwn(Aspect aspect) {
  if (aspect != Aspect::Text) return;
  const QString text = DisplayText(edit_.Text());
  if (Widget().text() != text) Widget().setText(text);
}

}  // namespace kit::qt
