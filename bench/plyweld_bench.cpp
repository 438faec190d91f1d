// Runs the real window on the Qt peers through one measured case:
//   join DIRECTORY      shows the window, selects every listed file but checksum lists and
//                       presses Join; prints the seconds from Join to the end of the run, the CPU
//                       seconds (user + system) of the run, the longest time between two looks at
//                       events in ms, the number of gaps between looks longer than 16 ms, and of
//                       all gaps, and the seconds from Join to the end of the joining itself:
//                       where a list names the output, to its reading back for the check
//   window DIRECTORY    the same numbers for a run started by a person (or xdotool) with
//                       the keyboard on a real display; the program ends after the run. With
//                       PLYWELD_BENCH_CANCEL in the environment, a second line "cancel SEEN
//                       SAID" gives the times (seconds since the epoch) at which the first
//                       click on Cancel, or Esc, reached its handler and at which the handler
//                       had said so on the button, the kept part on the device
//   join|window DIRECTORY BYTES_PER_SECOND
//                       the same with every read held to that rate, as from a slow medium
//   select DIRECTORY    times one selection change with every file selected, per measuring
//   list DIRECTORY      times one re-reading of the file list
//   firstbytes DIRECTORY
//                       times the look at the first bytes of every listed file that Join makes
//                       before it asks about whole files of a kind
//   memory DIRECTORY    joins every listed file and prints the peak resident size in KiB
//   percent             the cost of one percentage, in nanoseconds
// The output is ../plyweld-bench-output, beside the directory, or the name in the environment's
// PLYWELD_BENCH_OUTPUT, typed into the window as it stands (relative to the directory); where
// that is empty, the name the window gives the output itself, in the directory it shows. The
// numbers of a join are followed by the monotonic seconds (CLOCK_MONOTONIC) at the end of the run
// and the output's path.
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "kit/join/checksum_list.h"
#include "kit/join/extended_percent.h"
#include "kit/join/whole_files.h"
#include "kit/widgets/application.h"
#include "look_watch.h"
#include "throttled_file_system.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Where the window puts the output: the directory it shows, and the name it holds.
std::string OutputPath() {
  return FormMain->DirectoryListBox->Directory() + "/" + FormMain->EditNewFile->Text();
}

// One run of Join as the program makes it, measured from the click to the end of the run, and
// to the first look at events while the joined file is read back to be checked.
class MeasuredRun {
 public:
  MeasuredRun() {
    checking_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                 &QAbstractEventDispatcher::awake, [this] { Look(); });
  }
  MeasuredRun(const MeasuredRun&) = delete;
  MeasuredRun& operator=(const MeasuredRun&) = delete;
  ~MeasuredRun() { QObject::disconnect(checking_); }

  void Start() {
    cpuAtStart_ = CpuSeconds();
    looks_.Start();
    joined_ = 0;
    start_ = Clock::now();
    running_ = true;
  }
  void Stop() {
    running_ = false;
    end_ = Clock::now();
    wall_ = std::chrono::duration<double>(end_ - start_).count();
    looks_.Stop();
    cpu_ = CpuSeconds() - cpuAtStart_;
    if (joined_ == 0) joined_ = wall_;
  }
  void Print() const {
    const double end = std::chrono::duration<double>(end_.time_since_epoch()).count();
    std::printf("%.6f %.6f %.3f %ld %ld %.6f %.6f %s\n", wall_, cpu_,
                looks_.LongestGapMilliseconds(), looks_.LongGaps(), looks_.Gaps(), joined_, end,
                OutputPath().c_str());
  }

 private:
  void Look() {
    if (running_ && joined_ == 0 && FormMain->LabelJoining->Caption().starts_with("Checking")) {
      joined_ = SecondsSince(start_);
    }
  }

  bench::LookWatch looks_;
  QMetaObject::Connection checking_;
  Clock::time_point start_;
  Clock::time_point end_;
  bool running_ = false;
  double cpuAtStart_ = 0;
  double wall_ = 0;
  double cpu_ = 0;
  double joined_ = 0;
};

// The parts: every listed file but the checksum lists beside them.
void SelectEverything(TFormMain& form) {
  const std::vector<std::string>& names = form.FileListBox->Items();
  std::vector<bool> selected(names.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    selected[index] = !kit::IsChecksumListName(names[index]);
  }
  const int count = form.FileListBox->Count();
  form.FileListBox->UserInput(kit::ListInput::Press(kit::MouseButton::Left, count - 1),
                              std::move(selected), count - 1);
}

void ShowWindow(TFormMain& form) {
  form.Show();
  kit::Application->ProcessMessages();
}

void Join(TFormMain& form) {
  ShowWindow(form);
  SelectEverything(form);
  MeasuredRun run;
  run.Start();
  form.BitBtnJoin->UserClick();
  run.Stop();
  run.Print();
}

double EpochSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// When the first click on Cancel reached its handler, and when the handler was done.
struct CancelTimes {
  double seen = 0;
  double said = 0;
};

