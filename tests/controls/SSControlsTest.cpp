// The 3D controls driven as a user drives them: real mouse and key events on shown widgets.
#include "controls/SSControls.h"
#include "controls/Twips.h"
#include "controls/VbColor.h"
#include "support/FakePlatform.h"  // readable QString failures
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the control raised, in order.
struct EventLog {
    // A mouse line holds the name, button, shift state and position, as in "MouseDown 1 0 150,75".
    // Lines do not say which control raised them, so a test that watches several tells them apart
    // by order.
    QStringList lines;
    // The control is the context of its own connections, so they end when it is deleted. The
    // handlers write into this log, which therefore has to outlive every control it watches.
    void watch(SSControl* c) {
        // This is a local of watch, so the handlers below take a copy of it; a reference would
        // dangle once watch returns.
        auto mouse = [](const char* name, const VbMouse& m) {
            return QStringLiteral("%1 %2 %3 %4,%5").arg(name).arg(m.button).arg(m.shift).arg(m.x).arg(m.y);
        };
        QObject::connect(c, &SSControl::Click, c, [this] { lines << "Click"; });
        QObject::connect(c, &SSControl::DblClick, c, [this] { lines << "DblClick"; });
        QObject::connect(c, &SSControl::MouseDown, c,
                         [=, this](const VbMouse& m) { lines << mouse("MouseDown", m); });
        QObject::connect(c, &SSControl::MouseUp, c,
                         [=, this](const VbMouse& m) { lines << mouse("MouseUp", m); });
        QObject::connect(c, &SSControl::KeyPress, c,
                         [this](int k) { lines << QStringLiteral("KeyPress %1").arg(k); });
    }
};

// A window that records every mouse event that reaches it past its controls.
class Host : public QWidget {
public:
    QStringList reached;

protected:
    // Qt passes a mouse event that a child ignores on to its parent, so an entry here means that a
    // control let one through.
    void mousePressEvent(QMouseEvent*) override { reached << "press"; }
    void mouseReleaseEvent(QMouseEvent*) override { reached << "release"; }
    void mouseDoubleClickEvent(QMouseEvent*) override { reached << "dblclick"; }
    void contextMenuEvent(QContextMenuEvent*) override { reached << "contextmenu"; }
};

// Wraps a constructor in a plain function, so that controls of different types can be made through
// one pointer type and kept in a table. The parent owns the result.
template <class T> SSControl* New(QWidget* parent) {
    return new T(parent);
}
struct Kind {
    const char* name;
    SSControl* (*make)(QWidget*);
};
const Kind kKinds[] = {
    {"SSPanel", New<SSPanel>}, {"SSCommand", New<SSCommand>}, {"SSOption", New<SSOption>},
    {"SSCheck", New<SSCheck>}, {"SSFrame", New<SSFrame>},
};
// Returns the maker function for a kind's name, or null when the table has no such name. addKind
// calls the maker without a check, so the names in the case tables must match kKinds exactly.
SSControl* (*MakerOf(const QString& kind))(QWidget*) {
    for (const Kind& k : kKinds)
        if (kind == QLatin1String(k.name)) return k.make;
    return nullptr;
}

