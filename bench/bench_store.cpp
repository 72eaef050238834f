// The settings store at size: applying the alarm list, one alarm scan, reading large files, and
// the exit's few writes beside a large value.
#include "alarms/AlarmState.h"
#include "alarms/Alarms.h"
#include "alarms/frmSetAlarm.h"
#include "common/SettingsStore.h"
#include "controls/Grid.h"
#include "controls/SSControls.h"
#include "panel/frmClock.h"
#include "support/FakePlatform.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {
const QString kApp = QStringLiteral("vantaSTRIP42");

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

// n alarms in the store as a settings file holds them, all set for a day after the fake clock's.
QByteArray alarmFile(int n) {
    QByteArray out = "[vantaSTRIP42\\Alarm]\nNumAlarm=" + QByteArray::number(n) + '\n';
    for (int k = 1; k <= n; ++k)
        out += "Date" + QByteArray::number(k) + "=12/25/1996\nTime" + QByteArray::number(k) +
               "=8:00 AM\nReminder" + QByteArray::number(k) + "=Alarm number " + QByteArray::number(k) + '\n';
    return out;
}

// "Apply and save all alarms" in the alarm list on n rows, each a changed alarm.
void BM_ApplyAlarmList(benchmark::State& state) {
    const int n = int(state.range(0));
    FakePlatform fp;
    frmClock panel(fp.platform);
    AlarmState alarms;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<frmSetAlarm>(panel, alarms);
        list->Form_Load();
        list->show();
        Grid* g = list->Grid1;
        g->setRows(n + 2);
        ++round;
        for (int r = 1; r <= n; ++r) {
            g->setTextMatrix(r, 0, QString::number(r));
            g->setTextMatrix(r, 1, round % 2 ? QStringLiteral("12/25/1996") : QStringLiteral("12/26/1996"));
            g->setTextMatrix(r, 2, round % 2 ? QStringLiteral("8:00 AM") : QStringLiteral("9:00 AM"));
            g->setTextMatrix(r, 3, QStringLiteral("Reminder %1 of round %2").arg(r).arg(round));
        }
        state.ResumeTiming();
        QTest::mouseClick(list->SSCommand6, Qt::LeftButton, {}, QPoint(5, 5));
        state.PauseTiming();
        if (fp.stored(QStringLiteral("Alarm"), QStringLiteral("NumAlarm")) != QString::number(n)) {
            state.SkipWithError("the list was not saved");
            break;
        }
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ApplyAlarmList)->Arg(300)->Arg(1000)->Arg(3000)->Arg(32767)->Unit(benchmark::kMillisecond);

// One scan of the panel's alarm check over n alarms, none of them due.
void BM_AlarmScan(benchmark::State& state) {
    const int n = int(state.range(0));
    FakePlatform fp;
    writeFile(fp.settings().path(), alarmFile(n));
    frmClock panel(fp.platform);
    Alarms alarms(panel);
    for (auto _ : state) {
        alarms.AlarmCheck();
        if (alarms.alarmWindow()) {
            state.SkipWithError("an alarm rang");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AlarmScan)->Arg(3000)->Unit(benchmark::kMillisecond);

// The first read of a settings file, as at start-up.
void parseFile(benchmark::State& state, const QByteArray& bytes, const QString& section, const QString& key) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/vantaSTRIP42.ini");
    writeFile(path, bytes);
    for (auto _ : state) {
        SettingsFile f(path);
        if (!f.value(kApp, section, key)) {
            state.SkipWithError("the last key was not found");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ParseKeysInOneSection(benchmark::State& state) {
    const int n = int(state.range(0));
    QByteArray bytes = "[vantaSTRIP42\\Big]\n";
    for (int k = 1; k <= n; ++k)
        bytes += "Key" + QByteArray::number(k) + "=value " + QByteArray::number(k) + '\n';
    parseFile(state, bytes, QStringLiteral("Big"), QStringLiteral("Key%1").arg(n));
}
BENCHMARK(BM_ParseKeysInOneSection)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ParseSections(benchmark::State& state) {
    const int n = int(state.range(0));
    QByteArray bytes;
    for (int k = 1; k <= n; ++k) bytes += "[vantaSTRIP42\\Section" + QByteArray::number(k) + "]\nKey=value\n";
    parseFile(state, bytes, QStringLiteral("Section%1").arg(n), QStringLiteral("Key"));
}
BENCHMARK(BM_ParseSections)->Arg(50000)->Unit(benchmark::kMillisecond);

// The exit's writes (the position, the note window's four) in a file that holds a 1 MB reminder:
// plain letters (0) or lines, whose breaks are stored escaped (1).
void BM_ExitWritesBesideALargeReminder(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/vantaSTRIP42.ini");
    const QByteArray reminder =
        state.range(0) ? QByteArray("a line%0D%0A").repeated(1 << 16) : QByteArray(1 << 20, 'r');
    writeFile(path, "[vantaSTRIP42\\Alarm]\nNumAlarm=1\nReminder1=" + reminder + '\n');
    SettingsFile file(path);
    SettingsStore store(file);
    int round = 0;
    for (auto _ : state) {
        const QString v = QString::number(++round);
        for (const char* key : {"Left", "Top"})
            store.Write(QStringLiteral("Position"), QString::fromLatin1(key), v);
        for (const char* key : {"Height", "Width", "Top", "Left"})
            store.Write(QStringLiteral("QuickNote"), QString::fromLatin1(key), v);
    }
}
BENCHMARK(BM_ExitWritesBesideALargeReminder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
