#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

#include "support/qt/qt_window_test.h"

namespace {

using test::QtWindowTest;

struct ShownText {
  std::string text;
  std::string underlined;
};

// What a label shows, read back the way it draws its text.
ShownText Shown(const QLabel& label) {
  QTextDocument document;
  if (label.textFormat() == Qt::RichText) {
    document.setHtml(label.text());
  } else {
    document.setPlainText(label.text());
  }
  ShownText shown{document.toPlainText().toStdString(), ""};
  for (auto fragment = document.begin().begin(); !fragment.atEnd(); ++fragment) {
    if (fragment.fragment().charFormat().fontUnderline()) {
      shown.underlined += fragment.fragment().text().toStdString();
    }
  }
  return shown;
}

TEST_F(QtWindowTest, LabelsTakeAnAmpersandAsAnAcceleratorUnlessTheySayOtherwise) {
  TFormMain& form = StartWindow();
  const QLabel& label = WidgetOf<QLabel>(*form.Label1);
  struct Case {
    const char* caption;
    bool accelerators;
    ShownText shown;
  };
  const Case cases[] = {
      {"Select  &files", true, {"Select  files", "f"}},
      {"Tom && <Jerry>", true, {"Tom & <Jerry>", ""}},
      {"a&b  c", false, {"a&b  c", ""}},
      {"plain", true, {"plain", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    form.Label1->SetShowAccelChar(c.accelerators);
    form.Label1->SetCaption(c.caption);
    const ShownText shown = Shown(label);
    EXPECT_EQ(shown.text, c.shown.text);
    EXPECT_EQ(shown.underlined, c.shown.underlined);
    EXPECT_GE(label.width(),
              label.fontMetrics().horizontalAdvance(QString::fromStdString(c.shown.text)));
  }
}

}  // namespace
