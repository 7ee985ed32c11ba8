/*
 * Lays out small windows on a headless host and compares the faults the layout check reports, text
 * and order included, with the list expected. Most tests place sound and faulty controls side by
 * side, so that a check too strict fails as surely as one too lax, and then mend the faults and
 * expect an empty list. Controls are made first, then the application is started and the form
 * shown, and only then are faults asked for. The caption and heading lookups and the contrast
 * formula are tested on their own as well.
 */
#include "platform/testing/layout_check.h"

#include "platform/forms/bound_texts.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A record of two texts, 40 and 5 characters, for boxes bound to its fields.
struct Card
{
    std::string nome;
    std::string cap;
    static constexpr auto fields = std::tuple{vb::text(&Card::nome, 40), vb::text(&Card::cap, 5)};
    static constexpr int length = 45;
};

using Faults = std::vector<std::string>;

class LayoutCheck : public ::testing::Test
{
protected:
    // The order of these members matters: the application is built on the host and the form on the
    // application, and they are destroyed the other way round.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    // 6120 x 4450 twips outside: a 6000 x 4000 inner area.
    forms::Form f{app, "prova", {0, 0, 6120, 4450}, "Prova"};
};

TEST_F(LayoutCheck, FindsControlsOutsideTheirFrameOrTheWindowAndControlsOverOthers)
{
    // A control on a frame is placed from the frame's corner: out ends at 2500 + 1000 = 3500, past
    // the frame's 3000, while inside stands at 240, 420 in the window and so meets over, which
    // starts at 900, 450.
    forms::Frame frame{f, "Frame1", {120, 120, 3000, 2000}};
    forms::TextBox inside{f, "inside", {120, 300, 1000, 300}, &frame};
    forms::TextBox out{f, "out", {2500, 300, 1000, 300}, &frame};
    forms::Label over{f, "over", {900, 450, 1000, 255}};
    forms::Label right{f, "right", {5500, 3000, 1000, 255}};
    forms::TextBox below{f, "below", {120, 3800, 1000, 300}};
    forms::TextBox left{f, "left", {-200, 2500, 1000, 300}};
    forms::TextBox away{f, "away", {16000, 100, 1000, 300}};
    // A picture as large as the window lies under everything and must not be reported as covering
    // it.
    forms::Image xsfondo{f, "xsfondo", {0, 0, 6000, 4000}};
    // A strip picture is the backdrop of what lies wholly on it, not of what it half covers.
    forms::Image strip{f, "strip", {4000, 120, 1800, 600}};
    // This one spans 4100 to 4900 and 200 to 455, wholly within the strip. The next starts at 600
    // and ends at 855, below the strip's lower edge at 720, so it is reported.
    forms::Label onStrip{f, "onStrip", {4100, 200, 800, 255}};
    forms::Label halfOn{f, "halfOn", {5000, 600, 800, 255}};
    app.start();
    f.show();
    // The names passed are the controls allowed to lie outside the window, as away does at 16000.
    // Leaving the frame and covering another control are reported all the same.
    EXPECT_EQ(ambtest::layoutFaults(f, {{"away"}}),
              (Faults{"out leaves Frame1", "right leaves the window", "below leaves the window",
                      "left leaves the window", "inside covers over", "strip covers halfOn"}));
    EXPECT_EQ(ambtest::layoutFaults(f, {{"away", "below", "left"}}),
              (Faults{"out leaves Frame1", "right leaves the window", "inside covers over",
                      "strip covers halfOn"}));
    // With away no longer named it is reported too, in its place among the window faults, ahead of
    // the overlaps.
    EXPECT_EQ(ambtest::layoutFaults(f, {{"below", "left"}}),
              (Faults{"out leaves Frame1", "right leaves the window", "away leaves the window",
                      "inside covers over", "strip covers halfOn"}));

    // Each line from here mends one fault. A hidden control is not checked, halfOn now ends at 655
    // and so lies wholly on the strip, and below ends at exactly 4000, which still counts as
    // inside the window.
    out.setVisible(false);
    halfOn.setTop(400);
    frame.setVisible(false); // what stands on a hidden frame is hidden as well
    right.setLeft(4000);
    below.setTop(3700);
    left.setLeft(0);
    EXPECT_EQ(ambtest::layoutFaults(f, {{"away"}}), Faults{});
}

