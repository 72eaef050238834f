#include "app/Program.h"
#include "alarms/Alarms.h"
#include "app/EndDeadline.h"
#include "app/EndNotice.h"
#include "exploring/AddinMenu.h"
#include "exploring/ExploringFolders.h"
#include "launch/LaunchMenu.h"
#include "panel/frmClock.h"
#include "platform/Platform.h"
#include "preferences/Preferences.h"
#include "preferences/frmMaintenance.h"
#include "quicknote/QuickNote.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {
const QString kLastEnd = QStringLiteral("When vantaSTRIP42 last ended, not everything could be saved.\r\r");

void toStderr(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stderr);
    std::fflush(stderr);
}
}  // namespace

void FinishProcess(int status) {
    // Inside a box's or a menu's own loop, leaving the loops would return into the command that
    // opened it, which would go on after the end: end here, all files being written and synced.
    if (QThread::currentThread()->loopLevel() > 1) {
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    QCoreApplication::exit(status);
}

Program::Program(Platform& platform, QString endNotice)
    : Finish(FinishProcess), platform_(platform), endNotice_(std::move(endNotice)),
      clock_(std::make_unique<frmClock>(platform)) {
    launch_ = std::make_unique<LaunchMenu>(*clock_);
    clock_->hooks().LoadLaunchMenu = [this] { launch_->LoadLaunchMenu(); };
    quickNote_ = std::make_unique<QuickNote>(*clock_);
    clock_->hooks().RestoreQuickNote = [this] { quickNote_->RestoreQuickNote(); };
    clock_->hooks().SaveQuickNote = [this] { quickNote_->SaveQuickNote(); };
    alarms_ = std::make_unique<Alarms>(*clock_);
    clock_->hooks().AlarmScan = [this] { alarms_->AlarmCheck(); };
    exploring_ = std::make_unique<ExploringFolders>(*clock_);
    clock_->hooks().LoadExploringFullPath = [this] { exploring_->LoadExploringFullPath(); };
    clock_->hooks().LoadExploringShortName = [this] { exploring_->LoadExploringShortName(); };
    addins_ = std::make_unique<AddinMenu>(*clock_);
    clock_->hooks().LoadAddinMenu = [this] { addins_->LoadAddinMenu(); };
    preferences_ = std::make_unique<Preferences>(*clock_);
    clock_->hooks().ShowMaintenance = [this](QWidget* aboutBox) { ShowMaintenance(*clock_, aboutBox); };
    clock_->hooks().ReportUnsaved = [this](const QString& text) {
        unsaved_ << text;
        toStderr(EndNotice::StderrLine(text));
    };
    clock_->hooks().EndingUnattended = [this] { prepareUnattendedEnd(); };
    clock_->hooks().EndProgram = [this] { endProgram(); };
}

// Defined here because the header only forward-declares the owned types. Members are destroyed in
// reverse order, so clock_ goes last, after the subsystems built on it.
Program::~Program() = default;

void Program::Start() {
    if (started_ || ending_) return;  // an end that came first: nothing was loaded, nothing to save
    started_ = true;
    clock_->Form_Load();
    tellLastEnd();
}

// Taken off the disk before the box opens; an end while it is open keeps it for the next start.
void Program::tellLastEnd() {
    if (endNotice_.isEmpty()) return;
    const std::optional<QString> notice = EndNotice::Take(endNotice_);
    if (!notice || ending_) return;
    unreadNotice_ = *notice;
    platform_.dialogs->beep();
    platform_.dialogs->messageBox(kLastEnd + *notice, 48, kAppName);
    unreadNotice_.clear();
}

void Program::EndUnattended() {
    if (!started_) {
        if (ending_) return;
        prepareUnattendedEnd();
        EndDeadline::NoticeWritten();
        Finish(0);
        return;
    }
    clock_->EndUnattended();  // prepareUnattendedEnd, the exit steps (once), then endProgram
}

// Also when the window system closes the panel, which comes to the panel without us.
void Program::prepareUnattendedEnd() {
    if (ending_) return;
    ending_ = true;
    EndDeadline::Arm();  // also for the session's end, which comes without a signal
    // From here on nothing waits for a person, whoever asks.
    platform_.dialogs->answerUnattended([](const QString& text, const QString&) {
        toStderr(EndNotice::StderrLine(text));
    });
}

void Program::endProgram() {
    const int status = clock_->ExitFailed() ? 1 : 0;
    if (ending_) {
        QStringList notice = unsaved_;
        if (!unreadNotice_.isEmpty()) notice.prepend(unreadNotice_);
        if (!notice.isEmpty() && !endNotice_.isEmpty()) {
            QString why;
            if (!EndNotice::Write(endNotice_, notice, &why))
                toStderr(QStringLiteral("vantaSTRIP42: this could not be kept for the next start either: %1.")
                             .arg(why));
            else if (!unsaved_.isEmpty())
                toStderr(QStringLiteral("vantaSTRIP42: the next start will tell this again (kept in %1).")
                             .arg(endNotice_));
            else
                toStderr(QStringLiteral("vantaSTRIP42: the notice of the last end was not read; the next "
                                        "start shows it again (kept in %1).")
                             .arg(endNotice_));
        }
        EndDeadline::NoticeWritten();
    }
    Finish(status);
}

void Program::BringForward() {
    if (!ending_) clock_->BringForward();
}