class ControlsTest : public ::testing::Test {
protected:
    // The window is shown and exposed before any control is added, because focus and pictures
    // depend on a live window. An ASSERT cannot be used in a constructor, hence the EXPECT.
    ControlsTest() {
        host.resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // A control of 1500 x 450 twips (100 x 30 pixels) at left 150, each below the one before.
    template <class T> T* add(const char* name = "Control1") {
        // The cast holds because New<T> has just made a T.
        return static_cast<T*>(addKind(New<T>, name));
    }
    SSControl* addKind(SSControl* (*make)(QWidget*), const char* name = "Control1",
                       QWidget* parent = nullptr) {
        if (!parent) parent = &host;
        // Counted before the new control is made, so the first one gets row 0. Rows are 525 twips
        // apart, 35 pixels for controls 30 pixels high. A test that deletes its control after each
        // case gets row 0 again for the next.
        const auto row = parent->findChildren<SSControl*>(Qt::FindDirectChildrenOnly).size();
        SSControl* c = make(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setCaption(QStringLiteral("Caption"));
        Twips(c).Move(150, 150 + 525 * double(row), 1500, 450);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        c->show();
        log.watch(c);
        return c;
    }

    // Declared before the window so that it is destroyed after it; the controls' handlers refer to
    // this log for as long as the controls live.
    EventLog log;
    Host host;
};

// --- Mouse

struct MouseCase {
    const char* kind;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint release;  // pixels within the control; outside it for a slide-off
    QStringList expected;
};

// Events report twips at 15 to the pixel, so a press at this point is logged as 150,75.
const QPoint kIn(10, 5);
// The controls are 30 pixels high, so 100 lies below them. A release here is logged as 150,1500.
const QPoint kOff(10, 100);

// In the expected lines the buttons are 1 for left, 2 for right and 4 for middle. The shift state
// adds up its keys: Shift and Control together give 3, Alt gives 4. Only a left press released
// over the control ends in a Click, and it comes after the MouseUp.
const MouseCase kMouseCases[] = {
    {"SSPanel", Qt::LeftButton, {}, kIn, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,75", "Click"}},
    {"SSPanel", Qt::RightButton, {}, kIn, {"MouseDown 2 0 150,75", "MouseUp 2 0 150,75"}},
    {"SSPanel", Qt::MiddleButton, {}, kIn, {"MouseDown 4 0 150,75", "MouseUp 4 0 150,75"}},
    {"SSPanel",
     Qt::LeftButton,
     Qt::ShiftModifier | Qt::ControlModifier,
     kIn,
     {"MouseDown 1 3 150,75", "MouseUp 1 3 150,75", "Click"}},
    {"SSPanel",
     Qt::LeftButton,
     Qt::AltModifier,
     kIn,
     {"MouseDown 1 4 150,75", "MouseUp 1 4 150,75", "Click"}},
    // A panel button gets its flat look back even when the pointer slid off; no Click.
    {"SSPanel", Qt::LeftButton, {}, kOff, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,1500"}},
    {"SSCommand", Qt::LeftButton, {}, kIn, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,75", "Click"}},
    {"SSCommand", Qt::RightButton, {}, kIn, {"MouseDown 2 0 150,75", "MouseUp 2 0 150,75"}},
    {"SSCommand", Qt::MiddleButton, {}, kIn, {"MouseDown 4 0 150,75", "MouseUp 4 0 150,75"}},
    // Sliding off a push button cancels it: no MouseUp, no Click.
    {"SSCommand", Qt::LeftButton, {}, kOff, {"MouseDown 1 0 150,75"}},
    {"SSCommand", Qt::RightButton, {}, kOff, {"MouseDown 2 0 150,75"}},
    {"SSOption", Qt::LeftButton, {}, kIn, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,75", "Click"}},
    {"SSOption", Qt::RightButton, {}, kIn, {"MouseDown 2 0 150,75", "MouseUp 2 0 150,75"}},
    {"SSOption", Qt::LeftButton, {}, kOff, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,1500"}},
    {"SSCheck", Qt::LeftButton, {}, kIn, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,75", "Click"}},
    {"SSCheck", Qt::RightButton, {}, kIn, {"MouseDown 2 0 150,75", "MouseUp 2 0 150,75"}},
    {"SSCheck", Qt::LeftButton, {}, kOff, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,1500"}},
    {"SSFrame", Qt::LeftButton, {}, kIn, {"MouseDown 1 0 150,75", "MouseUp 1 0 150,75", "Click"}},
    {"SSFrame", Qt::RightButton, {}, kIn, {"MouseDown 2 0 150,75", "MouseUp 2 0 150,75"}},
};

TEST_F(ControlsTest, MouseButtonsRaiseTheirEvents) {
    for (const MouseCase& mc : kMouseCases) {
        SCOPED_TRACE(testing::Message()
                     << mc.kind << " button " << int(mc.button) << " release at " << mc.release.y());
        log.lines.clear();
        host.reached.clear();
        // The press always lands inside the control; only the release point varies between cases.
        SSControl* c = addKind(MakerOf(QString::fromLatin1(mc.kind)));
        QTest::mousePress(c, mc.button, mc.modifiers, kIn);
        QTest::mouseRelease(c, mc.button, mc.modifiers, mc.release);
        EXPECT_EQ(log.lines, mc.expected);
        EXPECT_EQ(host.reached, QStringList()) << "the window behind the control got the mouse";
        // Deleting the control takes its connections along and frees its row, so every case starts
        // from the same layout.
        delete c;
    }
}

// What the window system sends for a double-click: press, release, double-click, release.
void DoubleClick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, kIn);
    QTest::mouseDClick(w, Qt::LeftButton, {}, kIn);
    // The double-click event stands for the second press alone, so its release is sent separately.
    // The last MouseUp in the expected lines comes from here.
    QTest::mouseRelease(w, Qt::LeftButton, {}, kIn);
}

struct DoubleClickCase {
    const char* kind;
    QStringList expected;
};

TEST_F(ControlsTest, DoubleClickIsDblClickOrASecondPress) {
    // The second press shows up in one of two ways. Panel, frame and option raise DblClick in
    // place of the second MouseDown, and the last release brings a MouseUp but no second Click.
    // Push button and check box run the whole sequence twice.
    const QStringList down{"MouseDown 1 0 150,75"}, up{"MouseUp 1 0 150,75"};
    const DoubleClickCase cases[] = {
        {"SSPanel", down + up + QStringList{"Click", "DblClick"} + up},
        {"SSFrame", down + up + QStringList{"Click", "DblClick"} + up},
        {"SSOption", down + up + QStringList{"Click", "DblClick"} + up},
        // A push button and a check box count each press.
        {"SSCommand", down + up + QStringList{"Click"} + down + up + QStringList{"Click"}},
        {"SSCheck", down + up + QStringList{"Click"} + down + up + QStringList{"Click"}},
    };
    for (const DoubleClickCase& dc : cases) {
        SCOPED_TRACE(dc.kind);
        log.lines.clear();
        SSControl* c = addKind(MakerOf(QString::fromLatin1(dc.kind)));
        DoubleClick(c);
        EXPECT_EQ(log.lines, dc.expected);
        // The cast gives null for the other kinds, so only a check box is tested for its value.
        if (auto* check = qobject_cast<SSCheck*>(c)) {
            EXPECT_FALSE(check->Value()) << "ticked twice is clear";
        }
        delete c;
    }
}

TEST_F(ControlsTest, RightButtonOnAControlOpensNoMenuOfTheWindow) {
    SSPanel* panel = add<SSPanel>();
    // A context menu request is an event of its own, apart from the right press, so it is built
    // and sent by hand. Left unhandled it would travel up to the window.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, kIn, panel->mapToGlobal(kIn));
    QApplication::sendEvent(panel, &menu);
    EXPECT_EQ(host.reached, QStringList());
}

TEST_F(ControlsTest, DisabledControlsSwallowTheMouseAndRaiseNothing) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        log.lines.clear();
        host.reached.clear();
        SSControl* c = addKind(k.make);
        c->setEnabled(false);
        // Together with the double-click below this makes three left presses. Had they counted, a
        // check box would end up ticked, since three changes from clear leave it on.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(c, b, {}, kIn);
        DoubleClick(c);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, kIn, c->mapToGlobal(kIn));
        QApplication::sendEvent(c, &menu);
        EXPECT_EQ(log.lines, QStringList());
        EXPECT_EQ(host.reached, QStringList());
        if (auto* check = qobject_cast<SSCheck*>(c)) {
            EXPECT_FALSE(check->Value());
        }
        if (auto* option = qobject_cast<SSOption*>(c)) {
            EXPECT_FALSE(option->Value());
        }

        // Turning the control on again shows that the ignored presses left nothing behind that
        // blocks the next click.
        c->setEnabled(true);
        QTest::mouseClick(c, Qt::LeftButton, {}, kIn);
        EXPECT_TRUE(log.lines.contains("Click")) << "enabled again, it clicks";
        delete c;
    }
}

TEST_F(ControlsTest, ALabelOnADisabledPanelPassesNothingToTheWindow) {
    SSPanel* panel = add<SSPanel>();
    auto* label = new QLabel(QStringLiteral("over the bar"), panel);
    label->setGeometry(2, 2, 90, 20);
    label->show();
    // Disabling a panel disables the label inside it as well, so neither of them handles the
    // clicks itself, and still the window must not see them.
    panel->setEnabled(false);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(log.lines, QStringList());
    EXPECT_EQ(host.reached, QStringList());

    panel->setEnabled(true);
    // The label starts at (2, 2), so its point (5, 5) is (7, 7) on the panel, which is 105,105 in
    // twips.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log.lines, (QStringList{"MouseDown 1 0 105,105", "MouseUp 1 0 105,105", "Click"}))
        << "on an enabled panel the label's clicks are the panel's";
}

TEST_F(ControlsTest, AMouseUpThatClosesTheControlEndsQuietly) {
    // The pointer turns null by itself when the panel is deleted, which is how the test can tell
    // afterwards.
    QPointer<SSControl> panel = add<SSPanel>();
    // The handler deletes the control while that control is still raising MouseUp. The log was
    // connected earlier and runs first, so the line is recorded. The control must then notice that
    // it is gone and touch nothing more, not even to raise Click.
    QObject::connect(panel, &SSControl::MouseUp, panel, [&] { delete panel; });
    QTest::mousePress(panel, Qt::LeftButton, {}, kIn);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, kIn);
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(log.lines, (QStringList{"MouseDown 1 0 150,75", "MouseUp 1 0 150,75"})) << "no Click";
}

TEST_F(ControlsTest, PushButtonLooksPressedOnlyWhileHeldOverIt) {
    auto* button = add<SSCommand>();
    button->setFocusPolicy(Qt::NoFocus);  // no focus mark in the pictures
    const QImage up = button->grab().toImage();
    QTest::mousePress(button, Qt::LeftButton, {}, kIn);
    const QImage down = button->grab().toImage();
    // The button stays held throughout. Sliding off only changes the look back to raised, and
    // returning presses it again, so the look follows the pointer and not just the first press.
    QTest::mouseMove(button, kOff);
    const QImage slidOff = button->grab().toImage();
    QTest::mouseMove(button, kIn);
    const QImage back = button->grab().toImage();
    QTest::mouseRelease(button, Qt::LeftButton, {}, kIn);
    EXPECT_NE(down, up);
    EXPECT_EQ(slidOff, up);
    EXPECT_EQ(back, down);
    EXPECT_EQ(button->grab().toImage(), up);
}

// --- Keys and focus

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char character;  // sent as typed text when set
    QStringList expected;
};

TEST_F(ControlsTest, KeysWhileFocusedRaiseKeyPressWithTheirCode) {
    // The codes are character codes: Control+C gives 3, and both Enter keys give 13. Keys without
    // a character, such as the arrows and F1, raise nothing, and neither do Delete or Alt with a
    // letter. Space also acts as a click, after its KeyPress.
    const KeyCase cases[] = {
        {Qt::Key_Return, {}, 0, {"KeyPress 13"}},
        {Qt::Key_Enter, Qt::KeypadModifier, 0, {"KeyPress 13"}},
        {Qt::Key_Escape, {}, 0, {"KeyPress 27"}},
        {Qt::Key_Backspace, {}, 0, {"KeyPress 8"}},
        {Qt::Key_A, {}, 0, {"KeyPress 97"}},
        {Qt::Key_A, Qt::ShiftModifier, 'A', {"KeyPress 65"}},
        {Qt::Key_5, {}, 0, {"KeyPress 53"}},
        {Qt::Key_C, Qt::ControlModifier, 0, {"KeyPress 3"}},
        {Qt::Key_Space, {}, 0, {"KeyPress 32", "Click"}},
        {Qt::Key_X, Qt::AltModifier, 0, {}},
        {Qt::Key_Left, {}, 0, {}},
        {Qt::Key_F1, {}, 0, {}},
        {Qt::Key_Delete, {}, 0, {}},
    };
    auto* button = add<SSCommand>();
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    for (const KeyCase& kc : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << QKeySequence(kc.key | kc.modifiers).toString().toStdString());
        log.lines.clear();
        // A bare Key_A arrives as the small letter, 97. The capital is therefore sent as the
        // character itself, which gives 65.
        if (kc.character)
            QTest::keyClick(button, kc.character, kc.modifiers);
        else
            QTest::keyClick(button, kc.key, kc.modifiers);
        EXPECT_EQ(log.lines, kc.expected);
    }
}

TEST_F(ControlsTest, SpaceActsAsAClickOnTheFocusableControls) {
    auto* check = add<SSCheck>("Check1");
    auto* option = add<SSOption>("Option1");
    check->setFocus();
    // A space turns the focused control on just as a click would, raising KeyPress before Click.
    // The log at the end shows that the order holds for both kinds.
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_TRUE(check->Value());
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Space);
    EXPECT_TRUE(option->Value());
    EXPECT_EQ(log.lines, (QStringList{"KeyPress 32", "Click", "KeyPress 32", "Click"}));
}