// A box bound to a record's field takes at most what the field holds: binding sets MaxLength
// from the field's width, keeps a smaller one, and the check finds a box whose MaxLength the
// form widened or took off afterwards, shown or hidden; an unbound box is not held to any.
TEST_F(LayoutCheck, ABoxBoundToARecordFieldTakesAtMostWhatTheFieldHolds)
{
    forms::TextBox nome{f, "nome", {120, 120, 3000, 300}};
    forms::TextBox cap{f, "cap", {120, 600, 1000, 300}};
    forms::TextBox free{f, "free", {120, 1100, 1000, 300}};
    // Set before the binding, so that the binding meets a limit already smaller than the field's 5
    // and has to leave it alone.
    cap.setMaxLength(3);
    const forms::BoundTexts<Card> texts{forms::bind<&Card::nome>(nome),
                                        forms::bind<&Card::cap>(cap)};
    EXPECT_EQ(nome.maxLength(), 40);
    EXPECT_EQ(cap.maxLength(), 3);
    app.start();
    f.show();
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{});
    nome.setMaxLength(60);
    // A MaxLength of 0 means no limit, so it is reported as wider than the field and not as
    // narrower. The box is then hidden to show that this check, unlike those of position, looks at
    // hidden boxes too.
    cap.setMaxLength(0);
    cap.setVisible(false);
    EXPECT_EQ(ambtest::layoutFaults(f),
              (Faults{"nome takes 60 characters, its record field holds 40",
                      "cap takes any number of characters, its record field holds 5"}));

    // Both ways through the one table: shown without the padding, stored as typed.
    nome.setMaxLength(40);
    Card card{vb::padRight("ROSSI", 40), "00100"};
    texts.show(card);
    EXPECT_EQ(nome.text(), "ROSSI");
    // The box is emptied first so that the typing alone fills it: of 55 letters the 40 that the
    // limit allows are left, and the stored field is exactly full.
    nome.setText("");
    nome.type(std::string(55, 'M'));
    texts.store(card);
    EXPECT_EQ(card.nome, std::string(40, 'M'));
    EXPECT_EQ(card.cap, "00100");
}

TEST_F(LayoutCheck, ArraysAreNamedByElement)
{
    // The boxes are 285 high but only 250 apart, so each runs 35 twips into the next: the first
    // ends at 405 and the second starts at 370. The first and third do not meet, which leaves two
    // faults and not three.
    forms::ControlArray<forms::TextBox> Text1{
        f, "Text1", 3, [](int i) { return forms::Rect{120, 120 + i * 250, 1000, 285}; }};
    app.start();
    f.show();
    EXPECT_EQ(ambtest::layoutFaults(f), (Faults{"Text1(0) covers Text1(1)", "Text1(1) covers Text1(2)"}));
}

