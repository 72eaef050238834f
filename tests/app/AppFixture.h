#pragma once
// The whole program as main wires it, on a fake platform; its end recorded instead of taken.
#include "PanelFixture.h"
#include "app/EndNotice.h"
#include "app/Program.h"
#include <QFile>

class AppFixture : public PanelFixture {
protected:
    struct Finish {
        int status;
        int runningTimers;  // the fake clock's timers that still ran at the end
    };

    Program& start() {
        program.reset();
        program = std::make_unique<Program>(fp.platform, noticePath());
        program->Finish = [this](int status) { finishes.push_back({status, fp.clock->runningTimers()}); };
        program->Start();
        return *program;
    }
    QString noticePath() const { return fp.dir.path() + QStringLiteral("/state/vantaSTRIP42/unsaved-at-end.txt"); }
    bool noticeKept() const { return QFile::exists(noticePath()); }
    // The settings file cannot be written: a file stands where its folder should be.
    void blockSettings() {
        const QString folder = QFileInfo(fp.settings().path()).path();
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    void unblockSettings() {
        const QString folder = QFileInfo(fp.settings().path()).path();
        QFile::remove(folder);
        QDir().mkpath(folder);
    }

    std::unique_ptr<Program> program;
    std::vector<Finish> finishes;
};