TEST_F(ControlsTest, EnterAndEscapeLeaveADialogOpen) {
    // A QDialog closes on Escape and may act on Enter through a default button. It stays open here
    // only if the focused control keeps these keys to itself.
    QDialog dialog;
    auto* button = new SSCommand(&dialog);
    Twips(button).Move(150, 150, 1500, 450);
    log.watch(button);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // A rejected dialog also has result 0, so the check that it is still visible is the one that
    // tells Escape had no effect.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(log.lines, (QStringList{"KeyPress 13", "KeyPress 27"}));
}

TEST_F(ControlsTest, TabAndClickFocusTheButtonsButNeverAPanelOrFrame) {
    auto* first = add<SSCommand>("SSCommand1");
    add<SSPanel>("SSPanel1");
    add<SSFrame>("SSFrame1");
    auto* option = add<SSOption>("SSOption1");
    auto* check = add<SSCheck>("SSCheck1");
    auto* panel = host.findChild<SSPanel*>("SSPanel1");
    // Qt reports a focus widget only while one of its windows is active.
    host.activateWindow();
    QTest::mouseClick(first, Qt::LeftButton, {}, kIn);
    // The later steps send keys to whatever has the focus, so the test stops here if nothing has
    // it.
    ASSERT_EQ(QApplication::focusWidget(), first);
    QTest::mouseClick(panel, Qt::LeftButton, {}, kIn);
    EXPECT_EQ(QApplication::focusWidget(), first) << "a panel takes no focus";

    QStringList order;
    // Three steps go through option and check box and wrap round to the push button, passing over
    // the panel and the frame in between. Tab moves the focus and raises no KeyPress of its own.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{option->objectName(), check->objectName(), first->objectName()}));
    EXPECT_FALSE(log.lines.contains("KeyPress 9"));
}

