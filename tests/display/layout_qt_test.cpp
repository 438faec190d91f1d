/*
 * Holds the window drawn with Qt to its layout: the place, size and caption of its controls, the
 * sharpness of its glyphs, its frame and focus, and the entries of its lists. Each test starts the
 * window through the fixture, then reads the Qt widget behind a control of the form and compares
 * it with written-out numbers or with the control's own items. The two parameterised tests run
 * once per display scale, which reaches Qt through an environment variable, so it has to be set
 * before the window starts. Files a test needs are likewise made before the start.
 */
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

// Labels are as wide as their text, so they have no width of their own here.
constexpr int kTextWidth = -1;

// Position and size are in device-independent pixels relative to the parent widget, so one table
// serves all three scales. The caption is empty for widgets that are neither labels nor buttons.
struct Placement {
  const kit::TControl* control;
  int left, top, width, height;
  const char* caption;
};

// Takes a const widget and asks Qt for its real class; a list, a combo box or an edit falls
// through to the empty string, which is what the table expects of them.
std::string ShownCaption(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    return button->text().toStdString();
  }
  return "";
}

// The window at display scales of 100, 150 and 200 %. Qt scales the layout itself: in its
// device-independent pixels every measure stays as laid out, and what is drawn has the pixels of
// the scale.
class ScaledWindowTest : public QtWindowTest, public ::testing::WithParamInterface<double> {
 protected:
  // Qt reads the variable when the application object is created, so a later change would not
  // scale the window. At 1.0 it stays unset and Qt runs unscaled.
  void SetUp() override {
    if (GetParam() != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(GetParam()));
  }
  // The window is torn down first, while its scale still holds; then the variable goes, so that
  // the next test in this process does not inherit it.
  void TearDown() override {
    QtWindowTest::TearDown();
    qunsetenv("QT_SCALE_FACTOR");
  }
};

INSTANTIATE_TEST_SUITE_P(DisplayScales, ScaledWindowTest, ::testing::Values(1.0, 1.5, 2.0));

TEST_P(ScaledWindowTest, DrawsTheWindowAndItsGlyphsWithThePixelsOfTheScale) {
  TFormMain& form = StartWindow();
  const double scale = GetParam();
  EXPECT_DOUBLE_EQ(Window().devicePixelRatio(), scale);
  const QPixmap window = Window().grab();
  // A grabbed pixmap counts device pixels. At 1.5 the width would be 469.5, which no pixmap can
  // have, hence the tolerance of one.
  EXPECT_NEAR(window.width(), 313 * scale, 1);
  EXPECT_NEAR(window.height(), 209 * scale, 1);
  EXPECT_EQ(Window().font().pixelSize(), 11);

  for (const kit::TBitBtn* button : {form.BitBtnJoin, form.BitBtnCancel}) {
    SCOPED_TRACE(button->Name());
    const QPushButton& widget = WidgetOf<QPushButton>(*button);
    ASSERT_EQ(widget.iconSize(), QSize(16, 16));
    const QPixmap glyph = widget.icon().pixmap(widget.iconSize(), scale);
    EXPECT_DOUBLE_EQ(glyph.devicePixelRatio(), scale);
    // Its longer side fills the glyph's box in the pixels of the scale.
    EXPECT_EQ(std::max(glyph.width(), glyph.height()), 16 * scale);
    // Drawn from an image at least that large, not a small one blown up and blurred.
    int largest = 0;
    for (const QSize& size : widget.icon().availableSizes())
      largest = std::max(largest, size.width());
    // At scale 2.0 the icon has to offer an image at least 32 pixels wide.
    EXPECT_GE(largest, 16 * scale);
  }
}