TEST_F(LayoutCheck, CaptionsMustFitTheirControlsByTheBaseFontMetrics)
{
    const std::string text = "Utilizza 2 decimali nei prezzi";
    // A point is 20 twips. The cast drops the fraction and the 1 added makes up for it, so a label
    // of this width is just wide enough for the text. The widths below are this one plus or minus
    // a known amount.
    const int textTwips = static_cast<int>(forms::textWidthPoints(forms::Font{}, text) * 20) + 1;
    forms::Label label{f, "label", {0, 0, textTwips, 255}, nullptr, text};
    forms::Label cutLabel{f, "cutLabel", {0, 300, textTwips - 40, 255}, nullptr, text};
    // Wide enough, but 120 twips are only 6 points, too low for a line of the base font.
    forms::Label lowLabel{f, "lowLabel", {0, 600, textTwips, 120}, nullptr, text};
    forms::CheckBox check{f, "check", {0, 900, textTwips + 285, 255}, nullptr, text};
    // The text alone would fit this width. The mark beside it needs room as well, which the sound
    // check box above has in its extra 285 twips.
    forms::CheckBox cutCheck{f, "cutCheck", {0, 1200, textTwips, 255}, nullptr, text};
    forms::OptionButton cutOption{f, "cutOption", {0, 1500, textTwips, 255}, nullptr, text};
    forms::CommandButton cutButton{f, "cutButton", {0, 1800, textTwips, 375}, nullptr, text};
    forms::ImageButton flat{f, "flat", {0, 2200, textTwips + 180, 375}, nullptr, text};
    // Far too narrow for the text, yet no fault is expected once it has its picture: the caption
    // of a button with a picture is not measured.
    forms::ImageButton pictured{f, "pictured", {0, 2600, 300, 375}, nullptr, text};
    forms::Frame cutFrame{f, "cutFrame", {0, 3000, textTwips, 900}, nullptr, text};
    // A flat face shrinks its caption to fit, down to its smallest size.
    forms::ImageButton shrunk{f, "shrunk", {3000, 2200, textTwips * 3 / 4, 375}, nullptr, text};
    // Too narrow even for the smallest size the caption may shrink to, so here the shrinking does
    // not save it.
    forms::ImageButton tooSmall{f, "tooSmall", {3000, 2600, 900, 375}, nullptr, text};
    pictured.setPicture(forms::Picture{"bottone.bmp"});
    app.start();
    f.show();
    EXPECT_EQ(ambtest::layoutFaults(f),
              (Faults{"cutLabel cuts its caption \"" + text + "\"",
                      "lowLabel cuts its caption \"" + text + "\"",
                      "cutCheck cuts its caption \"" + text + "\"",
                      "cutOption cuts its caption \"" + text + "\"",
                      "cutButton cuts its caption \"" + text + "\"",
                      "cutFrame cuts its caption \"" + text + "\"",
                      "tooSmall cuts its caption \"" + text + "\""}));
}

TEST_F(LayoutCheck, AWrappedCaptionNeedsTheHeightOfItsLines)
{
    const std::string text = "Il file deve essere in formato testo, un record per riga";
    // Rounded up like the text width above, so that a whole number of these lines is never a
    // fraction too low.
    const int lineTwips = static_cast<int>(forms::lineHeightPoints(forms::Font{}) * 20) + 1;
    forms::Label help{f, "help", {0, 0, 2000, lineTwips}, nullptr, text};
    // Both words are short enough for the width. It is the line break in the caption that asks for
    // a second line, and the height has room for one.
    forms::Label lines{f, "lines", {0, 1000, 1000, 300}, nullptr, "prima\r\nseconda"};
    forms::Label single{f, "single", {3000, 0, 1200, 800}, nullptr, "Codice fiscale del creditore"};
    app.start();
    f.show();
    single.setAutoSize(true); // one line, however high the label
    EXPECT_EQ(ambtest::layoutFaults(f),
              (Faults{"help cuts its caption \"" + text + "\"",
                      "lines cuts its caption \"prima\r\nseconda\"",
                      "single cuts its caption \"Codice fiscale del creditore\""}));
    // Once it may wrap, the same label has room in its height of 800 for the lines that its width
    // of 1200 makes necessary.
    single.setWordWrap(true);
    help.setHeight(4 * lineTwips);
    lines.setHeight(2 * lineTwips);
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{});
    // A single long word has no place to wrap, so the height of four lines is no help and the
    // width alone decides.
    help.setCaption("Precipitevolissimevolmente");
    help.setWidth(1000);
    EXPECT_EQ(ambtest::layoutFaults(f),
              Faults{"help cuts its caption \"Precipitevolissimevolmente\""});
}

