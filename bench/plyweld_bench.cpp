// Runs the real window, on whichever peers it is linked with, through one measured case:
//   join DIRECTORY      selects every listed file, then times Join to the end of the run
//   select DIRECTORY    times one selection change with every file selected, per measuring
//   list DIRECTORY      times one re-reading of the file list
//   memory DIRECTORY    joins every listed file and prints the peak resident size in KiB
//   percent             the cost of one percentage, in nanoseconds
// Prints one number.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main.h"
#include "kit/application.h"
#include "kit/extended_percent.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void SelectEverything(TFormMain& form) {
  const int count = form.FileListBox->Count();
  form.FileListBox->UserSelect(std::vector<bool>(count, true), count - 1);
}

double Join(TFormMain& form) {
  SelectEverything(form);
  const auto start = Clock::now();
  form.BitBtnJoin->UserClick();
  return SecondsSince(start);
}

// A click on the last item with every file selected runs the handler on click only, as the
// focus does not move: two measurings of the whole selection.
double SelectionChangePerMeasuring(TFormMain& form) {
  SelectEverything(form);
  const int count = form.FileListBox->Count();
  const auto start = Clock::now();
  form.FileListBox->UserSelect(std::vector<bool>(count, true), count - 1);
  return SecondsSince(start) / 2;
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

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "percent") {
    std::printf("%.2f\n", PercentNanoseconds());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: plyweld_bench join|select|list|memory DIRECTORY | percent\n");
    return 2;
  }
  std::filesystem::current_path(argv[2]);
  kit::TApplication application;
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  TFormMain& form = *FormMain;
  form.EditNewFile->UserSetText("../plyweld-bench-output");

  double result = 0;
  if (mode == "join") {
    result = Join(form);
  } else if (mode == "select") {
    result = SelectionChangePerMeasuring(form);
  } else if (mode == "list") {
    result = ListAgain(form);
  } else if (mode == "memory") {
    Join(form);
    result = PeakResidentKiB();
  } else {
    std::fprintf(stderr, "unknown case %s\n", mode.c_str());
    return 2;
  }
  std::printf("%.6f\n", result);
  return 0;
}