// --- Option and check values

TEST_F(ControlsTest, OptionTurnedOnFromCodeClicksEveryTimeAndTurnsItsSiblingsOff) {
    auto* a = add<SSOption>("Option1");
    auto* b = add<SSOption>("Option2");
    auto* c = add<SSOption>("Option3");
    auto* frame = add<SSFrame>("Frame1");
    // This option sits in a frame, so it belongs to a different group: options exclude one another
    // only within the same parent.
    auto* elsewhere = static_cast<SSOption*>(addKind(New<SSOption>, "Option4", frame));
    // The handlers refer to these locals, while the controls live on until the fixture goes.
    // Nothing may raise Click once the test body has returned.
    int clicksA = 0, clicksB = 0, clicksC = 0, clicksElsewhere = 0;
    QObject::connect(a, &SSControl::Click, [&] { ++clicksA; });
    QObject::connect(b, &SSControl::Click, [&] { ++clicksB; });
    QObject::connect(c, &SSControl::Click, [&] { ++clicksC; });
    QObject::connect(elsewhere, &SSControl::Click, [&] { ++clicksElsewhere; });

    // Turned on before the others, so that any mix-up between the groups would switch it off and
    // show below.
    elsewhere->setValue(true);
    a->setValue(true);
    a->setValue(true);
    EXPECT_EQ(clicksA, 2) << "on again from code runs Click again";
    b->setValue(true);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(clicksA, 2) << "turned off by a sibling: no Click";
    EXPECT_TRUE(elsewhere->Value()) << "another container keeps its own choice";
    EXPECT_EQ(clicksElsewhere, 1);

    // Switching off from code is allowed and leaves the group with no choice at all.
    b->setValue(false);
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(clicksB, 1) << "off from code runs nothing";

    b->setValue(true);
    QTest::mouseClick(c, Qt::LeftButton, {}, kIn);
    EXPECT_TRUE(c->Value());
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(clicksC, 1);
    // Clicking an option that is already on leaves it on but still raises Click, hence the count
    // of 2.
    QTest::mouseClick(c, Qt::LeftButton, {}, kIn);
    EXPECT_TRUE(c->Value()) << "a click never turns an option off";
    EXPECT_EQ(clicksC, 2);
}

