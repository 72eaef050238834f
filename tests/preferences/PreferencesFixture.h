#pragma once
// The panel on the fake platform with the Preferences command wired; the dialog is opened from
// the menu and driven inside its own event loop, or built and loaded directly.
#include "PanelFixture.h"
#include "common/CommonDialog.h"
#include "controls/TabStrip.h"
#include "platform/Clock.h"
#include "preferences/Preferences.h"
#include "preferences/frmPreference.h"
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

class PreferencesFixture : public PanelFixture {
protected:
    // The panel is loaded by the test, after it has stored what it needs.
    frmClock& start() {
        load();
        preferences = std::make_unique<Preferences>(*panel);
        fp.clock->advance(2000);  // shown
        return *panel;
    }

    // Chooses "&Preferences...", runs `body` inside the dialog's own event loop, then presses
    // "cancel" unless the body has closed it.
    void withDialog(const std::function<void(frmPreference&)>& body) {
        bool ran = false;
        QTimer::singleShot(0, panel.get(), [&] {
            frmPreference* d = preferences->dialog();
            if (!d) return;
            ran = true;
            body(*d);
            if (d->isVisible()) click(d->Command(8));
            if (d->isVisible()) {
                ADD_FAILURE() << "\"cancel\" did not close the dialog";
                d->done(0);
            }
        });
        menu().entry("mnuPreference")->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran) << "the dialog did not open modally";
        EXPECT_EQ(preferences->dialog(), nullptr);
    }

    // The dialog built and loaded as the command does, shown without its own loop.
    frmPreference& loaded() {
        dialog = std::make_unique<frmPreference>(*panel);
        dialog->Form_Load();
        dialog->show();
        return *dialog;
    }

    static void click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(w, b); }
    // Chooses an item of a list as the user does.
    static void choose(QComboBox* list, const QString& item) {
        const int i = list->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    static void clickTab(TabStrip* strip, int tab) {
        QTest::mouseClick(strip->findChild<QWidget*>("tabs"), Qt::LeftButton, {},
                          strip->tabRect(tab).center() - strip->findChild<QWidget*>("tabs")->pos());
    }
    QByteArray settingsBytes() {
        QFile f(fp.settings().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The keys of one section in the order the file holds them.
    QStringList keysOf(const QString& section) {
        QStringList keys;
        bool in = false;
        for (const QByteArray& raw : settingsBytes().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('[')) {
                in = line == "[vantaSTRIP42\\" + section + "]";
                continue;
            }
            if (in && line.contains('=')) keys << line.section('=', 0, 0);
        }
        return keys;
    }

    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<frmPreference> dialog;
};
