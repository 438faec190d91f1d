#include "label_peer.h"

#include <QCoreApplication>
#include <algorithm>

#include "property_events.h"

namespace kit::qt {

namespace {

// The type of the request to measure, registered with Qt the first time it is asked for.
QEvent::Type FitEvent() {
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

// Posted with a high priority, the request is taken before the paint that the new text asked for.
void FittingLabel::FitBeforePainting() {
  if (fitPosted_) return;
  fitPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(FitEvent()), Qt::HighEventPriority);
}

bool FittingLabel::event(QEvent* event) {
  if (event->type() != FitEvent()) return QLabel::event(event);
  fitPosted_ = false;
  if (OnFit) OnFit();
  return true;
}

LabelPeer::LabelPeer(TLabel& label) : WidgetPeer(label), label_(label) {
  Widget().setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (label.Announced()) ShowInRole(Widget(), QAccessible::StatusBar);
  Widget().OnFit = [this] { ShowBounds(); };
  ShowText();
  ShowBounds();
}

// Plain text is measured by its advance alone: a label's full size hint lays the text out in
// lines, several times the cost, and a run names every file it copies here.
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

// Measuring a text costs more than the rest of a change together, and a run names every file it
// copies here: a new text is measured once, when events are next looked at, however often it
// changed in between.
void LabelPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Told) TellName(Widget());
  if (aspect != Aspect::Caption) return;
  ShowText();
  Widget().FitBeforePainting();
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
