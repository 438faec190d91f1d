/*
 * Sends mouse and key events to the Qt lists and checks both the widgets and the form behind them.
 * A file is selected first, so that a move can be told from a mere highlight: a single click must
 * leave the file list alone, while a double click or Enter refills it and clears the total.
 */
#include <filesystem>

#include "support/file_bytes.h"
#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

std::vector<std::string> Rows(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.count(); ++row) rows.push_back(list.item(row)->text().toStdString());
  return rows;
}

TEST_F(QtWindowTest, DoubleClickOrEnterOpensADirectoryAndASingleClickOnlyHighlights) {
  MakeFile("top.bin", 10);
  std::filesystem::create_directory(Directory() / "sub");
  test::WriteBytes(Directory() / "sub" / "inner.bin", "1234");
  TFormMain& form = StartWindow();
  auto& files = WidgetOf<QListWidget>(*form.FileListBox);
  auto& directories = WidgetOf<QListWidget>(*form.DirectoryListBox);
  ClickRow(files, 0);
  ASSERT_EQ(form.LabelSelAmount->Caption(), "Seleted 10 bytes");
  // With one subdirectory, sub is the last row before it is opened and, having none of its own,
  // also afterwards.
  const int sub = directories.count() - 1;

  ClickRow(directories, sub);
  EXPECT_EQ(directories.currentRow(), sub);
  EXPECT_EQ(Rows(files), std::vector<std::string>{"top.bin"});

  DoubleClickRow(directories, sub);
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory() / "sub"));
  EXPECT_EQ(std::filesystem::current_path(), Directory() / "sub");
  EXPECT_EQ(Rows(files), std::vector<std::string>{"inner.bin"});
  EXPECT_TRUE(files.selectedItems().isEmpty());
  EXPECT_EQ(form.LabelSelAmount->Caption(), "Seleted 0 bytes");
  EXPECT_EQ(directories.item(directories.currentRow())->text(), "sub");

  // Up to the parent's row, then Enter.
  directories.setFocus(Qt::TabFocusReason);
  // The press reaches the directory list through the focus set above.
  Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  EXPECT_EQ(form.DirectoryListBox->Directory(), test::TextOf(Directory()));
  EXPECT_EQ(Rows(files), std::vector<std::string>{"top.bin"});
}

}  // namespace
