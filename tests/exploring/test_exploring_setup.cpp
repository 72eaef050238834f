// Exploring Setup: opened from "Exploring Setup...", loaded from "Exploring", the list changed
// by its buttons, and written back only by "done ".
#include "ExploringFixture.h"
#include "Keyboard.h"
#include "controls/DriveList.h"
#include "controls/FolderList.h"
#include "exploring/frmExploring.h"
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Each test seeds the settings, drives the dialog through withSetup, and then reads the settings
// back. The dialog is modal, so everything done to it has to happen in the body passed to
// withSetup. Code after withSetup sees only what the closed dialog left behind.
class ExploringSetup : public ExploringFixture {
protected:
    // Both folders are made before the base set-up runs, so C:\strip and its Sub already exist for
    // anything started there. The tests rely on the dialog opening on C:\strip.
    void SetUp() override {
        QDir().mkpath(fp.drives->nativeRoot('C') + "/strip/Sub");
        ExploringFixture::SetUp();
    }
    // Chooses "Exploring Setup...", runs body inside the dialog's loop, then "cancel" unless the
    // body has closed it.
    void withSetup(const std::function<void(frmExploring&)>& body) {
        // Stays false if the timer fires and finds no dialog, so a menu entry that opens nothing
        // fails the test below and does not pass with its body skipped.
        bool ran = false;
        // Queued before the menu choice because choose() does not return until the dialog closes.
        // The zero timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, panel.get(), [&] {
            frmExploring* d = exploring->SetupDialog();
            if (!d) return;
            ran = true;
            EXPECT_EQ(panel->Timer3().interval(), 0);  // the alarm scan waits
            body(*d);
            // Ends the modal loop when the body has not, or choose() would never return. An ASSERT
            // that fails in the body returns from that lambda alone, so this line is still
            // reached. It reads the dialog after a possible close, so the object has to live until
            // the loop unwinds.
            if (d->isVisible()) click(d->SSCommand8);
        });
        choose("mnuExploringSetup");
        // If no dialog opened, the timer may still be pending. It runs here, while ran and body,
        // which it holds by reference, still exist.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran) << "the dialog did not open modally";
        // Once closed, the dialog is no longer reachable through its owner, and the alarm scan has
        // its 5000 ms interval back.
        EXPECT_EQ(exploring->SetupDialog(), nullptr);
        EXPECT_EQ(panel->Timer3().interval(), 5000);
    }
    // Stores the count and, for each entry, a path and a short name: folders(2) gives EItem1
    // "C:\F1" with EItems1 "F1 (C:)", and EItem2 "C:\F2" with EItems2 "F2 (C:)". The folders are
    // not created on disk, and keys above count from an earlier call are left alone.
    void folders(int count) {
        stored("Exploring", "Items", QString::number(count));
        for (int k = 1; k <= count; ++k) {
            stored("Exploring", QStringLiteral("EItem%1").arg(k), QStringLiteral("C:\\F%1").arg(k));
            stored("Exploring", QStringLiteral("EItems%1").arg(k), QStringLiteral("F%1 (C:)").arg(k));
        }
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Clicks go to the viewport because that is the widget receiving an item view's mouse events,
    // and visualItemRect is in its coordinates. The row has to exist and be scrolled into view.
    static void pick(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // The folder must be one of the rows the list shows at that moment. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    static void open(FolderList* dir, const QString& folder) {
        const int row = dir->rowOf(folder);
        ASSERT_GE(row, 0) << folder.toStdString();
        const QPoint at = dir->visualItemRect(dir->item(row)).center();
        // Highlighted first, as a user's double-click begins.
        QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int r = 0; r < list->count(); ++r) out << list->item(r)->text();
        return out;
    }
    // Enabled states of Add, Delete, up and down.
    static std::vector<bool> buttons(frmExploring& d) {
        // Up is SSCommand4 and down is SSCommand3, so the numbers run against the order of the
        // result. A row in the middle of the list gives {true, true, true, true}.
        return {d.SSCommand1->Enabled(), d.SSCommand2->Enabled(), d.SSCommand4->Enabled(),
                d.SSCommand3->Enabled()};
    }
    // The keys of "Exploring" in the order the file holds them.
    QStringList keys() {
        // Parses the raw file because the order of the keys is what is being checked, and looking
        // up single values would not show it. The flag is set by the section's own header and
        // cleared by the next one. A line such as "EItem1=C:\F1" yields "EItem1".
        QStringList out;
        bool in = false;
        for (const QByteArray& raw : settingsBytes().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('['))
                in = line == "[vantaSTRIP42\\Exploring]";
            else if (in && line.contains('='))
                out << line.section('=', 0, 0);
        }
        return out;
    }
};

