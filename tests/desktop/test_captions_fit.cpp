// Every window of the program as it is drawn on a real X server: each shown caption, in its
// control's own font, fits the room the control draws it in (one line: its width; wrapped: its
// height), designed line breaks fall where the design puts them, no control covers another's
// text, and every designed face resolves to its mapped face.
#include "PanelFixture.h"
#include "alarms/Alarms.h"
#include "alarms/frmAlarm.h"
#include "alarms/frmSetAlarm.h"
#include "alarms/frmSetTimeDate.h"
#include "app/Program.h"
#include "controls/DesignFonts.h"
#include "controls/DriveList.h"
#include "controls/Grid.h"
#include "controls/SSControls.h"
#include "controls/SSControlsDraw.h"
#include "controls/TabStrip.h"
#include "panel/frmAbout.h"
#include "panel/frmResetWarning.h"
#include "preferences/frmMaintenance.h"
#include "preferences/frmPreference.h"
#include "quicknote/QuickNote.h"
#include "quicknote/frmQuickNote.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Half a pixel: what rounding of fractional advances may add.
constexpr double kSlack = 0.5;

// Names a control in a fault as its window's object name, a dot and its own, such as
// "frmAlarm.Label1". A control without a name leaves nothing after the dot.
QString Where(const QWidget* w) {
    return w->window()->objectName() + QLatin1Char('.') + w->objectName();
}

// Visibility is asked relative to the window, so a control on a hidden page does not count even
// though it was never hidden itself. A control of no width or height shows nothing and does not
// count either.
bool ShownIn(const QWidget* w, const QWidget* window) {
    return w->isVisibleTo(const_cast<QWidget*>(window)) && w->width() > 0 && w->height() > 0;
}

// The face a font is drawn in is its designed face's mapped face (or the designed face itself
// where that is installed).
void CheckFace(const QWidget* w, QStringList& faults) {
    // The font holds the family that was asked for; QFontInfo gives the family the system really
    // matched to it. The two differ wherever the designed face is not installed.
    const QString designed = w->font().family();
    const QString drawn = QFontInfo(w->font()).family();
    const bool installed = QFontDatabase::hasFamily(designed);
    const QString expected = installed ? designed : InstalledFace(designed);
    // Family names are compared without regard to case, so "arial" for "Arial" is no fault.
    if (drawn.compare(expected, Qt::CaseInsensitive) != 0)
        faults << QStringLiteral("%1: \"%2\" drawn in \"%3\", not \"%4\"")
                      .arg(Where(w), designed, drawn, expected);
}

// The widgets drawn over a control: its later siblings and its own children, where shown.
std::vector<QWidget*> Above(SSControl* c, QWidget* window) {
    // Children are painted over their parent, and Qt keeps siblings in stacking order, lowest
    // first. What covers c is therefore its own children and the siblings after it in the list;
    // those before it lie underneath.
    std::vector<QWidget*> out;
    for (QObject* o : c->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && ShownIn(w, window)) out.push_back(w);
    if (QWidget* parent = c->parentWidget()) {
        const QObjectList siblings = parent->children();
        for (qsizetype i = siblings.indexOf(c) + 1; i < siblings.size(); ++i)
            if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && ShownIn(w, window)) out.push_back(w);
    }
    return out;
}