TEST_F(ControlsTest, CheckClicksOnEveryChangeAndOnlyOnAChange) {
    auto* check = add<SSCheck>();
    int clicks = 0;
    QObject::connect(check, &SSControl::Click, [&] { ++clicks; });
    struct Step {
        bool set;
        bool value;
        int clicks;
    };
    // Unlike an option, a check box stays quiet when it is set to the value it already has. The
    // four steps contain two real changes and so two clicks.
    const Step steps[] = {{true, true, 1}, {true, true, 1}, {false, false, 2}, {false, false, 2}};
    for (const Step& s : steps) {
        check->setValue(s.set);
        EXPECT_EQ(check->Value(), s.value);
        EXPECT_EQ(clicks, s.clicks);
    }
    // A mouse click flips the value, so both of these are changes and bring the count from 2 to 4.
    QTest::mouseClick(check, Qt::LeftButton, {}, kIn);
    EXPECT_TRUE(check->Value());
    QTest::mouseClick(check, Qt::LeftButton, {}, kIn);
    EXPECT_FALSE(check->Value());
    EXPECT_EQ(clicks, 4);
}

// --- SSPanel's look

class PanelLookTest : public ControlsTest {
protected:
    PanelLookTest() {
        panel = add<SSPanel>("SSPanel1");
        Twips(panel).Move(0, 0, 1935, 300);  // 129 x 20 pixels, a panel row
        // Colours and font are set explicitly so that the pictures do not hang on the platform's
        // defaults.
        panel->setBackColor(kLightGrey);
        panel->setFloodColor(kFlood);
        panel->setForeColor(0);
        panel->setFontName(QStringLiteral("Arial"));
        panel->setFontSize(8.25);
        panel->setCaption(QStringLiteral("vantaSTRIP42"));
    }
    // The fixed format has no transparency, so pixels can be compared directly with the opaque
    // values of QColor::rgb and pictures with each other.
    QImage picture() const { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Flood-coloured pixels along the middle line.
    int floodPixels() const {
        const QImage img = picture();
        int n = 0;
        // Adds one for each pixel that matches exactly; a blended or text-covered pixel does not
        // count.
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, img.height() / 2) == VbColorToQColor(kFlood).rgb();
        return n;
    }
    static constexpr qint32 kFlood = 16711680;  // blue
    SSPanel* panel;
};

