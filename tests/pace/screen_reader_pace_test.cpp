// When screen readers hear of a bar's position and of a label's text. Time stands still on the
// headless peers: an interval ends when the test fires the timers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/window_test.h"

namespace {

using test::WindowTest;

// A control whose changes screen readers hear, as the test sets and reads it.
struct Subject {
  const char* name;
  std::function<void(TFormMain&, int)> set;
  std::function<std::string(TFormMain&)> told;
};

const Subject kPaced[] = {
    {"the file bar", [](TFormMain& form, int value) { form.ProgressBarFile->SetPosition(value); },
     [](TFormMain& form) { return std::to_string(form.ProgressBarFile->ToldPosition()); }},
    {"the joined bar",
     [](TFormMain& form, int value) { form.ProgressBarJoined->SetPosition(value); },
     [](TFormMain& form) { return std::to_string(form.ProgressBarJoined->ToldPosition()); }},
    {"the label naming the file",
     [](TFormMain& form, int value) { form.LabelJoining->SetCaption(std::to_string(value)); },
     [](TFormMain& form) { return form.LabelJoining->ToldCaption(); }},
};

struct Step {
  const char* what;
  int set;  // the new value, or kIntervalEnds
  const char* told;
};
constexpr int kIntervalEnds = -1;

TEST_F(WindowTest, AChangeIsToldAtOnceOrOnceTheIntervalIsOverAndThenTheNewest) {
  const Step steps[] = {
      {"a first change", 10, "10"},
      {"a change within the interval", 20, "10"},
      {"another one", 30, "10"},
      {"the interval ends", kIntervalEnds, "30"},
      {"a change within the next interval", 40, "30"},
      {"that interval ends", kIntervalEnds, "40"},
      {"an interval ends with no change", kIntervalEnds, "40"},
      {"a change after the quiet interval", 50, "50"},
      {"one within its interval", 60, "50"},
  };
  for (const Subject& subject : kPaced) {
    SCOPED_TRACE(subject.name);
    TFormMain& form = StartWindow();
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      if (step.set == kIntervalEnds) {
        Peer().FireTimers();
      } else {
        subject.set(form, step.set);
      }
      EXPECT_EQ(subject.told(form), step.told);
    }
  }
}

// The selection total is a status line: each new text is heard as it comes.
TEST_F(WindowTest, EveryNewTextOfTheAnnouncedLabelIsToldAtOnce) {
  TFormMain& form = StartWindow();
  for (const char* text : {"Seleted 1 bytes", "Seleted 2 bytes", "Seleted 3 bytes"}) {
    form.LabelSelAmount->SetCaption(text);
    EXPECT_EQ(form.LabelSelAmount->ToldCaption(), text);
  }
}

// A run moves the bars after every block, faster than screen readers hear: once its last waiting
// change is told, they have heard where it ended.
TEST_F(WindowTest, ScreenReadersHearWhereARunEndedLast) {
  MakeFile("a", 5000);
  MakeFile("b", 3000);
  TFormMain& form = StartWindow();
  Join({"a", "b"});
  ASSERT_EQ(form.ProgressBarJoined->Position(), 100);
  EXPECT_NE(form.ProgressBarJoined->ToldPosition(), 100) << "every block was told";

  Peer().FireTimers();
  EXPECT_EQ(form.ProgressBarFile->ToldPosition(), form.ProgressBarFile->Position());
  EXPECT_EQ(form.ProgressBarJoined->ToldPosition(), 100);
  EXPECT_EQ(form.LabelJoining->ToldCaption(), form.LabelJoining->Caption());
}

}  // namespace