// Checks one caption in three steps: its extent against the room, for a caption with runs of
// blanks the places where its lines break, and then whether another control lies over its ink. The
// first step measures a single line by its width and a wrapped caption by the cells of its glyphs.
void CheckCaption(SSControl* c, QWidget* window, QStringList& faults) {
    if (c->Caption().isEmpty()) return;
    if (auto* p = qobject_cast<SSPanel*>(c); p && p->FloodType() == 1) return;  // not drawn
    CheckFace(c, faults);
    // The glyphs are indexed by the characters of this string, so each loop below has to walk
    // shown and not the raw caption, whose positions may differ.
    const QString shown = ss3d::ShownCaption(c->Caption());
    const QRect room = c->CaptionRoom();
    const int flags = c->CaptionFlags();
    const std::vector<ss3d::CaptionGlyph> glyphs = ss3d::CaptionGlyphs(c->font(), room, flags, shown);
    const QFontMetricsF fm(c->font());
    const QString quoted = QLatin1Char('"') + shown.simplified() + QLatin1Char('"');
    if (!c->CaptionWraps()) {
        // Blanks at either end leave no ink, so they are not counted. In a room of 100 px a line
        // of 100.5 px still passes and one of 100.6 px is a fault.
        const double width = fm.horizontalAdvance(shown.trimmed());
        if (width > room.width() + kSlack)
            faults << QStringLiteral("%1: %2 is %3 px on one line in %4 px")
                          .arg(Where(c), quoted)
                          .arg(width)
                          .arg(room.width());
    } else {
        // The union of the cells of the characters that are not blank. Blanks stay out because
        // those left hanging at the end of a wrapped line may reach past the room without anything
        // being cut off.
        QRectF all;
        for (int i = 0; i < shown.size(); ++i)
            if (!shown.at(i).isSpace()) all = all.united(glyphs[i].cell);
        // QRect::bottom() is the last row inside the rectangle, not its lower edge, hence the + 1:
        // a room with top 0 and height 20 has bottom 19, and text may reach down to 20.5. The same
        // holds for right() in the check of the width.
        if (all.top() < room.top() - kSlack || all.bottom() > room.bottom() + 1 + kSlack)
            faults << QStringLiteral("%1: %2 needs %3 px in %4 px")
                          .arg(Where(c), quoted)
                          .arg(all.height())
                          .arg(room.height());
        if (all.left() < room.left() - kSlack || all.right() > room.right() + 1 + kSlack)
            faults << QStringLiteral("%1: %2 has a line wider than %3 px")
                          .arg(Where(c), quoted)
                          .arg(room.width());
        // A caption laid out with runs of blanks breaks its lines in those runs only.
        if (shown.contains(QStringLiteral("    "))) {
            // Starts at 1 because each character is compared with the one before it.
            for (int i = 1; i < shown.size(); ++i) {
                // A character begins a new line when its cell lies more than a pixel below that of
                // the character before; the pixel keeps small differences within one line from
                // counting as a break.
                const bool newLine =
                    glyphs[i].cell.top() > glyphs[i - 1].cell.top() + 1 && !shown.at(i).isSpace();
                if (!newLine) continue;
                // Counts the spaces that end just before the new line. Five of them before the
                // word pass, while a break after a single space gives 1 and is reported. Any other
                // character ends the count, so a break straight after a letter gives 0.
                int blanks = 0;
                for (int k = i - 1; k >= 0 && shown.at(k) == QLatin1Char(' '); --k) ++blanks;
                if (blanks < 4)
                    faults << QStringLiteral("%1: %2 breaks before \"%3\", not at a run of blanks")
                                  .arg(Where(c), quoted, shown.mid(i, 12));
            }
        }
    }
    // No control stands over the text.
    for (QWidget* over : Above(c, window)) {
        // Brings the covering widget into c's own coordinates, the ones the glyphs are in. A
        // child's geometry is already in them; a sibling's is in the parent's, so c's position is
        // taken off: with c at (10, 5), a sibling at (30, 5) comes to (20, 0).
        const QRect r = over->geometry().translated(over->parentWidget() == c ? QPoint() : -c->pos());
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i).isSpace()) continue;
            // The ink that shows: within the room, less the glyph's antialiased rim.
            const QRectF ink = glyphs[i].ink.adjusted(0.5, 0.5, -0.5, -0.5) & QRectF(room);
            if (!ink.isEmpty() && QRectF(r).intersects(ink)) {
                // The fault quotes up to six characters from the first one covered, which shows
                // where in the caption the overlap begins.
                faults
                    << QStringLiteral("%1 covers \"%2\" of %3").arg(Where(over), shown.mid(i, 6), Where(c));
                // One fault for each covering widget is enough; without the break every covered
                // character would add its own.
                break;
            }
        }
    }
}