void TimeFirstCancel(TFormMain& form, CancelTimes& times) {
  kit::TNotifyEvent click = form.BitBtnCancel->OnClick;
  form.BitBtnCancel->OnClick = [&times, click](kit::TObject* sender) {
    const bool first = times.seen == 0;
    if (first) times.seen = EpochSeconds();
    click(sender);
    if (first) times.said = EpochSeconds();
  };
}

// Join is pressed from outside; its handler is wrapped to be timed, and the program ends after
// the run as if Esc had been pressed.
void JoinByKeyboard(TFormMain& form) {
  MeasuredRun run;
  CancelTimes cancel;
  const bool timeCancel = std::getenv("PLYWELD_BENCH_CANCEL") != nullptr;
  if (timeCancel) TimeFirstCancel(form, cancel);
  kit::TNotifyEvent click = form.BitBtnJoin->OnClick;
  form.BitBtnJoin->OnClick = [&](kit::TObject* sender) {
    run.Start();
    click(sender);
    run.Stop();
    run.Print();
    if (timeCancel) std::printf("cancel %.6f %.6f\n", cancel.seen, cancel.said);
    std::fflush(stdout);
    kit::Application->Terminate();
  };
  kit::Application->Run();
}

// Shift+Up at the end of a selection of the first files, as the list makes it: the last
// selected file let go, the focus rectangle moved onto the one before, so that the list raises
// its click and its change, and the handler runs twice.
double SelectionChange(TFormMain& form, int selecting) {
  const int count = std::min(selecting, form.FileListBox->Count());
  std::vector<bool> selected(form.FileListBox->Count(), false);
  std::fill_n(selected.begin(), count, true);
  form.FileListBox->UserInput(kit::ListInput::Press(kit::MouseButton::Left, count - 1), selected,
                              count - 1);
  selected[count - 1] = false;
  const auto start = Clock::now();
  form.FileListBox->UserInput(kit::ListInput::Press(kit::MouseButton::Left, count - 2),
                              std::move(selected), count - 2);
  return SecondsSince(start);
}

double LookAtFirstBytes(TFormMain& form) {
  std::vector<std::string> paths;
  const std::string directory = form.DirectoryListBox->Directory();
  for (const std::string& name : form.FileListBox->Items()) paths.push_back(directory + "/" + name);
  const auto start = Clock::now();
  const std::optional<kit::WholeFiles> whole =
      kit::FindWholeFiles(kit::Application->FileSystem(), paths);
  const double seconds = SecondsSince(start);
  if (whole) std::fprintf(stderr, "%zu whole files\n", whole->count);
  return seconds;
}

double ListAgain(TFormMain& form) {
  const auto start = Clock::now();
  form.FileListBox->Update();
  return SecondsSince(start);
}

double PercentNanoseconds() {
  constexpr int kCalls = 20'000'000;
  std::int64_t sum = 0;
  const auto start = Clock::now();
  for (int call = 0; call < kCalls; ++call) {
    sum += kit::ExtendedPercent(1024 * static_cast<kit::ByteCount>(call % 1000 + 1), 1'050'001);
  }
  const double seconds = SecondsSince(start);
  if (sum == 42) std::puts("");  // keeps the loop from being optimised away
  return seconds * 1e9 / kCalls;
}

double PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

int RunCase(const std::string& mode, TFormMain& form) {
  if (mode == "join") {
    Join(form);
  } else if (mode == "window") {
    JoinByKeyboard(form);
  } else if (mode == "select") {
    std::printf("%.6f\n", SelectionChange(form, form.FileListBox->Count()));
  } else if (mode == "select10") {
    std::printf("%.6f\n", SelectionChange(form, 10));
  } else if (mode == "firstbytes") {
    std::printf("%.6f\n", LookAtFirstBytes(form));
  } else if (mode == "list") {
    std::printf("%.6f\n", ListAgain(form));
  } else if (mode == "memory") {
    SelectEverything(form);
    form.BitBtnJoin->UserClick();
    std::printf("%.0f\n", PeakResidentKiB());
  } else {
    std::fprintf(stderr, "unknown case %s\n", mode.c_str());
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "percent") {
    std::printf("%.2f\n", PercentNanoseconds());
    return 0;
  }
  if (argc != 3 && argc != 4) {
    std::fprintf(
        stderr,
        "usage: plyweld_bench join|window|select|select10|list|firstbytes|memory DIRECTORY "
        "[BYTES_PER_SECOND] | percent\n");
    return 2;
  }
  std::filesystem::current_path(argv[2]);
  kit::TApplication application;
  kit::Application->Initialize();
  if (argc == 4) {
    kit::Application->SetFileSystem(std::make_unique<bench::ThrottledFileSystem>(
        kit::Application->TakeFileSystem(), std::strtod(argv[3], nullptr)));
  }
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  const char* output = std::getenv("PLYWELD_BENCH_OUTPUT");
  if (output == nullptr || *output != '\0') {
    FormMain->EditNewFile->UserSetText(output != nullptr ? output : "../plyweld-bench-output");
  }
  return RunCase(mode, *FormMain);
}
