#include "bit_button_peer.h"

#include <QStyle>

#include "kit/widgets/form.h"
#include "property_events.h"

namespace kit::qt {

namespace {

QIcon KindGlyph(const QStyle& style, TBitBtnKind kind) {
  switch (kind) {
    case TBitBtnKind::bkAll:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
      return style.standardIcon(QStyle::SP_DialogYesToAllButton);
#else
      return style.standardIcon(QStyle::SP_DialogYesButton);
#endif
    case TBitBtnKind::bkCancel:
      return style.standardIcon(QStyle::SP_DialogCancelButton);
    case TBitBtnKind::bkCustom:
      break;
  }
  return {};
}

}  // namespace

BitButtonPeer::BitButtonPeer(TBitBtn& button) : WidgetPeer(button), button_(button) {
  // No default button: Enter with a modifier, which the form leaves to Qt, clicks nothing.
  Widget().setAutoDefault(false);
  Widget().setIcon(KindGlyph(*Widget().style(), button.Kind()));
  Widget().setIconSize({16, 16});
  ShowOwn(Aspect::Caption);
  QObject::connect(&Widget(), &QPushButton::clicked, &Widget(), [this] { button_.UserClick(); });
}

// What the window announces is heard where the focus is: on a button, as its description, which
// a screen reader reads out when it changes on the focused control.
void BitButtonPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Caption) Widget().setText(DisplayText(button_.Caption()));
  if (aspect == Aspect::Announcement && Widget().hasFocus()) {
    ChangeDescription(Widget(), DisplayText(button_.Form().Announcement()));
  }
}

}  // namespace kit::qt