// With nothing stored, the full path box starts ticked, so a missing FullPath counts as "Yes".
TEST_F(ExploringSetup, AnEmptySectionOpensOnTheCurrentFolderWithOnlyAddEnabled) {
    withSetup([&](frmExploring& d) {
        EXPECT_EQ(d.SSPanel1->Caption(), " exploring setup");
        EXPECT_EQ(d.List1->count(), 0);
        EXPECT_EQ(d.SSPanel7->Caption(), "0");
        EXPECT_TRUE(d.SSCheck1->Value());
        EXPECT_EQ(d.Dir1->Path(), "C:\\strip");
        EXPECT_EQ(d.SSPanel10->Caption(), "C:\\strip");
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, false, false, false}));
        EXPECT_FALSE(d.List2->isVisible());
        // Centred on the 1024x768 screen: 5655 x 6780 twips.
        EXPECT_EQ(Twips(&d).Left(), (15360 - 5655) / 2.0);
        // At 15 twips to the pixel, 768 pixels are 11520 twips, and (11520 - 6780) / 2 = 2370
        // twips, or 158 pixels from the top.
        EXPECT_EQ(Twips(&d).Top(), (11520 - 6780) / 2.0);
        click(d.SSCommand5);
        EXPECT_TRUE(d.isVisible());
    });
    // One click on help made exactly one request, and the dialog stayed open after it.
    EXPECT_EQ(fp.help->shown, (std::vector<std::optional<int>>{11}));
}

TEST_F(ExploringSetup, TheStoredCountDecidesWhatLoads) {
    // A fraction such as 2.5 loads 2 entries, a negative number or a word loads none, and 1e9
    // stops at 32767, the largest signed 16-bit value. Add is off from 20 entries upwards, but a
    // stored count above 20 is still loaded in full.
    const struct {
        const char* items;  // nullptr: not stored
        int loaded;
        bool addEnabled;
    } cases[] = {{nullptr, 0, true}, {"3", 3, true},    {"2.5", 2, true},  {"-1", 0, true},
                 {"many", 0, true},  {"20", 20, false}, {"22", 22, false}, {"1e9", 32767, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items ? c.items : "(missing)");
        // Keys 1 to 21 are written again for each case, and only the count is then replaced or
        // removed. The two disagree on purpose: a count of 22 reads one entry past the last key.
        folders(21);
        if (c.items)
            stored("Exploring", "Items", QString::fromLatin1(c.items));
        else
            fp.settings().removeKey(kAppName, "Exploring", "Items");
        withSetup([&](frmExploring& d) {
            ASSERT_EQ(d.List1->count(), c.loaded);
            ASSERT_EQ(d.List2->count(), c.loaded);
            EXPECT_EQ(d.SSPanel7->Caption(), QString::number(c.loaded));
            EXPECT_EQ(d.SSCommand1->Enabled(), c.addEnabled);
            if (c.loaded >= 2) {
                EXPECT_EQ(d.List1->item(1)->text(), "C:\\F2");
                EXPECT_EQ(d.List2->item(1)->text(), "F2 (C:)");
            }
            // Holds for the counts 22 and 32767 alike: row 21 is entry 22, which has no key.
            if (c.loaded >= 22) {
                EXPECT_EQ(d.List1->item(21)->text(), "error");  // no key 22
            }
        });
    }
}

