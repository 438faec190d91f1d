// Input that arrives during a long run, queued by the window system as a person's input is: the
// run handles it at its next look at events, and a Cancel stops the run right there.
#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/faulty_file_system.h"
#include "support/file_bytes.h"
#include "support/qt/qt_window_test.h"

namespace {

using Async = QWindowSystemInterface::AsynchronousDelivery;

// Calls back when the application is about to deliver an event of a type, before any handler.
class DeliveryWatch : public QObject {
 public:
  DeliveryWatch(QEvent::Type type, std::function<void()> seen)
      : type_(type), seen_(std::move(seen)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~DeliveryWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) seen_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> seen_;
};

// A medium as slow as a cheap stick. Its writes take at least their time at this rate however
// loaded the machine, so the large source is still being copied at the looks after the input is
// queued, where on a fast disk the whole copy may fall between two looks.
constexpr double kMediumBytesPerSecond = 8 << 20;

class QueuedInputTest : public test::QtWindowTest {
 protected:
  // Joins a large source and a small one and, once the copy is under way, queues input that
  // the program sees as an event of the given type; then checks that the run stopped at the
  // look that delivered it.
  void CancelDuringTheCopy(QEvent::Type delivered, const std::function<void()>& queueInput) {
    const std::string big = MakeFile("1-big.bin", 32 << 20, 5);
    MakeFile("2-small.txt", 100, 6);
    TFormMain& form = StartWindow(
        [](test::FaultyFileSystem& system) { system.WriteBytesPerSecond = kMediumBytesPerSecond; });
    auto& list = WidgetOf<QListWidget>(*form.FileListBox);
    ClickRow(list, 0);
    ClickRow(list, 1, Qt::ShiftModifier);
    const std::filesystem::path output = Directory() / "joinedfiles.txt";

    bool queued = false;
    std::optional<std::uintmax_t> sizeWhenDelivered;
    DeliveryWatch watch(delivered, [&] {
      if (queued && !sizeWhenDelivered) sizeWhenDelivered = std::filesystem::file_size(output);
    });
    QTimer underWay;
    QObject::connect(&underWay, &QTimer::timeout, [&] {
      if (form.ProgressBarFile->Position() == 0) return;
      underWay.stop();
      queueInput();
      queued = true;
      // Queued, not handled yet: it waits for the run to look.
      EXPECT_EQ(form.BitBtnCancel->Caption(), "Cancel");
    });
    underWay.start(0);
    Click(WidgetOf<QPushButton>(*form.BitBtnJoin));

    ASSERT_TRUE(queued) << "the copy was never seen under way";
    ASSERT_TRUE(sizeWhenDelivered) << "the input was never delivered during the run";
    const std::string written = test::ReadBytes(output);
    EXPECT_EQ(written.size(), *sizeWhenDelivered) << "blocks moved after Cancel was seen";
    EXPECT_GT(written.size(), 0u);
    EXPECT_LT(written.size(), big.size());
    EXPECT_EQ(written.size() % 1024, 0u);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), big.begin()));
    EXPECT_EQ(WidgetOf<QPushButton>(*form.BitBtnCancel).text(),
              "Joining cancel - close this window");
    EXPECT_FALSE(kit::Application->Terminated());
    EXPECT_TRUE(Window().isVisible());
  }
};

TEST_F(QueuedInputTest, EscDuringALongCopyStopsItAtTheNextLook) {
  // The window takes Esc as a shortcut.
  CancelDuringTheCopy(QEvent::Shortcut, [&] {
    QWindow* window = Window().windowHandle();
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyPress, Qt::Key_Escape,
                                                  Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyRelease, Qt::Key_Escape,
                                                  Qt::NoModifier);
  });
}

TEST_F(QueuedInputTest, AClickOnCancelDuringALongCopyStopsItAtTheNextLook) {
  CancelDuringTheCopy(QEvent::MouseButtonRelease, [&] {
    QWindow* window = Window().windowHandle();
    auto& cancel = WidgetOf<QPushButton>(*Form().BitBtnCancel);
    const QPointF local = cancel.mapTo(&Window(), cancel.rect().center());
    const QPointF global = Window().mapToGlobal(local);
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::LeftButton,
                                                    Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::NoButton,
                                                    Qt::LeftButton, QEvent::MouseButtonRelease);
  });
}

}  // namespace
