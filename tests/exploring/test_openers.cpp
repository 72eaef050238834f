// What the two openers do to the panel before their dialog comes up: "&Configure Add-ins..."
// repaints it, "Exploring Setup..." does not.
#include "ExploringFixture.h"
#include "exploring/frmAddin.h"
#include "exploring/frmExploring.h"
#include <QCoreApplication>
#include <QTimer>
#include <functional>

namespace {
// Counts the panel's paints that come before the dialog exists.
class PaintsBefore : public QObject {
public:
    // The first row covers the window: a repaint of the panel paints it.
    PaintsBefore(frmClock* panel, std::function<bool()> dialogOpen) : open_(std::move(dialogOpen)) {
        panel->SSPanel1->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !open_()) ++count;
        return false;
    }

private:
    std::function<bool()> open_;
};

class Openers : public ExploringFixture {};
}  // namespace

TEST_F(Openers, OnlyTheAddinDialogRepaintsThePanelFirst) {
    fp.clock->advance(2000);  // the panel shows
    ASSERT_TRUE(panel->isVisible());
    const struct {
        const char* entry;
        std::function<QDialog*()> dialog;
        int repaints;
    } cases[] = {
        {"mnuExploringSetup", [this] { return static_cast<QDialog*>(exploring->SetupDialog()); }, 0},
        {"mnuAddin", [this] { return static_cast<QDialog*>(addins->dialog()); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QCoreApplication::processEvents();  // nothing of the panel's left to paint
        PaintsBefore paints(panel.get(), [&] { return c.dialog() != nullptr; });
        bool ran = false;
        QTimer::singleShot(0, panel.get(), [&] {
            if (QDialog* d = c.dialog()) {
                ran = true;
                d->done(0);
            }
        });
        choose(c.entry);
        EXPECT_TRUE(ran);
        EXPECT_EQ(paints.count, c.repaints);
    }
}
