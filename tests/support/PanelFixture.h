/*
 * Gives each test a panel window whose outside world is a FakePlatform. The constructor makes a
 * folder on the fake drive C the current one, and the destructor goes back. A test stores settings
 * first, then calls load(); menu() and geometry() need the panel that load() makes.
 */
#pragma once
// The panel window on a fake platform, in an English locale, on a 1024x768 screen.
#include "FakePlatform.h"
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "panel/frmClock.h"
#include "panel/frmMenu.h"
#include "panel/Pictures.h"
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        previousFolder_ = QDir::currentPath();
        const QString installFolder = fp.drives->nativeRoot(QLatin1Char('C')) + QStringLiteral("/strip");
        QDir().mkpath(installFolder);
        QDir::setCurrent(installFolder);
    }
    ~PanelFixture() override { QDir::setCurrent(previousFolder_); }

    // A value in the store before the program starts.
    void stored(const QString& section, const QString& key, const QString& value) {
        ASSERT_TRUE(fp.settings().write(kAppName, section, key, value));
    }
    std::optional<QString> read(const QString& section, const QString& key) { return fp.stored(section, key); }

    frmClock& load() {
        panel = std::make_unique<frmClock>(fp.platform);
        // Set before Form_Load, so a program end during loading is counted too.
        panel->hooks().EndProgram = [this] { ++ends; };
        panel->Form_Load();
        return *panel;
    }
    frmMenu& menu() { return panel->menu(); }
    TwipsGeometry& geometry() { return Twips(panel.get()); }

    FakePlatform fp;
    // Declared after fp, so the panel is destroyed while the platform it uses still exists.
    std::unique_ptr<frmClock> panel;
    int ends = 0;

private:
    QString previousFolder_;
};