TEST_P(ScaledWindowTest, ShowsEveryControlInPlaceWithItsCaption) {
  MakeFile("a.txt", 10);
  TFormMain& form = StartWindow();

  const Placement placements[] = {
      {form.LabelJoining, 8, 216, kTextWidth, 13, "Joining file:"},
      {form.Label3, 8, 256, kTextWidth, 13, "Joined:"},
      {form.PanelStart, 0, 0, 313, 209, ""},
      {form.ProgressBarFile, 8, 232, 297, 16, ""},
      {form.ProgressBarJoined, 8, 272, 297, 16, ""},
      {form.BitBtnCancel, 8, 296, 297, 25, "Cancel"},
      {form.Label1, 8, 8, kTextWidth, 13, "Select files to join:"},
      {form.Label2, 8, 152, kTextWidth, 13, "Join files to:"},
      {form.LabelSelAmount, 160, 8, kTextWidth, 13, "Seleted 0 bytes"},
      {form.FileListBox, 8, 24, 145, 121, ""},
      {form.DirectoryListBox, 160, 24, 145, 97, ""},
      {form.DriveComboBox, 160, 128, 145, 19, ""},
      {form.EditNewFile, 8, 168, 145, 21, ""},
      {form.BitBtnJoin, 160, 168, 145, 25, "Join"},
  };
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.control->Name());
    const QWidget& widget = WidgetOf<QWidget>(*placement.control);
    // The geometry below is relative to the parent, so the numbers mean something only if the
    // parent is the right one.
    EXPECT_EQ(widget.parentWidget(), &WidgetOf<QWidget>(*placement.control->Parent()));
    const QRect shown = widget.geometry();
    EXPECT_EQ(shown.topLeft(), QPoint(placement.left, placement.top));
    EXPECT_EQ(shown.height(), placement.height);
    if (placement.width == kTextWidth) {
      const int textWidth =
          widget.fontMetrics().horizontalAdvance(widget.property("text").toString());
      // The text must not be cut off, yet the label may be at most two pixels wider than it.
      EXPECT_GE(shown.width(), textWidth);
      EXPECT_LE(shown.width(), textWidth + 2);
    } else {
      EXPECT_EQ(shown.width(), placement.width);
    }
    EXPECT_EQ(ShownCaption(widget), placement.caption);
    // Only an explicit hide counts here: the cancel button starts at 296, below the window's
    // height of 209, and still passes.
    EXPECT_FALSE(widget.isHidden());
  }
  EXPECT_EQ(WidgetOf<QLineEdit>(*form.EditNewFile).text(), "joinedfiles.txt");
  EXPECT_FALSE(WidgetOf<QPushButton>(*form.BitBtnJoin).isEnabled());
  EXPECT_EQ(WidgetOf<QFrame>(*form.PanelStart).frameShadow(), QFrame::Raised);
  for (const kit::TBitBtn* button : {form.BitBtnJoin, form.BitBtnCancel}) {
    EXPECT_FALSE(WidgetOf<QPushButton>(*button).icon().isNull()) << button->Name();
  }
  EXPECT_EQ(Window().font().pixelSize(), 11);
}

TEST_F(QtWindowTest, OpensAsAFixedDialogCentredOnTheScreen) {
  TFormMain& form = StartWindow();
  QWidget& window = Window();

  EXPECT_EQ(window.windowTitle(), "Plyweld");
  EXPECT_EQ(window.size(), QSize(313, 209));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  // The whole window, frame included, is centred.
  const QPoint screenCentre = window.screen()->availableGeometry().center();
  const QPoint windowCentre = window.frameGeometry().center();
  // Centres are whole pixels, so an odd difference in size can put them one apart.
  EXPECT_LE(std::abs(windowCentre.x() - screenCentre.x()), 1);
  EXPECT_LE(std::abs(windowCentre.y() - screenCentre.y()), 1);

  EXPECT_EQ(QApplication::focusWidget(), &WidgetOf<QWidget>(*form.FileListBox));
}

TEST_F(QtWindowTest, ListsTheFilesTheDirectoriesAndTheDrivesOfTheLayer) {
  MakeFile("b.txt", 1);
  MakeFile("A.txt", 1);
  MakeFile(".hidden", 1);
  std::filesystem::create_directory(Directory() / "sub");
  TFormMain& form = StartWindow();

  const QListWidget& files = WidgetOf<QListWidget>(*form.FileListBox);
  // Two of the three files: the one whose name starts with a dot is left out. The count is
  // asserted first because the rows below are dereferenced.
  ASSERT_EQ(files.count(), 2);
  EXPECT_EQ(files.item(0)->text(), "A.txt");
  EXPECT_EQ(files.item(1)->text(), "b.txt");
  EXPECT_EQ(files.selectionMode(), QAbstractItemView::ExtendedSelection);

  const QListWidget& directories = WidgetOf<QListWidget>(*form.DirectoryListBox);
  const auto& entries = form.DirectoryListBox->Items();
  ASSERT_EQ(directories.count(), static_cast<int>(entries.size()));
  for (int row = 0; row < directories.count(); ++row) {
    EXPECT_EQ(directories.item(row)->text().toStdString(), entries[row].text);
  }
  EXPECT_EQ(directories.item(directories.count() - 1)->text(), "sub");
  // The current directory is the highlighted entry, the one above its subdirectories.
  EXPECT_EQ(directories.currentRow(), directories.count() - 2);

  const QComboBox& drives = WidgetOf<QComboBox>(*form.DriveComboBox);
  ASSERT_EQ(drives.count(), static_cast<int>(form.DriveComboBox->Drives().size()));
  for (int row = 0; row < drives.count(); ++row) {
    // Only the start is compared, so an entry may show more text after its root.
    EXPECT_TRUE(drives.itemText(row).startsWith(
        QString::fromStdString(form.DriveComboBox->Drives()[row].root)));
  }
  EXPECT_EQ(drives.currentIndex(), form.DriveComboBox->ItemIndex());
  // Without this, two indexes of -1, Qt's value for no selection, would agree and pass.
  EXPECT_GE(drives.currentIndex(), 0);
}

}  // namespace