// A label that wraps is judged by the height its text needs at the label's width, one that does
// not by the width of each of its lines.
void CheckLabel(QLabel* l, QStringList& faults) {
    if (l->text().isEmpty()) return;
    CheckFace(l, faults);
    const QFontMetricsF fm(l->font());
    // The contents rectangle leaves out the frame, so a label with a border has less room than its
    // size suggests.
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        const QRectF need = fm.boundingRect(QRectF(room), Qt::TextWordWrap | int(l->alignment()), l->text());
        if (need.height() > room.height() + kSlack)
            faults << QStringLiteral("%1: \"%2\" needs %3 px in %4 px")
                          .arg(Where(l), l->text())
                          .arg(need.height())
                          .arg(room.height());
    } else {
        // Line breaks in the text are honoured without word wrap too, so the lines are measured
        // one by one; measured as a single string, they would add up to a width that is never
        // drawn.
        for (const QString& line : l->text().split(QLatin1Char('\n'))) {
            const double width = fm.horizontalAdvance(line);
            if (width > room.width() + kSlack)
                faults << QStringLiteral("%1: \"%2\" is %3 px in %4 px")
                              .arg(Where(l), line)
                              .arg(width)
                              .arg(room.width());
        }
    }
}

// Only the current text is checked, since that is what the closed box shows; the entries of its
// list are not measured.
void CheckCombo(QComboBox* c, QStringList& faults) {
    CheckFace(c, faults);
    QStyleOptionComboBox option;
    // The style works out the edit field from the option alone, so the option must first take over
    // the control's rectangle and state. The field is what remains beside the frame and the arrow.
    option.initFrom(c);
    option.editable = c->isEditable();
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
    const double width = QFontMetricsF(c->font()).horizontalAdvance(c->currentText());
    if (width > field.width() + kSlack)
        faults << QStringLiteral("%1: \"%2\" is %3 px in %4 px")
                      .arg(Where(c), c->currentText())
                      .arg(width)
                      .arg(field.width());
}

void CheckGrid(Grid* g, QStringList& faults) {
    CheckFace(g, faults);
    // Qt's item views keep the focus frame margin plus one pixel free on each side of a cell's
    // text. With a margin of 2 that makes 2 * (2 + 1) = 6 px, so a column of 64 px has 58 px for
    // text.
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    const QFontMetricsF fm(g->font());
    for (int row = 0; row < g->Rows(); ++row)
        for (int col = 0; col < g->Cols(); ++col) {
            const QString text = g->TextMatrix(row, col);
            // A hidden column, or one set to width 0, may hold text that is not meant to be seen;
            // without this test it would be reported as too wide.
            if (text.isEmpty() || g->isColumnHidden(col) || g->columnWidth(col) == 0) continue;
            const int room = g->columnWidth(col) - margin;
            if (fm.horizontalAdvance(text) > room + kSlack)
                faults << QStringLiteral("%1 cell %2,%3: \"%4\" is %5 px in %6 px")
                              .arg(Where(g))
                              .arg(row)
                              .arg(col)
                              .arg(text)
                              .arg(fm.horizontalAdvance(text))
                              .arg(room);
        }
}

// The desktop's default font while the windows are checked: a control drawn in it took no
// design font.
const QFont kDesktopFont(QStringLiteral("Courier New"), 17);

// Every fault of the captions a window shows.
QStringList CaptionFaults(QWidget* window) {
    // Goes through all descendants of the window, at any depth, but not the window itself. Each is
    // checked by the first kind that matches, and kinds not listed get only the font check.
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!ShownIn(w, window)) continue;
        // The desktop font is recognised by its size of 17 points alone, so no design font may
        // have that size. Unnamed widgets and those named qt_ are parts Qt makes for itself and
        // may keep the default font.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->font().pointSizeF() == kDesktopFont.pointSizeF())
            faults << QStringLiteral("%1 takes the desktop's font, not a design font").arg(Where(w));
        if (auto* c = qobject_cast<SSControl*>(w))
            CheckCaption(c, window, faults);
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull() && !l->objectName().isEmpty())
            CheckLabel(l, faults);
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !qobject_cast<DriveList*>(w))
            CheckCombo(combo, faults);  // a drive's label is the system's, of any length
        else if (auto* g = qobject_cast<Grid*>(w))
            CheckGrid(g, faults);
        else if (auto* tabs = qobject_cast<QTabBar*>(w); tabs && tabs->sizeHint().width() > tabs->width())
            faults << QStringLiteral("%1: the tabs need %2 px in %3 px")
                          .arg(Where(tabs))
                          .arg(tabs->sizeHint().width())
                          .arg(tabs->width());
    }
    return faults;
}