TEST_F(LayoutCheck, GridHeadingsAreThereAndFitAndTheColumnsFitTheGrid)
{
    forms::FlexGrid grid{f, "elenco", {0, 0, 3060, 2000}};
    app.start();
    f.show();
    grid.setCols(4);
    // The fixed column of 300 and three of 900 make 3000, within the grid's 3060. Widening the
    // last to 1000 further down makes 3100, which cuts that column, and hiding column 2 brings the
    // sum back to 2200.
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, c == 0 ? 300 : 900);
    grid.setTextMatrix(0, 1, "Codice");
    grid.setTextMatrix(0, 3, "Denominazione del cliente");
    // The fixed column needs no heading.
    EXPECT_EQ(ambtest::layoutFaults(f),
              (Faults{"elenco column 2 has no heading", "elenco column 3 cuts its heading"}));

    grid.setTextMatrix(0, 2, "Città");
    grid.setTextMatrix(0, 3, "Nome");
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{});
    grid.setColWidth(3, 1000);
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{"elenco cuts column 3"});
    grid.setColHidden(2, true);
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{});
    grid.setColWidth(2, 0);
    grid.setColHidden(2, false);
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{}); // a column of no width is not shown

    // Without fixed rows, row 0 is a row of data like the others, so the text emptied in it is no
    // missing heading.
    grid.setFixedRows(0); // a grid without a heading row
    grid.setTextMatrix(0, 1, "");
    EXPECT_EQ(ambtest::layoutFaults(f), Faults{});
}

TEST_F(LayoutCheck, FindsTheCaptionsBeforeABoxAndTheHeadingOverIt)
{
    forms::Frame frame{f, "frame", {100, 100, 5800, 3000}};
    // It stands nearer to the box than far does, and both lie over it, so the nearest must win.
    // The label far is on the window and not on the frame, so the two are compared by their place
    // in the window.
    forms::Label heading{f, "heading", {1500, 120, 1000, 225}, &frame, "Città"};
    forms::Label far{f, "far", {1500, 0, 1000, 90}, nullptr, "Più in alto"};
    forms::Label section{f, "section", {120, 480, 700, 255}, &frame, "Sede legale"};
    forms::Label field{f, "field", {840, 480, 600, 255}, &frame, "Città"};
    // Level with the box but to its right, so it is not among the captions before it.
    forms::Label after{f, "after", {3000, 480, 600, 255}, &frame, "dopo"};
    // A label without text gives no caption, and the box on its row is expected to have none.
    forms::Label empty{f, "empty", {120, 900, 600, 255}, &frame};
    forms::TextBox box{f, "box", {1500, 450, 1400, 285}, &frame};
    forms::TextBox other{f, "other", {1500, 900, 1400, 285}, &frame};
    forms::TextBox alone{f, "alone", {4000, 1500, 1400, 285}, &frame};
    forms::Label lead{f, "lead", {120, 1500, 800, 255}, &frame, "Primo"};
    forms::TextBox mid{f, "mid", {1000, 1500, 1000, 285}, &frame};
    app.start();
    f.show();
    EXPECT_EQ(ambtest::captionsBefore(f, box), (Faults{"Sede legale", "Città"}));
    EXPECT_EQ(ambtest::captionsBefore(f, other), Faults{});
    EXPECT_EQ(ambtest::headingOver(f, box), "Città");
    EXPECT_EQ(ambtest::headingOver(f, alone), "");
    // A box between ends the captions of the next one.
    EXPECT_EQ(ambtest::captionsBefore(f, mid), Faults{"Primo"});
    EXPECT_EQ(ambtest::captionsBefore(f, alone), Faults{});
    heading.setVisible(false);
    // With the nearer heading hidden the search goes on up to the label on the window, past the
    // box that stands between and out of the frame.
    EXPECT_EQ(ambtest::headingOver(f, other), "Più in alto");
}

} // namespace

TEST(LayoutContrast, RatioOfRelativeLuminances)
{
    struct Case
    {
        // The order of the two does not count: black on white and white on black both give 21, and
        // a colour on itself gives 1, the lowest ratio there is.
        forms::Color a, b;
        double ratio;
    };
    // Ratios as the usual formula gives them, to four decimals.
    const Case cases[] = {
        {forms::colorBlack, forms::colorWhite, 21.0},
        {forms::colorWhite, forms::colorBlack, 21.0},
        {forms::colorWhite, forms::colorWhite, 1.0},
        {forms::rgb(255, 0, 0), forms::colorWhite, 3.9985},
        {forms::rgb(0, 0, 255), forms::colorWhite, 8.5925},
        {forms::rgb(0, 128, 0), forms::colorWhite, 5.1374},
        {forms::colorBlack, forms::colorButtonFace, 11.5423},
        {forms::rgb(255, 255, 192), forms::colorButtonFace, 1.7602},
        {forms::rgb(255, 255, 192), forms::rgb(58, 112, 177), 4.9165},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ambtest::contrastRatio(c.a, c.b), c.ratio, 0.0001)
            << std::hex << c.a << " on " << c.b;
}

