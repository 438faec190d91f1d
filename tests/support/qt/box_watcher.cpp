/*
 * Looks every 10 ms for an active modal message box, records it and clicks its first button. The
 * timer also fires inside the box's own event loop, which is how a handler waiting there gets
 * released.
 */
#include "box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace test {

BoxWatcher::BoxWatcher() {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  timer_.start(10);
}

void BoxWatcher::Look() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible() || box->buttons().isEmpty()) return;
  // Recorded before the click, since the box may be gone after it.
  boxes_.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                    box->parentWidget(), box->standardButtons(), box->isModal()});
  QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
}

}  // namespace test