// Hidden windows are passed over, because a window of the same name may still exist after it was
// closed.
QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Runs `open`, which shows a modal window named `name`, and `body` inside that window's loop;
// then closes it.
bool InModal(const char* name, const std::function<void()>& open, const std::function<void(QWidget*)>& body) {
    // A modal window keeps open() from returning until it closes, so the work has to come from a
    // timer that fires inside the window's own loop. The name must be the one the window really
    // has: nothing here closes a window of another name, and open() would then not return.
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = TopLevel(name);
        if (!w || ran) return;
        // Set, and the timer stopped, before anything below runs an event loop; otherwise a
        // further timeout could enter here again and run body twice.
        ran = true;
        poll.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        body(w);
        // Rejecting the dialog ends its loop, which lets open() return. This runs after body, so
        // the window stays open for as long as body needs it, including for further windows opened
        // from it.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    poll.start();
    open();
    QCoreApplication::processEvents();
    // False means that open() came back without the window ever being found; the callers turn that
    // into a test failure.
    return ran;
}

// With VS_SHOTS set to a folder, every window checked is saved there as a picture, to look at.
void Shot(QWidget* window) {
    const QString folder = qEnvironmentVariable("VS_SHOTS");
    if (folder.isEmpty()) return;
    // Static, so the numbers run on through all tests of one process and keep the pictures in the
    // order of the checks: 001-frmPreference.png, then 002. The folder must exist already, as
    // saving creates none.
    static int n = 0;
    window->grab().save(QStringLiteral("%1/%2-%3.png")
                            .arg(folder)
                            .arg(++n, 3, 10, QLatin1Char('0'))
                            .arg(window->objectName()));
}

// A macro and not a function, so that a failure is reported at the line of the test that used it.
// The picture is taken before the check, so a window with faults is saved as well. The argument is
// evaluated more than once and should have no side effects.
#define EXPECT_FITS(window)                                                                                  \
    do {                                                                                                     \
        Shot(window);                                                                                        \
        const QStringList faults = CaptionFaults(window);                                                    \
        EXPECT_TRUE(faults.isEmpty()) << (window)->objectName().toStdString() << ":\n"                       \
                                      << faults.join("\n").toStdString();                                    \
    } while (0)

