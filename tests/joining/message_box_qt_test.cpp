/*
 * Drives the real Qt widgets with clicks and keys and checks the message boxes that failures bring
 * up: caption, text, icon, owner, button and modality. Each test makes something fail by removing
 * or blocking a path, sets up a watcher, acts on a widget, and then compares what the watcher
 * recorded. Failures the window handles itself give boxes owned by it; one that no handler caught
 * gives a box without an owner.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "support/file_bytes.h"
#include "support/qt/box_watcher.h"
#include "support/qt/qt_window_test.h"

namespace {

using test::BoxWatcher;
using test::QtWindowTest;
using test::SeenBox;

void ExpectBox(const SeenBox& box, const std::string& caption, const std::string& text,
               QMessageBox::Icon icon, const QWidget* owner) {
  EXPECT_EQ(box.caption, caption);
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.icon, icon);
  EXPECT_EQ(box.owner, owner);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
  EXPECT_TRUE(box.modal);
}

TEST_F(QtWindowTest, AFileThatCannotBeOpenedIsReportedInAWarningOwnedByTheWindow) {
  MakeFile("gone.bin", 10);
  TFormMain& form = StartWindow();
  std::filesystem::remove(Directory() / "gone.bin");
  // The watcher has to exist before the click, since a modal box opens while the click is still
  // being handled.
  BoxWatcher watcher;

  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);

  ASSERT_FALSE(watcher.Boxes().empty());
  // The number of boxes is left open, but there must be at least one and all must be alike.
  for (const SeenBox& box : watcher.Boxes()) {
    ExpectBox(box, "Warning", "This file (" + FullPath("gone.bin") + ") can't open...",
              QMessageBox::Warning, &Window());
  }
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
}

TEST_F(QtWindowTest, AnOutputThatCannotBeCreatedEndsTheRunWithTheExitBox) {
  MakeFile("a.bin", 10);
  std::filesystem::create_directory(Directory() / "sub");
  TFormMain& form = StartWindow();
  ClickRow(WidgetOf<QListWidget>(*form.FileListBox), 0);
  auto& name = WidgetOf<QLineEdit>(*form.EditNewFile);
  // With the old name selected, the typed keys replace it. The result, "sub", is an existing
  // directory, so no file can be created under that name.
  name.selectAll();
  QTest::keyClicks(&name, "sub");
  ASSERT_EQ(form.EditNewFile->Text(), "sub");
  BoxWatcher watcher;

  Click(WidgetOf<QPushButton>(*form.BitBtnJoin));

  ASSERT_EQ(watcher.Boxes().size(), 2u);
  ExpectBox(watcher.Boxes()[0], "Warning", "This file (" + FullPath("sub") + ") can't create...",
            QMessageBox::Warning, &Window());
  ExpectBox(watcher.Boxes()[1], "Exit", "Joining failed!", QMessageBox::Critical, &Window());
}

TEST_F(QtWindowTest, AFailureNoHandlerCaughtIsShownByTheApplicationWithItsTitle) {
  std::filesystem::create_directory(Directory() / "gone");
  TFormMain& form = StartWindow();
  auto& directories = WidgetOf<QListWidget>(*form.DirectoryListBox);
  const int last = directories.count() - 1;
  ASSERT_EQ(directories.item(last)->text(), "gone");
  std::filesystem::remove(Directory() / "gone");
  BoxWatcher watcher;

  DoubleClickRow(directories, last);

  ASSERT_EQ(watcher.Boxes().size(), 1u);
  // The title stands in for "Warning" or "Exit", and the null owner tells this box from those the
  // window shows.
  ExpectBox(watcher.Boxes()[0], "Plyweld", "File not found.", QMessageBox::Critical, nullptr);
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
}

}  // namespace
