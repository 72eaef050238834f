/*
 * Gives tests of the Exploring folders and the add-in submenu a running panel and the helpers to
 * drive it. SetUp loads the panel first, since both attached objects take it by reference, and
 * then hooks the repaint so that it notes how many programs had been started by then. A test
 * chooses a menu entry and checks what the fake starter and the fake dialogs recorded; forget()
 * empties those records between the steps of one test.
 */
#pragma once
// The panel on the fake platform with the Exploring folders and the add-in submenu attached,
// and the repaint before each start recorded.
#include "PanelFixture.h"
#include "exploring/AddinMenu.h"
#include "exploring/ExploringFolders.h"
#include <QAction>
#include <QFile>

class ExploringFixture : public PanelFixture {
protected:
    void SetUp() override {
        load();
        exploring = std::make_unique<ExploringFolders>(*panel);
        addins = std::make_unique<AddinMenu>(*panel);
        panel->hooks().RefreshActiveWindow = [this] {
            // A repaint may come before there is a starter, which counts as no starts.
            refreshesBeforeStart.push_back(fp.starter ? fp.starter->starts.size() : 0);
        };
    }

    // The numbered entries now visible, e.g. {1, 2, 3}.
    std::vector<int> shown(const char* stem, int count) {
        std::vector<int> out;
        for (int k = 1; k <= count; ++k)
            if (menu().Visible(QString::fromLatin1(stem) + QString::number(k))) out.push_back(k);
        return out;
    }
    static std::vector<int> upTo(int n) {
        std::vector<int> out;
        for (int k = 1; k <= n; ++k) out.push_back(k);
        return out;
    }
    void choose(const QString& entry) { menu().entry(entry)->trigger(); }
    QByteArray settingsBytes() {
        QFile f(fp.settings().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void expectOneStart(const QString& commandLine, int style) {
        ASSERT_EQ(fp.starter->starts.size(), 1u);
        EXPECT_EQ(fp.starter->starts[0].commandLine, commandLine);
        EXPECT_EQ(fp.starter->starts[0].style, style);
    }
    void expectFailureBox(const QString& text) {
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text, text);
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
    }
    void forget() {
        fp.starter->starts.clear();
        fp.dialogs->events.clear();
        fp.dialogs->boxes.clear();
        refreshesBeforeStart.clear();
    }

    // Both hold on to the panel; as members of the derived class they are destroyed before the
    // base fixture that owns it.
    std::unique_ptr<ExploringFolders> exploring;
    std::unique_ptr<AddinMenu> addins;
    std::vector<size_t> refreshesBeforeStart;  // the number of starts made when each repaint came
};
