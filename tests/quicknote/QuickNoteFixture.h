#pragma once
// The panel with the quick note wired in as the program wires it, on a fake platform whose
// install folder is C:\strip (a temporary folder).
#include "PanelFixture.h"
#include "controls/RichTextBox.h"
#include "quicknote/QuickNote.h"
#include "quicknote/frmQuickNote.h"
#include <QFile>
#include <QTest>

// The submenu's states: View, Hide and Convert enabled; Always and Show checked.
struct MenuStates {
    bool view, hide, convert, always, show;
    bool operator==(const MenuStates&) const = default;
};
inline void PrintTo(const MenuStates& s, std::ostream* os) {
    *os << "{view " << s.view << ", hide " << s.hide << ", convert " << s.convert << ", always " << s.always
        << ", show " << s.show << "}";
}
constexpr MenuStates kHiddenStates{true, false, true, false, false};

class QuickNoteFixture : public PanelFixture {
protected:
    // A start of the program: the panel's load with the note restored.
    void start() {
        note.reset();
        panel.reset();
        panel = std::make_unique<frmClock>(fp.platform);
        panel->hooks().EndProgram = [this] { ++ends; };
        note = std::make_unique<QuickNote>(*panel);
        panel->hooks().RestoreQuickNote = [this] { note->RestoreQuickNote(); };
        panel->hooks().SaveQuickNote = [this] { note->SaveQuickNote(); };
        panel->Form_Load();
    }
    // E&xit, then the next start.
    void restart() {
        choose("mnuExit");
        start();
    }
    void choose(const char* entry) { menu().entry(QString::fromLatin1(entry))->trigger(); }

    frmQuickNote& win() { return note->window(); }
    RichTextBox& box() { return *win().RTB1; }
    TwipsGeometry& noteGeometry() { return Twips(&win()); }

    QString installFolder() const {
        return fp.drives->nativeRoot(QLatin1Char('C')) + QStringLiteral("/strip");
    }
    QString noteFilePath() const { return installFolder() + QStringLiteral("/quicknote.v42"); }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray sample(const char* name) {
        return contents(QStringLiteral(VS_TEST_DATA "/rtf/") + QString::fromLatin1(name));
    }

    MenuStates states() {
        frmMenu& m = menu();
        return {m.Enabled("mnuViewQuickNote"), m.Enabled("mnuHideQuickNote"),
                m.Enabled("mnuConvertQuickNote"), m.Checked("mnuQuickNoteAlways"),
                m.Checked("mnuQuickNoteShow")};
    }

    std::unique_ptr<QuickNote> note;
};
