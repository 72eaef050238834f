// SSPanel's properties set to the value they hold repaint nothing; a new value repaints once.
#include "controls/SSControls.h"
#include "support/FakePlatform.h"  // readable QString failures
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the paint events that reach one SSPanel while a table of setters runs on it. Paints is an
// event filter on the panel, and its counter is cleared before each step. A row sets the value
// already held, then a new one, then the new one again, and the event loop is drained after each
// call so that a requested repaint has arrived before the count is read. All rows share one panel,
// so a row starts from the state the rows above it left.
class Paints : public QObject {
public:
    int n = 0;

protected:
    // Returning false passes the event on, so the panel still paints itself.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

TEST(PanelSetters, TheSameValueRepaintsNothingANewOneOnce) {
    QWidget window;
    window.resize(200, 60);
    auto* panel = new SSPanel(&window);
    panel->setGeometry(10, 10, 150, 30);
    panel->setCaption(QStringLiteral("9:41:06 AM"));
    panel->setFontName(QStringLiteral("Arial"));
    panel->setFontSize(8.25);
    panel->setFloodType(1);
    panel->setFloodPercent(40);
    window.show();
    // The paints of the first showing should pass before the filter goes in, or they would count
    // against the first row.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Paints paints;
    panel->installEventFilter(&paints);

    // Row order matters for FloodPercent: its second row starts from the 41 the first one left,
    // and 250 is held as 100, so setting 250 again must count as no change.
    const struct {
        const char* what;
        std::function<void()> same, other;
    } setters[] = {
        {"Caption", [&] { panel->setCaption(panel->Caption()); }, [&] { panel->setCaption(QStringLiteral("9:41:07 AM")); }},
        {"FloodPercent", [&] { panel->setFloodPercent(40); }, [&] { panel->setFloodPercent(41); }},
        {"FloodPercent past 100", [&] { panel->setFloodPercent(41); }, [&] { panel->setFloodPercent(250); }},
        {"FloodType", [&] { panel->setFloodType(panel->FloodType()); }, [&] { panel->setFloodType(0); }},
        {"FloodColor", [&] { panel->setFloodColor(panel->FloodColor()); }, [&] { panel->setFloodColor(255); }},
        {"ForeColor", [&] { panel->setForeColor(panel->ForeColor()); }, [&] { panel->setForeColor(128); }},
        {"BackColor", [&] { panel->setBackColor(panel->BackColor()); }, [&] { panel->setBackColor(0xFFFFFF); }},
        {"Font3D", [&] { panel->setFont3D(panel->Font3D()); }, [&] { panel->setFont3D(3); }},
        {"Alignment", [&] { panel->setAlignment(panel->Alignment()); }, [&] { panel->setAlignment(0); }},
        {"BevelOuter", [&] { panel->setBevelOuter(panel->BevelOuter()); }, [&] { panel->setBevelOuter(1); }},
        {"BevelWidth", [&] { panel->setBevelWidth(panel->BevelWidth()); }, [&] { panel->setBevelWidth(2); }},
        {"FontName", [&] { panel->setFontName(QStringLiteral("Arial")); },
         [&] { panel->setFontName(QStringLiteral("Times New Roman")); }},
        {"FontSize", [&] { panel->setFontSize(8.25); }, [&] { panel->setFontSize(10); }},
        {"FontBold", [&] { panel->setFontBold(panel->FontBold()); }, [&] { panel->setFontBold(true); }},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.what);
        paints.n = 0;
        s.same();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.n, 0) << "the same value repainted";
        paints.n = 0;
        s.other();
        // Qt merges update requests that are still pending into one paint event, so a count of 1
        // holds even if a setter asks more than once.
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.n, 1) << "a new value";
        paints.n = 0;
        s.other();  // again: now the value it holds
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.n, 0) << "the new value set again repainted";
    }
    EXPECT_EQ(panel->FloodPercent(), 100);
}

}  // namespace