TEST_F(PanelLookTest, FloodPercentIsClampedAndFillsThatShareFromTheLeft) {
    struct Case {
        int set, kept;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {40, 40}, {100, 100}, {101, 100}, {150, 100}};
    // The bar is drawn only while the flood type is on, so this comes before the pixels are
    // counted.
    panel->setFloodType(1);
    const int inner = 129 - 2;  // inside the one-pixel raised bevel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        panel->setFloodPercent(c.set);
        EXPECT_EQ(panel->FloodPercent(), c.kept);
        // The share is taken of the 127 inner pixels and rounded: 40 percent is 50.8, so 51
        // pixels. A value outside 0 to 100 fills as its clamped value does, so 150 gives all 127.
        EXPECT_EQ(floodPixels(), int(std::lround(inner * c.kept / 100.0)));
    }
    panel->setFloodPercent(40);
    // At 40 percent the bar covers roughly the first 51 pixels inside the bevel, so x = 10 lies in
    // it and x = 120 still shows the background.
    EXPECT_EQ(picture().pixel(10, 10), VbColorToQColor(kFlood).rgb()) << "the bar starts at the left";
    EXPECT_EQ(picture().pixel(120, 10), VbColorToQColor(kLightGrey).rgb());
}

TEST_F(PanelLookTest, WhileTheBarIsOnTheCaptionIsLeftToTheOverlay) {
    panel->setFloodPercent(40);
    EXPECT_EQ(floodPixels(), 0) << "FloodType 0 draws no bar";
    panel->setFloodType(1);
    const QImage withCaption = picture();
    panel->setCaption(QString());
    // Clearing the caption changes nothing while the bar is on, so the panel cannot be drawing it
    // itself.
    EXPECT_EQ(picture(), withCaption);
    panel->setFloodType(0);
    const QImage empty = picture();
    panel->setCaption(QStringLiteral("vantaSTRIP42"));
    EXPECT_NE(picture(), empty) << "with the bar off the panel draws its caption";
}

