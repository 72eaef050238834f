#pragma once
// The launch-menu editor on the panel's fake platform, opened as its menu command would (but
// shown without a modal loop, so the test drives it directly).
#include "PanelFixture.h"
#include "controls/VbColor.h"
#include "launch/LaunchMenu.h"
#include "launch/frmConfigure.h"
#include "platform/Clock.h"
#include <QLineEdit>
#include <QTest>

constexpr qint32 kBlue = 16711680;
constexpr qint32 kNavy = 8388608;
constexpr qint32 kGreen = 32768;
constexpr qint32 kDarkRed = 192;
constexpr qint32 kBlack = 0;
constexpr qint32 kButtonText = SystemColour(18);

class ConfigureFixture : public PanelFixture {
protected:
    void SetUp() override {
        load();
        launch = std::make_unique<LaunchMenu>(*panel);
    }
    void TearDown() override { dlg.reset(); }

    // A launch item in the store before the editor opens; nullptr leaves the key out.
    void item(int n, const char* name, const char* path = nullptr, const char* style = nullptr) {
        if (name) stored("Launch Menu", LaunchKey(n, "Name"), QString::fromUtf8(name));
        if (path) stored("Launch Menu", LaunchKey(n, "Path"), QString::fromUtf8(path));
        if (style) stored("Launch Menu", LaunchKey(n, "Style"), QString::fromUtf8(style));
    }
    frmConfigure& open() {
        dlg = std::make_unique<frmConfigure>(*panel, launch->launchItems());
        dlg->Form_Load();
        dlg->show();
        return *dlg;
    }
    LaunchItem& items(int n) { return launch->launchItems()[n - 1]; }

    // What a user does.
    static void press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void select(int n) { QTest::mouseClick(dlg->Position(n), Qt::LeftButton); }
    void rightPress(int n) {
        QTest::mousePress(dlg->Position(n), Qt::RightButton);
        QTest::mouseRelease(dlg->Position(n), Qt::RightButton);
    }
    void dblClick(int n) { QTest::mouseDClick(dlg->Position(n), Qt::LeftButton); }
    static void type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // The open in-place box, or nullptr.
    QLineEdit* openBox() const {
        for (int k = 1; k <= 30; ++k)
            if (!dlg->Text(k)->isHidden()) return dlg->Text(k);
        return nullptr;
    }
    std::vector<QString> events() const { return fp.dialogs->events; }

    std::unique_ptr<LaunchMenu> launch;
    std::unique_ptr<frmConfigure> dlg;
};