// The comparison is exact and respects case, so "yes" leaves the box clear. A missing key behaves
// differently and ticks it, as the empty section test shows.
TEST_F(ExploringSetup, FullPathTicksTheBoxOnlyWhenExactlyYes) {
    for (const char* value : {"Yes", "yes", "No", "", "True"}) {
        SCOPED_TRACE(value);
        stored("Exploring", "FullPath", QString::fromLatin1(value));
        withSetup([&](frmExploring& d) { EXPECT_EQ(d.SSCheck1->Value(), QString(value) == "Yes"); });
    }
}

TEST_F(ExploringSetup, AddingTheOpenFolderAndADriveRootWithTheirShortNames) {
    withSetup([&](frmExploring& d) {
        d.Dir1->setCurrentRow(d.Dir1->rowOf("C:\\strip\\Sub"));  // highlighted only
        // Add takes the open folder, not the highlighted one, so this adds C:\strip although Sub
        // is highlighted.
        click(d.SSCommand1);
        open(d.Dir1, "C:\\strip\\Sub");
        EXPECT_EQ(d.SSPanel10->Caption(), "C:\\strip\\Sub");
        click(d.SSCommand1);
        open(d.Dir1, "C:\\");
        click(d.SSCommand1);
        click(d.SSCommand1);  // the same folder again
        EXPECT_EQ(texts(d.List1), (QStringList{"C:\\strip", "C:\\strip\\Sub", "C:\\", "C:\\"}));
        EXPECT_EQ(texts(d.List2), (QStringList{"strip (C:)", "Sub (C:)", " (C:)", " (C:)"}));
        EXPECT_EQ(d.SSPanel7->Caption(), "4");
        // Adding moves the focus to "done ".
        EXPECT_EQ(d.focusWidget(), d.SSCommand6);
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, false, false, false}));  // nothing selected
        click(d.SSCommand6);
    });
    // The switch and the count come first, then each entry's path directly followed by its short
    // name.
    EXPECT_EQ(keys(), (QStringList{"FullPath", "Items", "EItem1", "EItems1", "EItem2", "EItems2", "EItem3",
                                   "EItems3", "EItem4", "EItems4"}));
    EXPECT_EQ(read("Exploring", "FullPath"), "Yes");
    EXPECT_EQ(read("Exploring", "Items"), "4");
    EXPECT_EQ(read("Exploring", "EItem3"), "C:\\");
    // The leading blank has to survive being written and read back.
    EXPECT_EQ(read("Exploring", "EItems3"), " (C:)");
}

TEST_F(ExploringSetup, TheSelectionRuleAndTheMovesKeepBothListsInStep) {
    folders(3);
    withSetup([&](frmExploring& d) {
        pick(d.List1, 2);  // the last
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, true, true, false}));
        EXPECT_EQ(d.List2->currentRow(), 2);
        // Appends C:\strip as row 3 while the selection stays on row 2. That row is no longer the
        // last, so down becomes available.
        click(d.SSCommand1);  // adding below it allows a move down
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, true, true, true}));

        pick(d.List1, 1);
        // The list was F1, F2, F3, strip. Moving row 1 up gives F2, F1, F3, strip, and the
        // selection follows the entry to row 0, where up is off.
        click(d.SSCommand4);  // the second up: now first
        EXPECT_EQ(d.List1->currentRow(), 0);
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, true, false, true}));
        pick(d.List1, 2);
        // F3 moves from row 2 to row 3, giving F2, F1, strip, F3. Each move has to change both
        // lists alike, or a path would be saved with another folder's short name.
        click(d.SSCommand3);  // the next-to-last down: now last
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, true, true, false}));
        EXPECT_EQ(texts(d.List1), (QStringList{"C:\\F2", "C:\\F1", "C:\\strip", "C:\\F3"}));
        EXPECT_EQ(texts(d.List2), (QStringList{"F2 (C:)", "F1 (C:)", "strip (C:)", "F3 (C:)"}));

        pick(d.List1, 0);
        // Deleting clears the selection and does not pass it to a neighbour, so only Add stays
        // enabled.
        click(d.SSCommand2);
        EXPECT_EQ(texts(d.List2), (QStringList{"F1 (C:)", "strip (C:)", "F3 (C:)"}));
        EXPECT_EQ(d.List1->selectedItems().size(), 0);
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(d.SSPanel7->Caption(), "3");
        d.SSCheck1->setValue(false);
        click(d.SSCommand6);
    });
    EXPECT_EQ(read("Exploring", "FullPath"), "No");
    EXPECT_EQ(read("Exploring", "Items"), "3");
    EXPECT_EQ(read("Exploring", "EItem2"), "C:\\strip");
    EXPECT_EQ(read("Exploring", "EItems3"), "F3 (C:)");
}

