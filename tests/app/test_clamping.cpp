// Stored places and sizes of any size: placed without overflow, a place that meets no screen
// takes the default place, and what the end writes back is the clamped number, a Single as a Single.
#include "AppFixture.h"
#include "common/SettingsStore.h"
#include "controls/Twips.h"
#include "quicknote/QuickNote.h"
#include "quicknote/frmQuickNote.h"

namespace {
struct PlaceCase {
    const char* left;
    const char* top;
    QPoint pixels;            // where the panel shows
    const char* leftWritten;  // what the end writes back
    const char* topWritten;
};
// The default place on 1024 x 768: Left = 1024 x 15 - 2035 = 13325 twips (888 px), Top 100 (7 px).
const PlaceCase kPlaces[] = {
    {"1e30", "100", {888, 7}, "13325", "100"},
    {"99999999999999", "45", {888, 7}, "13325", "100"},
    {"-1e30", "-1e30", {888, 7}, "13325", "100"},
    {"4500", "1e30", {888, 7}, "13325", "100"},
    {"NaN", "nan", {888, 7}, "13325", "100"},  // no number: the reader's default
    {"3000.7", "45.5", {200, 3}, "3000.7", "45.5"},
    {"-0", "0", {0, 0}, "0", "0"},
    {"1e5", "200", {888, 7}, "13325", "100"},  // 6667 px: off the screen, but no overflow
};
}  // namespace

class Clamping : public AppFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Clamping, ThePanelsPlace) {
    const PlaceCase& c = GetParam();
    stored("Position", "Left", c.left);
    stored("Position", "Top", c.top);
    start();
    fp.clock->advance(2000);
    EXPECT_EQ(program->clock().pos(), c.pixels);
    program->EndUnattended();
    EXPECT_EQ(read("Position", "Left"), QString::fromLatin1(c.leftWritten));
    EXPECT_EQ(read("Position", "Top"), QString::fromLatin1(c.topWritten));
}

INSTANTIATE_TEST_SUITE_P(StoredPlaces, Clamping, ::testing::ValuesIn(kPlaces));

TEST_F(AppFixture, TheNotesHugeSizeAndPlaceAreClampedAndWrittenBackClamped) {
    stored(kQuickNote, "Height", "1e30");
    stored(kQuickNote, "Width", "99999999999999");
    stored(kQuickNote, "Left", "-1e30");
    stored(kQuickNote, "Top", "3000.7");
    stored(kQuickNote, "Show", "Yes");
    start();
    fp.clock->advance(2000);
    const QRect r = program->quickNote().window().geometry();
    EXPECT_LE(r.width(), kMaxPixels);
    EXPECT_LE(r.height(), kMaxPixels);
    program->EndUnattended();
    const QString max = FormatSingle(float(kMaxTwips));
    EXPECT_EQ(read(kQuickNote, "Height"), max);
    EXPECT_EQ(read(kQuickNote, "Width"), max);
    // Meeting no screen, the note took its default place.
    EXPECT_EQ(read(kQuickNote, "Left"), QStringLiteral("100"));
    EXPECT_EQ(read(kQuickNote, "Top"), QStringLiteral("100"));
}

// Colours and counts: a number out of the type's range is the reader's default, never wrapped.
TEST_F(AppFixture, ColoursAndCountsOutOfRangeAreTheDefault) {
    const struct {
        const char* text;
        qint32 colour;
        qint16 integer;
        qint32 whole;
        float twips;
    } cases[] = {
        {"1e30", 7, 7, 7, float(kMaxTwips)},
        {"-1e30", 7, 7, 7, float(-kMaxTwips)},
        {"99999999999999", 7, 7, 7, float(kMaxTwips)},
        {"3000.7", 3001, 3001, 3001, 3000.7f},
        {"32768", 32768, 7, 32768, 32768},
        {"-2147483649", 7, 7, 7, float(-kMaxTwips)},
        {"NaN", 7, 7, 7, 7},
        {"16777216", 7, 7, 16777216, float(kMaxTwips)},  // past white
    };
    SettingsStore store(fp.settings());
    for (const auto& c : cases) {
        stored("T", "k", c.text);
        EXPECT_EQ(ReadColour(store, "T", "k", 7), c.colour) << c.text;
        EXPECT_EQ(ReadInteger(store, "T", "k", 7), c.integer) << c.text;
        EXPECT_EQ(ReadLong(store, "T", "k", 7), c.whole) << c.text;
        EXPECT_EQ(ReadTwips(store, "T", "k", 7), c.twips) << c.text;
    }
}
