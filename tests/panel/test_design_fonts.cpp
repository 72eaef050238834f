// The panel's rows take the panel's design font, whatever the desktop's default: the text keeps
// its size when the flood bar and its overlay label take over.
#include "PanelFixture.h"
#include <QApplication>
#include <QFontInfo>

namespace {

class PanelFonts : public PanelFixture {
protected:
    PanelFonts() : before_(QApplication::font()) {
        QApplication::setFont(QFont(QStringLiteral("Courier New"), 17));
    }
    ~PanelFonts() override { QApplication::setFont(before_); }

private:
    QFont before_;
};

TEST_F(PanelFonts, TheRowsTakeThePanelsDesignSizeAsTheirOverlaysDo) {
    stored("Primary", "FontName", "Times New Roman");
    load();
    struct Row {
        SSPanel* panel;
        QLabel* overlay;
        const char* face;
    };
    for (const Row& r : {Row{panel->SSPanel1, panel->Label1, "Times New Roman"},
                         Row{panel->SSPanel2, panel->Label2, "Arial"}}) {
        SCOPED_TRACE(r.face);
        EXPECT_EQ(r.panel->FontName(), QString::fromLatin1(r.face));
        EXPECT_DOUBLE_EQ(r.panel->FontSize(), 8.25);
        EXPECT_FALSE(r.panel->FontBold());
        EXPECT_EQ(r.overlay->font().family(), QString::fromLatin1(r.face));
        EXPECT_EQ(QFontInfo(r.overlay->font()).pixelSize(), QFontInfo(r.panel->font()).pixelSize());
    }
    EXPECT_DOUBLE_EQ(panel->SSPanel3->FontSize(), 8.25);
    EXPECT_EQ(panel->SSPanel3->FontName(), QStringLiteral("MS Sans Serif"));
}

}  // namespace