// Runs the whole program on the fake platform, with the desktop font swapped for one that no
// design uses, so that a control left without its design font stands out.
class CaptionsFit : public PanelFixture {
protected:
    void SetUp() override {
        // Must come before the program is made: its windows take the application's font as their
        // default when they are built.
        QApplication::setFont(kDesktopFont);
        // The longest names and figures: a Wednesday in September, at 12:59:59 in the afternoon.
        fp.clock->set(QDateTime(QDate(2026, 9, 30), QTime(12, 59, 59)));
        program = std::make_unique<Program>(fp.platform);
        program->Start();
        fp.clock->advance(2000);
    }
    void TearDown() override {
        // The application's font belongs to the whole process, so it is put back for the tests
        // that follow.
        QApplication::setFont(desktop_);
        program.reset();
        // Objects handed to deleteLater() are deleted only once this event is delivered.
        // Delivering it here keeps windows of one test from living on into the next, where
        // TopLevel() looks windows up by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Triggering an entry runs what is connected to it at once, so for a modal dialog this returns
    // only after the dialog has closed. That is why the dialogs are opened through InModal().
    void choose(const char* entry) { program->clock().menu().entry(QString::fromLatin1(entry))->trigger(); }
    frmClock& clock() { return program->clock(); }

    std::unique_ptr<Program> program;

private:
    // Read while the fixture is constructed, before SetUp() replaces the application's font.
    QFont desktop_ = QApplication::font();
};

TEST_F(CaptionsFit, EveryDialogShowsItsCaptionsWhole) {
    stored("Exploring", "Items", "1");
    stored("Exploring", "EItem1", "C:\\Windows\\Desktop");
    stored("Exploring", "EItems1", "Desktop (C:)");
    stored("Addin", "Addin", "1");
    stored("Addin", "Addin1", "Calendar");
    stored("Alarm", "NumAlarm", "1");
    // Three months after the date the clock is set to, so this alarm does not fall due while the
    // dialogs are open.
    stored("Alarm", "Date1", "12/29/2026");
    stored("Alarm", "Time1", "4:55:10 PM");
    stored("Alarm", "Reminder1", "Wednesday meeting");

    const struct {
        const char* menuEntry;
        const char* window;
        std::function<void(QWidget*)> more;  // further states of the same window
    } dialogs[] = {
        {"mnuPreference", "frmPreference",
         [](QWidget* w) {
             auto* d = static_cast<frmPreference*>(w);
             // The tab the dialog opens on has been checked before this runs, so the loop takes
             // only tabs 2 to 4. The events are processed after each change so that the new page
             // is in place when it is measured.
             for (int tab = 2; tab <= 4; ++tab) {
                 d->TabStrip1->setSelectedItem(tab);
                 QCoreApplication::processEvents();
                 SCOPED_TRACE(tab);
                 EXPECT_FITS(w);
             }
         }},
        {"mnuConfigure", "frmConfigure", {}},
        {"mnuExploringSetup", "frmExploring", {}},
        {"mnuAddin", "frmAddin", {}},
        {"mnuSet", "frmSetAlarm",
         [this](QWidget* w) {
             auto* list = static_cast<frmSetAlarm*>(w);
             // A modal window inside a modal window: the click does not return until the editor is
             // closed, so InModal() is used once more, within the list's own loop.
             EXPECT_TRUE(InModal(
                 "frmSetTimeDate", [list] { QTest::mouseClick(list->SSCommand1, Qt::LeftButton); },
                 [](QWidget* editor) { EXPECT_FITS(editor); }));
         }},
        {"mnuVersion", "frmAbout",
         [this](QWidget* w) {
             // Held by the unique_ptr although it has w as its parent: it is deleted at the end of
             // this block, which also takes it off w's children, so w does not delete it again.
             auto maintenance = std::make_unique<frmMaintenance>(clock(), w);
             maintenance->Form_Load();
             maintenance->show();
             EXPECT_TRUE(QTest::qWaitForWindowExposed(maintenance.get()));
             EXPECT_FITS(maintenance.get());
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.window);
        EXPECT_TRUE(InModal(
            d.window, [&] { choose(d.menuEntry); },
            [&](QWidget* w) {
                // The dialog is checked as it opens first; the further states come after, since
                // they change it.
                EXPECT_FITS(w);
                if (d.more) d.more(w);
            }))
            << d.menuEntry << " opened no " << d.window;
    }
}

TEST_F(CaptionsFit, TheModelessWindowsShowTheirCaptionsWhole) {
    // The ringing alarm.
    stored("Alarm", "NumAlarm", "1");
    // Due at 1:00 PM on the day the clock is set to. SetUp() starts at 12:59:59 and lets two
    // seconds pass, so the alarm's minute has come when the clock moves on below.
    stored("Alarm", "Date1", "9/30/2026");
    stored("Alarm", "Time1", "1:00 PM");
    stored("Alarm", "Reminder1", "Wednesday meeting");
    fp.clock->advance(5000);
    // ASSERT and not EXPECT, because the window is used right after and a null pointer must end
    // the test here.
    ASSERT_NE(program->alarms().alarmWindow(), nullptr);
    QWidget* alarm = program->alarms().alarmWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(alarm));
    EXPECT_FITS(alarm);

    // The low-disk warning.
    fp.drives->drives[QLatin1Char('C')].space = DiskSpace{10 * 1048576ULL, 100 * 1048576ULL};
    clock().StartLowDiskCheck(QStringLiteral("C"), 200);
    // The warning is awaited in fake time: 25 seconds pass at once, without the test really
    // waiting.
    fp.clock->advance(25000);
    ASSERT_NE(clock().ResetWarning(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(clock().ResetWarning()));
    EXPECT_FITS(clock().ResetWarning());

    // The note with its toolbar out.
    frmQuickNote& note = program->quickNote().window();
    note.show();
    note.ShowNoteToolbar();
    // Two seconds in 40 steps of 50 ms, for the toolbar to come out fully before the note is
    // measured.
    for (int i = 0; i < 40; ++i) fp.clock->advance(50);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&note));
    EXPECT_FITS(&note);
}

