// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The longest result on its way into the output box: from the end of the handler to the text
// laid out and painted, in the main window and, for the limit, in a bare plain-text widget of
// the same size and font showing the same text, in the same program.
//
// Each timed run starts from an empty box, as the window's does: the box is cleared before the
// feature's first prompt and the result arrives after the handler.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QListView>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStringListModel>
#include <QTextDocument>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calendar/date_services.h"
#include "features/calendars/year_calendar.h"
#include "features/queries/unlucky_fridays.h"
#include "shell/scripted_prompter.h"
#include "window/main_window.h"
#include "window/output/output_view.h"

namespace tallimere::bench {
namespace {

namespace chr = std::chrono;

// Counts the paint events of one widget.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& watched) : QObject(&watched) { watched.installEventFilter(this); }
  [[nodiscard]] int count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count_;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int count_ = 0;
};

// Handles every pending event until the widget has been painted once more; false if it never is.
bool WaitForPaint(const PaintCounter& counter, int before) {
  constexpr int kMostRounds = 1000;
  for (int round = 0; round < kMostRounds && counter.count() == before; ++round) {
    QCoreApplication::processEvents();
  }
  return counter.count() != before;
}

void WaitUntilShown(QWidget& window) {
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (!window.isVisible() || waited.elapsed() < 50) {
    QCoreApplication::processEvents();
  }
}

DateSettings UkSettings() {
  return DateSettings{FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/", "HH:mm:ss"};
}

OutputBox ResultOf(void (*show)(Shell&), std::vector<std::string> answers) {
  ScriptedPrompter prompter(std::move(answers));
  const FixedClock clock(DateTimeValue{});
  Shell shell(prompter, clock, UkSettings());
  show(shell);
  return shell.box;
}

// The longest result: every Friday the 13th from 1753 to 9999.
OutputBox LongestResult() {
  return ResultOf(&ShowUnluckyFridays, {"1753", "9999"});
}

OutputView& OutputOf(MainWindow& window) {
  return *window.findChild<OutputView*>(QStringLiteral("Text1"));
}

// Times `show` followed by the events up to the next paint of `painted`; `clear` runs untimed
// before each run.
template <typename Clear, typename Show>
void TimeUntilPainted(benchmark::State& state, QWidget& painted, Clear clear, Show show) {
  const PaintCounter counter(painted);
  for (auto _ : state) {
    clear();
    WaitForPaint(counter, counter.count());
    const int before = counter.count();
    const auto start = chr::steady_clock::now();
    show();
    const bool shown = WaitForPaint(counter, before);
    const auto end = chr::steady_clock::now();
    if (!shown) {
      state.SkipWithError("the text was never painted");
      return;
    }
    state.SetIterationTime(chr::duration<double>(end - start).count());
  }
}

void BM_WindowShowsLongestResult(benchmark::State& state) {
  const FixedClock clock(DateTimeValue{});
  MainWindow window(clock, UkSettings());
  WaitUntilShown(window);
  const OutputBox result = LongestResult();
  const OutputBox cleared{std::string{}, NormalColour, kNormalPointSize};
  OutputView& output = OutputOf(window);
  TimeUntilPainted(
      state, *output.viewport(), [&] { window.showOutputBox(cleared); },
      [&] { window.showOutputBox(result); });
  if (output.lineCount() < 14000) {
    state.SkipWithError("the output box does not hold the result");
  }
}

// A typical press for comparison: the year calendar, 38 lines at the small size.
void BM_WindowShowsYearCalendar(benchmark::State& state) {
  const FixedClock clock(DateTimeValue{});
  MainWindow window(clock, UkSettings());
  WaitUntilShown(window);
  const OutputBox result = ResultOf(&ShowYearCalendar, {"2000"});
  const OutputBox cleared{std::string{}, NormalColour, kYearCalendarPointSize};
  TimeUntilPainted(
      state, *OutputOf(window).viewport(), [&] { window.showOutputBox(cleared); },
      [&] { window.showOutputBox(result); });
}

// The font and size of the window's output box, for the views it is compared with.
std::pair<QFont, QSize> OutputBoxLook() {
  const FixedClock clock(DateTimeValue{});
  MainWindow window(clock, UkSettings());
  return {OutputOf(window).font(), OutputOf(window).size()};
}

// The limit: a plain-text widget with nothing changed but its size and font, given the text
// already converted, line feeds and all.
void BM_BareWidgetShowsLongestResult(benchmark::State& state) {
  const auto [font, size] = OutputBoxLook();
  QPlainTextEdit view;
  view.setFont(font);
  view.resize(size);
  WaitUntilShown(view);
  const QString text = DisplayText(LongestResult().text);
  TimeUntilPainted(
      state, *view.viewport(), [&] { view.setPlainText(QString()); },
      [&] { view.setPlainText(text); });
}

// What any view built on a text document pays at least: the same text put into a document of
// its own, with no view, no layout and no paint.
void BM_DocumentTakesLongestResult(benchmark::State& state) {
  const QString text = DisplayText(LongestResult().text);
  for (auto _ : state) {
    state.PauseTiming();
    {
      QTextDocument document;
      document.setUndoRedoEnabled(false);
      state.ResumeTiming();
      document.setPlainText(text);
      benchmark::DoNotOptimize(document.blockCount());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

// A view that keeps no document: a list of the lines, of which it lays out and paints only the
// rows in sight. It shows the same lines in the same size and font, but wraps none.
void BM_ListViewShowsLongestResult(benchmark::State& state) {
  const auto [font, size] = OutputBoxLook();
  QStringListModel model;
  QListView view;
  view.setModel(&model);
  view.setUniformItemSizes(true);
  view.setFont(font);
  view.resize(size);
  WaitUntilShown(view);
  const QString text = DisplayText(LongestResult().text);
  TimeUntilPainted(
      state, *view.viewport(), [&] { model.setStringList({}); },
      [&] { model.setStringList(text.split(u'\n')); });
}

}  // namespace
}  // namespace tallimere::bench

BENCHMARK(tallimere::bench::BM_WindowShowsLongestResult)
    ->Name("output-box-fridays-1753-9999/window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tallimere::bench::BM_BareWidgetShowsLongestResult)
    ->Name("output-box-fridays-1753-9999/bare-widget")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tallimere::bench::BM_WindowShowsYearCalendar)
    ->Name("output-box-year-2000/window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tallimere::bench::BM_DocumentTakesLongestResult)
    ->Name("output-box-fridays-1753-9999/text-document-alone")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tallimere::bench::BM_ListViewShowsLongestResult)
    ->Name("output-box-fridays-1753-9999/list-view")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  const QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
