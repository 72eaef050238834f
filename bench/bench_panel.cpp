// One display tick of both rows, and the panel's start-up to the end of its load.
#include "support/FakePlatform.h"
#include "panel/frmClock.h"
#include <QApplication>
#include <QLocale>
#include "panel/DisplayStyles.h"
#include <benchmark/benchmark.h>

namespace {
DisplayFacts benchFacts(FakePlatform& fp) {
    return {fp.clock->now(),
            [&fp] {
                MemoryStatus m;
                fp.memory->status(m);
                return m;
            },
            [&fp](const QString& root) {
                DiskSpace s;
                fp.drives->space(root, s);
                return s;
            }};
}

// One tick of both rows: primary and secondary style as the arguments.
void BM_TickBothRows(benchmark::State& state) {
    FakePlatform fp;
    const std::array<QString, 5> roots = {"C:\\", "C:\\", "C:\\", "C:\\", "C:\\"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrimaryDisplay(int(state.range(0)), benchFacts(fp), roots));
        benchmark::DoNotOptimize(SecondaryDisplay(int(state.range(1)), benchFacts(fp), roots[0]));
    }
}
BENCHMARK(BM_TickBothRows)->Args({22, 11})->Args({24, 12});  // disk styles, memory styles

// The whole tick through the window: formats, captions and repaint requests.
void BM_PanelTick(benchmark::State& state) {
    FakePlatform fp;
    frmClock panel(fp.platform);
    panel.Form_Load();
    panel.SetPStyle(int(state.range(0)));
    panel.SetSStyle(12);
    for (auto _ : state) fp.clock->advance(1000);
}
BENCHMARK(BM_PanelTick)->Arg(1)->Arg(22)->Arg(24);

void BM_StartUpToEndOfLoad(benchmark::State& state) {
    FakePlatform fp;
    for (auto _ : state) {
        frmClock panel(fp.platform);
        panel.Form_Load();
        benchmark::DoNotOptimize(panel.state().CurrentPStyle);
    }
}
BENCHMARK(BM_StartUpToEndOfLoad)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