TEST_F(PanelLookTest, Font3DOutsideItsRangeIsKeptAndDrawnPlain) {
    // Style 0 is the plain look that the other values are compared with.
    panel->setFont3D(0);
    const QImage plain = picture();
    std::vector<QImage> looks;
    for (int v : {1, 2, 3, 4}) {
        panel->setFont3D(v);
        looks.push_back(picture());
        EXPECT_NE(looks.back(), plain) << "Font3D " << v;
    }
    // The entries follow the loop above, so these are the looks of styles 1 and 3.
    EXPECT_NE(looks[0], looks[2]) << "raised and sunken differ";
    // A value outside the range is neither clamped nor refused, unlike a flood percentage. It
    // reads back unchanged, and only the drawing falls back to plain.
    for (int v : {5, 7, -1}) {
        panel->setFont3D(v);
        EXPECT_EQ(panel->Font3D(), v);
        EXPECT_EQ(picture(), plain) << "Font3D " << v;
    }
}

TEST_F(PanelLookTest, ColoursAreTheSystemsNumbers) {
    struct Case {
        qint32 back, fore;
    };
    const Case cases[] = {{255, 16711680}, {kButtonFace, SystemColour(13)}, {SystemColour(5), 32768}};
    // Without a bevel, the pixel at (1, 1) belongs to the background.
    panel->setBevelOuter(0);
    // Large bold letters have strokes wide enough to hold pixels of the pure text colour. Thin
    // text may consist of blended edges only, and the exact comparison below would then find
    // nothing.
    QFont f = panel->font();
    f.setPointSize(14);
    f.setBold(true);
    panel->setFont(f);
    panel->setCaption(QStringLiteral("MMMM"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        panel->setBackColor(c.back);
        panel->setForeColor(c.fore);
        const QImage img = picture();
        EXPECT_EQ(img.pixel(1, 1), VbColorToQColor(c.back).rgb());
        bool foreSeen = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                foreSeen |= img.pixel(x, y) == VbColorToQColor(c.fore).rgb();
        EXPECT_TRUE(foreSeen);
    }
}

TEST_F(PanelLookTest, ADisabledCaptionIsGreyWhateverItsColour) {
    QFont f = panel->font();
    f.setPointSize(14);
    f.setBold(true);
    panel->setFont(f);
    panel->setCaption(QStringLiteral("MMMM"));
    // A caption drawn in this strong colour would be caught twice: by the count of matching pixels
    // and by the darkest value, since its other two channels are 0.
    panel->setForeColor(255);
    panel->setEnabled(false);
    const QImage img = picture();
    const QRgb shadow = VbColorToQColor(SystemColour(16)).rgb();  // button shadow
    int fore = 0, darkest = 255;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            fore += px == VbColorToQColor(255).rgb();
            // Takes the lowest channel over the whole picture, bevel included. The result can
            // equal the shadow's red channel only because nothing in the picture, in any channel,
            // is darker than that.
            darkest = std::min({darkest, qRed(px), qGreen(px), qBlue(px)});
        }
    }
    EXPECT_EQ(fore, 0);
    EXPECT_EQ(darkest, qRed(shadow)) << "drawn in the button shadow colour, nothing darker";
}

TEST_F(PanelLookTest, FontPropertiesReadBack) {
    // The values differ from the Arial 8.25 of the fixture, so reading them back proves that the
    // setters took effect. A fractional size has to survive as well.
    panel->setFontName(QStringLiteral("Times New Roman"));
    panel->setFontSize(9.75);
    panel->setFontBold(true);
    EXPECT_EQ(panel->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(panel->FontSize(), 9.75);
    EXPECT_TRUE(panel->FontBold());
}

}  // namespace