TEST_F(ExploringSetup, TwentyEntriesAllowOneAddPerDelete) {
    // The loop variable hides the stored() helper inside this loop; folders() can still call it.
    for (int stored : {20, 22}) {
        SCOPED_TRACE(stored);
        folders(stored);
        withSetup([&](frmExploring& d) {
            EXPECT_FALSE(d.SSCommand1->Enabled());
            // With 22 entries a delete leaves 21, still above 20, yet Add comes back for one use.
            // With 20 it goes to 19 and back to 20. The second round shows that this repeats.
            for (int round = 0; round < 2; ++round) {
                pick(d.List1, 0);
                click(d.SSCommand2);
                EXPECT_TRUE(d.SSCommand1->Enabled());
                click(d.SSCommand1);
                EXPECT_FALSE(d.SSCommand1->Enabled());
            }
            EXPECT_EQ(d.List1->count(), stored);
            click(d.SSCommand6);
        });
        EXPECT_EQ(read("Exploring", "Items"), QString::number(stored));
        // Adds go to the end, so the highest key holds the folder just added, while the deletes
        // took F1 and F2 from the front.
        EXPECT_EQ(read("Exploring", QStringLiteral("EItem%1").arg(stored)), "C:\\strip");
    }
}

TEST_F(ExploringSetup, DoneWritesMissingEntriesBackAsErrorAndLeavesHigherKeys) {
    folders(4);
    // Only the path of entry 2 is removed; its short name stays stored.
    fp.settings().removeKey(kAppName, "Exploring", "EItem2");
    withSetup([&](frmExploring& d) {
        EXPECT_EQ(d.List1->item(1)->text(), "error");
        // Deletes the fourth entry, so the count written is 3 and EItem4 lies above it.
        pick(d.List1, 3);
        click(d.SSCommand2);
        click(d.SSCommand6);
    });
    EXPECT_EQ(read("Exploring", "Items"), "3");
    EXPECT_EQ(read("Exploring", "EItem2"), "error");
    EXPECT_EQ(read("Exploring", "EItem4"), "C:\\F4");  // above the count: untouched

    // An empty list writes the switch and the count alone.
    fp.settings().removeSection(kAppName, "Exploring");
    withSetup([&](frmExploring& d) { click(d.SSCommand6); });
    EXPECT_EQ(keys(), (QStringList{"FullPath", "Items"}));
    EXPECT_EQ(read("Exploring", "Items"), "0");
}