TEST_F(LayoutCheck, CaptionsStandOutFromWhatIsBehindThem)
{
    // Light yellow on this blue has a contrast of 4.92, which passes. On the lighter blue set
    // further down it has 3.04, which is reported.
    const forms::Color blue = forms::rgb(58, 112, 177);
    const forms::Color lightYellow = forms::rgb(255, 255, 192);
    f.setBackColor(blue);
    // An opaque label shows its own grey under the light text; a transparent one the window's
    // blue.
    forms::Label opaque{f, "opaque", {120, 120, 1500, 255}, nullptr, "Dalla data"};
    forms::Label clear{f, "clear", {1800, 120, 1500, 255}, nullptr, "Alla data"};
    // Check and option buttons paint their own colour behind the caption, grey unless set.
    forms::CheckBox check{f, "check", {120, 500, 1500, 255}, nullptr, "Conteggia"};
    forms::OptionButton option{f, "option", {1800, 500, 1500, 255}, nullptr, "Tutti"};
    // A frame in its default colour lets the window show; a coloured one shows its own.
    forms::Frame plain{f, "plain", {120, 900, 2500, 800}};
    forms::Label onPlain{f, "onPlain", {120, 300, 1500, 255}, &plain, "Su cornice"};
    forms::Frame white{f, "white", {2800, 900, 2500, 800}};
    forms::Label onWhite{f, "onWhite", {120, 300, 1500, 255}, &white, "Su bianco"};
    // Behind a transparent caption over a picture is the picture: not checked.
    forms::Image picture{f, "picture", {120, 1900, 2500, 600}};
    forms::Label onPicture{f, "onPicture", {240, 2000, 1500, 255}, nullptr, "Sul logo"};
    forms::Label disabled{f, "disabled", {2800, 1900, 1500, 255}, nullptr, "Spento"};
    forms::Label empty{f, "empty", {2800, 2300, 1500, 255}};
    for (forms::Label* l : {&opaque, &clear, &onPlain, &onWhite, &onPicture, &disabled, &empty})
        l->setForeColor(lightYellow);
    for (forms::Label* l : {&clear, &onPlain, &onWhite, &onPicture, &empty})
        l->setTransparent(true);
    check.setForeColor(lightYellow);
    check.setBackColor(blue);
    option.setForeColor(forms::colorWhite);
    white.setBackColor(forms::colorWhite);
    picture.setPicture(forms::Picture{"logo.bmp"});
    // Light yellow on white would be a fault as on the white frame. It is not reported because the
    // label is disabled.
    disabled.setEnabled(false);
    disabled.setBackColor(forms::colorWhite);
    app.start();
    f.show();
    EXPECT_EQ(ambtest::layoutFaults(f),
              (Faults{"opaque shows its caption at a contrast of 1.76:1",
                      "option shows its caption at a contrast of 1.82:1",
                      "onWhite shows its caption at a contrast of 1.03:1"}));

    // Only the backgrounds change for the yellow captions. The check box needs its own set, while
    // clear and onPlain follow the window, and so does opaque once it is transparent. The option
    // button turns to black on grey and the frame to a dark blue, and both leave the list.
    check.setBackColor(forms::rgb(97, 146, 222));
    option.setForeColor(forms::colorBlack);
    f.setBackColor(forms::rgb(97, 146, 222));
    opaque.setTransparent(true);
    white.setBackColor(forms::rgb(0, 0, 128));
    EXPECT_EQ(ambtest::layoutFaults(f),
              (Faults{"opaque shows its caption at a contrast of 3.04:1",
                      "clear shows its caption at a contrast of 3.04:1",
                      "check shows its caption at a contrast of 3.04:1",
                      "onPlain shows its caption at a contrast of 3.04:1"}));
}
