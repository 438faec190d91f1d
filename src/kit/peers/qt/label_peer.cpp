#include "label_peer.h"

#include <QCoreApplication>
#include <algorithm>

#include "property_events.h"

namespace kit::qt {

namespace {

// The type of the request to show what changed, registered with Qt the first time it is asked
// for.
QEvent::Type ShowEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// The caption with its accelerator underlined: "&x" underlines x, "&&" stands for one "&".
QString AcceleratorMarkup(const QString& caption) {
  QString markup;
  for (qsizetype index = 0; index < caption.size(); ++index) {
    if (caption[index] != u'&' || index + 1 == caption.size()) {
      markup += QString(caption[index]).toHtmlEscaped();
    } else if (caption[++index] == u'&') {
      markup += QStringLiteral("&amp;");
    } else {
      markup +=
          QStringLiteral("<u>") + QString(caption[index]).toHtmlEscaped() + QStringLiteral("</u>");
    }
  }
  // Rich text would fold runs of spaces into one.
  return QStringLiteral("<span style=\"white-space:pre\">") + markup + QStringLiteral("</span>");
}

}  // namespace

// Posted with a high priority, the request is taken before the paint that the change asked for.
void PacedLabel::ShowBeforePainting() {
  if (showPosted_) return;
  showPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(ShowEvent()), Qt::HighEventPriority);
}

bool PacedLabel::event(QEvent* event) {
  if (event->type() != ShowEvent()) return QLabel::event(event);
  showPosted_ = false;
  if (OnShow) OnShow();
  return true;
}

LabelPeer::LabelPeer(TLabel& label) : WidgetPeer(label), label_(label) {
  Widget().setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (label.Announced()) ShowInRole(Widget(), QAccessible::StatusBar);
  Widget().OnShow = [this] {
    ShowPendingText();
    ShowBounds();
  };
  ShowText();
  ShowBounds();
}

// Setting, measuring and laying out a text costs more than the rest of a change together, and a
// run names every file it copies here: the newest text is shown once, when events are next
// looked at, however often it changed in between.
void LabelPeer::Changed(Aspect aspect) {
  if (aspect != Aspect::Caption) return WidgetPeer::Changed(aspect);
  textPending_ = true;
  Widget().ShowBeforePainting();
}

void LabelPeer::ShowPendingText() {
  if (!textPending_) return;
  textPending_ = false;
  ChangeSilently([this] {
    ShowAccessibleName(Widget(), label_);
    ShowText();
  });
}

// Plain text is measured by its advance alone: a label's full size hint lays the text out in
// lines, several times the cost.
void LabelPeer::ShowBounds() {
  QLabel& label = Widget();
  if (label_.WordWrap()) {
    const int width = label_.Width();
    label.setGeometry(label_.Left(), label_.Top(), width,
                      std::max(label_.Height(), label.heightForWidth(width)));
    return;
  }
  const int width = label.textFormat() == Qt::PlainText
                        ? label.fontMetrics().horizontalAdvance(label.text())
                        : label.sizeHint().width();
  label.setGeometry(label_.Left(), label_.Top(), width, label_.Height());
}

void LabelPeer::ShowName(const std::function<void()>& change) {
  ChangeSilently(change);
}

// Screen readers hear the text that the label shows.
void LabelPeer::ShowOwn(Aspect aspect) {
  if (aspect != Aspect::Told) return;
  ShowPendingText();
  TellName(Widget());
}

void LabelPeer::ShowText() {
  Widget().setWordWrap(label_.WordWrap());
  const QString caption = DisplayText(label_.Caption());
  if (label_.ShowAccelChar() && caption.contains(u'&')) {
    Widget().setTextFormat(Qt::RichText);
    Widget().setText(AcceleratorMarkup(caption));
  } else {
    Widget().setTextFormat(Qt::PlainText);
    Widget().setText(caption);
  }
}

}  // namespace kit::qt
