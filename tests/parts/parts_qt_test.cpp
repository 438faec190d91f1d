/*
 * Drives the join window through its Qt widgets with key and mouse events, checking the question
 * asked before an incomplete set is joined and the name proposed for the output. A click on Join
 * does not return while the modal box waits, so the answer is arranged first: a timer, fired from
 * the box's own event loop, records what the box shows and then runs the case's answer. The test
 * reads that record once the click is back. The rows clicked rely on the list holding the files in
 * name order.
 */
#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/file_bytes.h"
#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

// A box that asks, as a person finds it when it comes up.
struct SeenQuestion {
  std::string caption;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool cancelIsDefault = false;
  bool cancelHasFocus = false;
  QWidget* owner = nullptr;
  bool modal = false;
};

// Once the next message box is up, notes what it shows and answers it.
class QuestionAnswerer {
 public:
  // Must be built before the click that opens the box, since that click returns only after an
  // answer. The timer's slot holds this, so the object has to stay in place; its QTimer member
  // already forbids copying.
  explicit QuestionAnswerer(std::function<void(QMessageBox&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(10);
  }
  const std::optional<SeenQuestion>& Seen() const { return seen_; }

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Being visible is not enough: until the box is the active window no button of it holds the
    // focus, and the record would be premature. A tick that comes too early leaves the timer
    // running, to look again 10 ms later.
    if (seen_ || box == nullptr || !box->isVisible() || !box->isActiveWindow()) return;
    QAbstractButton* cancel = box->button(QMessageBox::Cancel);
    seen_ = SeenQuestion{box->windowTitle().toStdString(),
                         box->text().toStdString(),
                         box->icon(),
                         box->standardButtons(),
                         cancel != nullptr && box->defaultButton() == cancel,
                         cancel != nullptr && QApplication::focusWidget() == cancel,
                         box->parentWidget(),
                         box->isModal()};
    // Stopped before the answer runs, since the answer handles events and another tick could come
    // in the middle of it. The record is made earlier still, because the box may be gone
    // afterwards.
    timer_.stop();
    answer_(*box);
  }

  QTimer timer_;
  std::function<void(QMessageBox&)> answer_;
  std::optional<SeenQuestion> seen_;
};

// Keys as the box's window gets them from the window system.
void PressIn(QMessageBox& box, Qt::Key key) {
  // windowHandle() is null until the box has a native window; the answers run only once the box is
  // visible, so it has one by then.
  QTest::keyClick(box.windowHandle(), key);
}

TEST_F(QtWindowTest, TheQuestionGoesBackOnEscEnterAndItsCloseButtonAndJoinsOnOk) {
  const struct {
    const char* what;
    std::function<void(QMessageBox&)> answer;
    bool joins;
  } cases[] = {
      {"Esc", [](QMessageBox& box) { PressIn(box, Qt::Key_Escape); }, false},
      {"Enter", [](QMessageBox& box) { PressIn(box, Qt::Key_Return); }, false},
      {"the title bar's close button",
       [](QMessageBox& box) {
         // Delivered synchronously, so the close is handled before the call returns instead of
         // waiting in a queue.
         QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
             box.windowHandle());
       },
       false},
      {"Tab to OK, then Enter",
       [](QMessageBox& box) {
         // The focus starts on Cancel, so one Tab brings it to OK, and Return then presses OK.
         PressIn(box, Qt::Key_Tab);
         PressIn(box, Qt::Key_Return);
       },
       true},
      {"a click on OK",
       [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); },
       true},
  };
  MakeFile("clip.part1", 3000, 1);
  MakeFile("clip.part2", 3000, 2);
  MakeFile("clip.part3", 1000, 3);
  const std::string joined =
      test::ReadBytes(Directory() / "clip.part1") + test::ReadBytes(Directory() / "clip.part3");
  for (const auto& example : cases) {
    SCOPED_TRACE(example.what);
    // A joining case leaves its output behind, and clip is not proposed as a name while a file of
    // that name exists. Removing a file that is not there is no error.
    std::filesystem::remove(Directory() / "clip");
    TFormMain& form = StartWindow();
    auto& list = WidgetOf<QListWidget>(*form.FileListBox);
    ClickRow(list, 0);
    // Control adds row 2 to row 0 and leaves clip.part2 out, so 3000 + 1000 bytes are to be
    // joined.
    ClickRow(list, 2, Qt::ControlModifier);
    ASSERT_EQ(WidgetOf<QLineEdit>(*form.EditNewFile).text(), "clip");
    const QSize size = Window().size();
    QuestionAnswerer answerer(example.answer);

    Click(WidgetOf<QPushButton>(*form.BitBtnJoin));

    ASSERT_TRUE(answerer.Seen().has_value());
    const SeenQuestion& seen = *answerer.Seen();
    EXPECT_EQ(seen.caption, "Warning");
    EXPECT_EQ(seen.text, "Missing part: clip.part2. Join anyway?");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(seen.cancelIsDefault);
    EXPECT_TRUE(seen.cancelHasFocus);
    EXPECT_EQ(seen.owner, &Window());
    EXPECT_TRUE(seen.modal);
    if (example.joins) {
      EXPECT_EQ(form.BitBtnCancel->Caption(), "Joining complete - close this window");
      EXPECT_TRUE(test::ReadBytes(Directory() / "clip") == joined);
      continue;
    }
    EXPECT_FALSE(std::filesystem::exists(Directory() / "clip"));
    EXPECT_EQ(Window().size(), size);
    EXPECT_TRUE(WidgetOf<QWidget>(*form.PanelStart).isEnabled());
    EXPECT_TRUE(WidgetOf<QPushButton>(*form.BitBtnJoin).isEnabled());
    EXPECT_EQ(WidgetOf<QPushButton>(*form.BitBtnCancel).text(), "Cancel");
  }
}

TEST_F(QtWindowTest, TheOutputsNameFollowsTheSelectionUntilTheUserTypesOne) {
  MakeFile("a.bin", 10);
  MakeFile("clip.part1", 10);
  MakeFile("clip.part2", 10);
  TFormMain& form = StartWindow();
  auto& list = WidgetOf<QListWidget>(*form.FileListBox);
  auto& name = WidgetOf<QLineEdit>(*form.EditNewFile);
  ClickRow(list, 1);
  ClickRow(list, 2, Qt::ControlModifier);
  EXPECT_EQ(name.text(), "clip");
  ClickRow(list, 0);
  EXPECT_EQ(name.text(), "joinedfiles.txt");
  ClickRow(list, 2);
  EXPECT_EQ(name.text(), "clip");

  name.setFocus();
  // With the old name selected, the typed keys replace clip instead of adding to it.
  name.selectAll();
  QTest::keyClicks(&name, "mine");
  ASSERT_EQ(form.EditNewFile->Text(), "mine");
  ClickRow(list, 1);
  ClickRow(list, 0);
  EXPECT_EQ(name.text(), "mine");
}

}  // namespace
