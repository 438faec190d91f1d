#include <QCoreApplication>
#include <QLabel>
#include <QTest>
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
    // What the label shows once the window has looked at events, as before it paints.
    QCoreApplication::sendPostedEvents();
    const ShownText shown = Shown(label);
    EXPECT_EQ(shown.text, c.shown.text);
    EXPECT_EQ(shown.underlined, c.shown.underlined);
    EXPECT_GE(label.width(),
              label.fontMetrics().horizontalAdvance(QString::fromStdString(c.shown.text)));
  }
}

// The width a label has, and the text it holds, each time it is painted.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(QLabel& label) : label_(label) { label.installEventFilter(this); }
  ~PaintWatcher() override { label_.removeEventFilter(this); }

  struct Painted {
    int width;
    QString text;
  };
  std::vector<Painted> painted;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back({label_.width(), label_.text()});
    return false;
  }

 private:
  QLabel& label_;
};

// A run names every file in a label: the window measures the newest text once it looks at
// events, and always before it paints it.
TEST_F(QtWindowTest, ALabelIsAsWideAsItsTextWheneverItIsPainted) {
  TFormMain& form = StartWindow();
  auto& label = WidgetOf<QLabel>(*form.LabelSelAmount);
  PaintWatcher watcher(label);
  const QString longest = QStringLiteral("Seleted 123456789012345678901234567890 bytes");
  for (const char* caption : {"Seleted 1 bytes", "Seleted 123456789012345678901234567890 bytes"}) {
    form.LabelSelAmount->SetCaption(caption);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.painted.empty(); }, 5000));
  for (const PaintWatcher::Painted& painted : watcher.painted) {
    EXPECT_EQ(painted.text, longest);
    EXPECT_GE(painted.width, label.fontMetrics().horizontalAdvance(painted.text));
  }
}

}  // namespace