// The panel's two rows in every style, on their longest texts, with and without the flood bar;
// the overlay text over the bar is as large as the row's own. The rows are designed 1935 twips
// wide: they hold a drive figure up to 9,999.99 Mb, and the three-drive style three figures of
// up to 999 Mb, at that width; for larger figures (a disk of terabytes) the panel widens, and
// stays on the screen.
TEST_F(CaptionsFit, ThePanelShowsEveryStyleWhole) {
    constexpr quint64 kMb = 1048576;
    const struct {
        const char* what;
        // 999999 * kMb / 100 is 9,999.99 Mb; multiplying first keeps the two decimals, and the
        // product still fits 64 bits. The 2,000,000,000,000 bytes of the second row come to about
        // 1,907,348.63 Mb, three digits more.
        quint64 oneDrive, threeDrives;  // free bytes of C, and of D, E and F
        bool designedWidth;  // the texts fit the rows at 1935 twips
    } disks[] = {
        {"the longest figures the rows hold", 999999 * kMb / 100, 999 * kMb, true},
        {"disks of terabytes", 2000000000000ULL, 2000000000000ULL, false},
    };
    stored("Primary", "PD1", "C");
    stored("Primary", "PD2", "C");
    stored("Primary", "PD3", "D");
    stored("Primary", "PD4", "E");
    stored("Primary", "PD5", "F");
    // SetUp() has already started a program without these drive settings, so a new one takes its
    // place and starts with them stored.
    program = std::make_unique<Program>(fp.platform);
    program->Start();
    fp.clock->advance(2000);
    fp.memory->value = MemoryStatus{100, 1ULL << 34, 1ULL << 34, 1ULL << 35, 1ULL << 35};
    clock().ToggleSecondRow();
    clock().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock()));
    // Taken once, before any style is set, as the size the overlay labels are held to below.
    const QFont row = clock().SSPanel1->font();
    for (const auto& disk : disks) {
        SCOPED_TRACE(disk.what);
        // C comes first, since the others borrow its root: indexing makes an empty entry for a
        // drive that is not there yet, and one without a root is given that of C.
        for (QChar letter : {u'C', u'D', u'E', u'F'}) {
            FakeDrives::Drive& d = fp.drives->drives[letter];
            if (d.nativeRoot.isEmpty()) d.nativeRoot = fp.drives->drives[u'C'].nativeRoot;
            d.space = DiskSpace{letter == u'C' ? disk.oneDrive : disk.threeDrives, 4000000000000ULL};
        }
        for (bool flood : {false, true}) {
            clock().state().CurrentPFlood = flood;
            clock().state().CurrentSFlood = flood;
            for (int style = 1; style <= 25; ++style) {
                clock().SetPStyle(style);
                // The secondary row has 12 styles against the primary's 25, so it starts over:
                // primary 12 goes with secondary 12, 13 with 1 and 25 with 1 again.
                clock().SetSStyle(1 + (style - 1) % 12);
                // The captions are read and measured only after a tick, so that they show the
                // style and the disk figures just set.
                fp.clock->advance(1000);
                SCOPED_TRACE(QStringLiteral("primary %1 \"%2\", secondary %3 \"%4\", flood %5")
                                 .arg(style)
                                 .arg(clock().SSPanel1->Caption())
                                 .arg(1 + (style - 1) % 12)
                                 .arg(clock().SSPanel2->Caption())
                                 .arg(flood)
                                 .toStdString());
                EXPECT_FITS(&clock());
                // 1935 twips are 129 px at 15 twips to the pixel. With larger figures the panel
                // may widen, so only its place on the screen is checked then.
                if (disk.designedWidth) {
                    EXPECT_EQ(Twips(&clock()).Width(), 1935);
                }
                EXPECT_TRUE(fp.platform.screen->geometry().contains(Twips(&clock()).pixelRect()));
                // A row that wrapped would be judged by its height in CheckCaption() and could
                // pass although its text no longer stands on one line.
                for (SSPanel* r : {clock().SSPanel1, clock().SSPanel2}) EXPECT_FALSE(r->CaptionWraps());
                for (QLabel* overlay : {clock().Label1, clock().Label2}) {
                    EXPECT_FALSE(overlay->wordWrap());
                    // QFontInfo gives the size of the font really matched, so the comparison holds
                    // whether a font was set in points or in pixels.
                    EXPECT_EQ(QFontInfo(overlay->font()).pixelSize(), QFontInfo(row).pixelSize());
                }
            }
        }
    }
}

}  // namespace
