#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "kit/widgets/form.h"
#include "qt_peer.h"

namespace kit::qt {

// A top-level window whose close box only asks: whether it closes is up to the application. Tab
// and Shift+Tab in any of its widgets come here, and go where it is told, not along Qt's chain.
class FormWindow : public QWidget {
 public:
  FormWindow();

  std::function<void()> OnCloseRequest;
  std::function<void(bool backwards)> OnTab;
  // The window itself has taken the focus, with no control focused.
  std::function<void()> OnFocusIn;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
};

// The form as a fixed-size dialog-style window, centred when first shown. Its client area is the
// form's client area: where the window manager's frame differs from the classic dialog frame the
// outer size differs, never the room for the controls.
class FormPeer : public QtPeer {
 public:
  explicit FormPeer(TForm& form);

  QWidget& NativeWidget() const override { return *window_; }
  void Changed(Aspect aspect) override;

 private:
  void BindEscape();
  void ShowSize();
  void ShowVisible();
  void ShowFirstTime();
  void MoveFocusByTab(bool backwards);
  // Puts Qt's focus where the form says it is: in its focused control, or in the window itself.
  void ShowFocus(Qt::FocusReason reason);
  void CentreOnScreen();

  TForm& form_;
  std::unique_ptr<FormWindow> window_;
  bool shownBefore_ = false;
};

}  // namespace kit::qt