TEST_F(ExploringSetup, CancelAndTheCloseBoxWriteNothing) {
    folders(3);
    // Comparing the whole file also catches a rewrite that keeps the values but changes their
    // order or layout.
    const QByteArray before = settingsBytes();
    // The same edits are made once for each way of closing, so neither button may save them.
    const std::function<QWidget*(frmExploring&)> closers[] = {[](frmExploring& d) { return d.SSCommand8; },
                                                              [](frmExploring& d) { return d.SSPanel11; }};
    for (const auto& closer : closers) {
        withSetup([&](frmExploring& d) {
            click(d.SSCommand1);
            pick(d.List1, 1);
            click(d.SSCommand4);
            pick(d.List1, 2);
            click(d.SSCommand2);
            d.SSCheck1->setValue(false);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
            // Sent straight to the dialog, past whichever control has the focus.
            QCoreApplication::sendEvent(&d, &escape);
            EXPECT_TRUE(d.isVisible());
            // Nor where the keyboard sends it: to "done ", which the delete gave the focus, and
            // which acts on its click only.
            ASSERT_EQ(d.focusWidget(), d.SSCommand6);
            KeyWhereTheFocusIs(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            click(closer(d));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(settingsBytes(), before);
    }
}

TEST_F(ExploringSetup, ADriveThatCannotBeOpenedReportsAndReturnsToThePreviousDrive) {
    QDir().mkpath(fp.dir.path() + "/D/Music");
    // A points to a folder that is never created, which stands for a drive without a disk. D
    // points to a real one.
    fp.drives->drives.insert(QChar('A'), {fp.dir.path() + "/no-disk", {}});
    fp.drives->drives.insert(QChar('D'), {fp.dir.path() + "/D", {}});
    folders(1);
    withSetup([&](frmExploring& d) {
        d.Drive1->setDrive("D:");
        EXPECT_EQ(d.Dir1->Path(), "D:\\");
        EXPECT_EQ(d.SSPanel10->Caption(), "D:\\");
        click(d.SSCommand1);
        EXPECT_EQ(d.List2->item(1)->text(), " (D:)");
        EXPECT_TRUE(fp.dialogs->boxes.empty());

        d.Drive1->setDrive("a:");
        // The beep comes before the box, and nothing else is recorded, so the successful change to
        // D was silent.
        EXPECT_EQ(fp.dialogs->events, (std::vector<QString>{"beep", "box"}));
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_EQ(fp.dialogs->boxes[0].text,
                  "This removable drive is not mounted (no disk).\r\rPlease insert a disk and try again.");
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_EQ(fp.dialogs->boxes[0].title, "vantaSTRIP42");
        // Only the first two characters are compared, which leaves room for text after the drive
        // letter. Drive, folder and list all stay as they were before the failed change.
        EXPECT_EQ(d.Drive1->Drive().left(2), "d:");
        EXPECT_EQ(d.Dir1->Path(), "D:\\");
        EXPECT_EQ(d.List1->count(), 2);
    });
}

TEST_F(ExploringSetup, AFailedWriteKeepsTheDialogOpenWithItsList) {
    withSetup([&](frmExploring& d) {
        // Repeated adds of one folder are enough to make the settings far larger than the 64 bytes
        // allowed below.
        for (int k = 0; k < 20; ++k) click(d.SSCommand1);
        rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored, the write fails with an error that the dialog can report.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        click(d.SSCommand6);
        // The limit is lifted before the checks, as it applies to the whole process and would also
        // stop the second "done " from saving.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);

        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(fp.dialogs->boxes.size(), 1u);
        EXPECT_TRUE(fp.dialogs->boxes[0].text.startsWith("The Exploring folders could not be saved.\r\r"));
        EXPECT_EQ(fp.dialogs->boxes[0].style, 48);
        EXPECT_EQ(d.List1->count(), 20);
        click(d.SSCommand6);  // room again
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(read("Exploring", "Items"), "20");
}

// The arrow buttons draw their triangles themselves: disabled at load, they show them embossed
// in the shadow grey, nothing darker; enabled, in black.
TEST_F(ExploringSetup, DisabledArrowsLookDisabled) {
    folders(2);
    // Pixels darker than the button shadow, within the frame's dark edges.
    auto blackPixels = [](QWidget* button) {
        const QImage img = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        // Skips three pixels on each side so that the frame is not counted. A mid grey of 128,
        // 128, 128 has a qGray of 128 and is not below the limit, so it does not count as dark.
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    withSetup([&](frmExploring& d) {
        for (SSCommand* arrow : {d.SSCommand4, d.SSCommand3}) {
            EXPECT_FALSE(arrow->isEnabled());
            EXPECT_EQ(blackPixels(arrow), 0) << arrow->objectName().toStdString();
        }
        // Row 1 of two is the last, so up is enabled and its triangle can be checked in black.
        d.List1->setCurrentRow(1);
        ASSERT_TRUE(d.SSCommand4->isEnabled());
        EXPECT_GT(blackPixels(d.SSCommand4), 20);
    });
}

}  // namespace

TEST_F(ExploringSetup, TheDesignCaptions) {
    // Pairs an object name with its exact caption, including the blank at the end of "done " and
    // the one before a comma in the first text.
    const std::pair<const char*, const char*> captions[] = {
        {"SSPanel5", "To add a folder to the Exploring menu, navigate to the folder and click the "
                     "'Add Folder' button. To delete any selected folder , select that folder from the list "
                     "and click the 'Delete Folder' button. You may select up to 20 folders."},
        {"SSPanel8", "Current Drive:"},
        {"SSPanel3", "Current Folder:"},
        {"SSCommand1", "Add Folder"},
        {"SSCommand2", "Delete Folder"},
        {"SSPanel2", "Selected Folders:"},
        {"SSPanel9", "Number of selected folders:"},
        {"SSPanel4", "Current Folder:"},
        {"SSCheck1", "Show full path in Exploring menu"},
        {"SSCommand6", "done "},
        {"SSCommand8", "cancel"},
        {"SSCommand5", "help"},
    };
    withSetup([&](frmExploring& d) {
        for (const auto& [name, caption] : captions) {
            const auto* control = d.findChild<SSControl*>(name);
            // A missing control ends the body here, so the captions after it are not checked in
            // that run.
            ASSERT_NE(control, nullptr) << name;
            EXPECT_EQ(control->Caption(), QString::fromLatin1(caption)) << name;
        }
    });
}

// With Tahoma installed, the nine listed controls take it and every other keeps its design font.
TEST_F(ExploringSetup, TahomaSwitchesTheListedControlsOnly) {
    const char* switched[] = {"SSCheck1",   "SSPanel5",   "SSPanel7", "SSPanel10", "List1",
                              "SSCommand1", "SSCommand2", "Drive1",   "Dir1"};
    const char* kept[] = {"SSPanel1", "SSPanel11", "SSPanel8",   "SSPanel3",   "SSPanel2",
                          "SSPanel9", "SSPanel4",  "SSCommand6", "SSCommand8", "SSCommand5"};
    // The round without the font has to come first, because the file inserted for the second round
    // is not taken out again.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        // In this raw string the two backslashes after WINDOWS are two real characters and part of
        // the key.
        if (installed) fp.system->files.insert(R"(C:\WINDOWS\\FONTS\TAHOMA.TTF)", "tahoma.ttf");
        withSetup([&](frmExploring& d) {
            const auto family = [&d](const char* name) {
                return d.findChild<QWidget*>(name)->font().family();
            };
            // One comparison serves both rounds: the family must be Tahoma when the file is there
            // and must not be when it is missing.
            for (const char* name : switched) EXPECT_EQ(family(name) == "Tahoma", installed) << name;
            for (const char* name : kept) EXPECT_NE(family(name), QStringLiteral("Tahoma")) << name;
        });
    }
}

// The selection rule never disables "Delete Folder": with the selection taken away, it stays
// enabled, and then removes nothing.
TEST_F(ExploringSetup, DeselectingLeavesDeleteFolderEnabled) {
    folders(3);
    withSetup([&](frmExploring& d) {
        pick(d.List1, 1);
        ASSERT_EQ(buttons(d), (std::vector<bool>{true, true, true, true}));
        // A click with Ctrl held toggles the row, taking the selection away without choosing
        // another.
        QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          d.List1->visualItemRect(d.List1->item(1)).center());
        ASSERT_TRUE(d.List1->selectedItems().isEmpty());
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, true, false, false}));
        click(d.SSCommand2);
        EXPECT_EQ(d.List1->count(), 3);
        // The delete that removed nothing still runs the button's after-delete state, and this is
        // what finally disables it.
        EXPECT_EQ(buttons(d), (std::vector<bool>{true, false, false, false}));
    });
}
