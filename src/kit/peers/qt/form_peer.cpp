#include "form_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace kit::qt {

namespace {

// The form's font where it exists, else the nearest sans serif at the same pixel height, so that
// the fixed layout still holds its text.
QFont FormFont(const TForm& form) {
  QFont font;
  font.setFamilies({QString::fromStdString(form.FontName()), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(form.FontHeight());
  return font;
}

}  // namespace

FormWindow::FormWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (OnCloseRequest) OnCloseRequest();
}

// Qt asks the widget with the focus, which asks its parents up to this window; Qt also asks here
// when the focused widget is hidden or disabled.
bool FormWindow::focusNextPrevChild(bool next) {
  if (!OnTab) return QWidget::focusNextPrevChild(next);
  OnTab(!next);
  return true;
}

void FormWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (OnFocusIn) OnFocusIn();
}

FormPeer::FormPeer(TForm& form) : form_(form), window_(std::make_unique<FormWindow>()) {
  window_->setObjectName(QString::fromStdString(form.Name()));
  window_->setFont(FormFont(form));
  window_->setWindowTitle(DisplayText(form.Caption()));
  window_->setWindowIcon(QApplication::windowIcon());
  window_->OnCloseRequest = [this] { form_.UserClose(); };
  window_->OnTab = [this](bool backwards) { MoveFocusByTab(backwards); };
  window_->OnFocusIn = [this] { form_.FocusEntered(nullptr); };
  // A plain widget is a filler to screen readers, even as a top-level window.
  ShowInRole(*window_, QAccessible::Window);
  BindEscape();
  ShowSize();
}

void FormPeer::BindEscape() {
  // Esc from any control of the window, held with whatever the dialog-key rule lets through; an
  // open drop-down list is a window of its own and keeps its Esc (see DropDownWatcher).
  for (const HeldModifiers held : EveryHeldModifiers()) {
    if (!ActsAsDialogKey(held)) continue;
    new QShortcut(QKeySequence(ModifiersOf(held) | Qt::Key_Escape), window_.get(),
                  [this] { form_.UserEscape(); });
  }
}

void FormPeer::Changed(Aspect aspect) {
  switch (aspect) {
    case Aspect::Bounds:
      ShowSize();
      break;
    case Aspect::Visible:
      ShowVisible();
      break;
    case Aspect::Enabled:
      window_->setEnabled(form_.Enabled());
      break;
    case Aspect::Caption:
      window_->setWindowTitle(DisplayText(form_.Caption()));
      break;
    case Aspect::Focus:
      ShowFocus(Qt::TabFocusReason);
      break;
    default:
      break;
  }
}

void FormPeer::ShowSize() {
  // Growing keeps the window's top left corner where it is.
  window_->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
}

void FormPeer::ShowVisible() {
  if (!form_.Visible()) {
    window_->hide();
  } else if (!shownBefore_) {
    ShowFirstTime();
  } else {
    window_->show();
  }
}

void FormPeer::ShowFirstTime() {
  shownBefore_ = true;
  ShowFocus(Qt::OtherFocusReason);
  CentreOnScreen();
  window_->show();
  window_->activateWindow();
}

void FormPeer::MoveFocusByTab(bool backwards) {
  const TControl* focused = form_.Focused();
  const TControl* next =
      backwards ? form_.PreviousFocusable(focused) : form_.NextFocusable(focused);
  if (QWidget* widget = next != nullptr ? WidgetOf(*next) : nullptr) {
    widget->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  }
}

void FormPeer::ShowFocus(Qt::FocusReason reason) {
  const TControl* focused = form_.Focused();
  QWidget* widget = focused != nullptr ? WidgetOf(*focused) : nullptr;
  (widget != nullptr ? widget : window_.get())->setFocus(reason);
}

void FormPeer::CentreOnScreen() {
  const QScreen* screen = window_->screen();
  if (screen == nullptr) return;
  // The frame is known once the native window exists, on some systems only once it is shown;
  // until then the classic dialog frame stands in for it.
  window_->winId();
  QSize outer = window_->frameGeometry().size();
  if (outer == window_->size()) outer += QSize(0, kDialogFrameHeight);
  window_->move(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, screen->availableGeometry())
          .topLeft());
}

}  // namespace kit::qt
