// The chart: its scale, its labels and where bars and lines go, on the warehouse frame of the
// window (L 1200, T 600, W 13215, H 5355).
#include "kits/kitstat/chart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using amb::kitstat::cimaScala;
using amb::kitstat::Cornice;
using amb::kitstat::DatiGrafico;
using amb::kitstat::disegnaGrafico;
using amb::kitstat::etichettaScala;
using forms::DrawOp;

const Cornice frame{1200, 600, 13215, 5355};

TEST(StatisticsChart, TheScaleTopIsTheNextLeadingDigitStepAboveTheFigure)
{
    const struct
    {
        double m, s;
    } cases[] = {{12345.67, 20000}, {9, 10},   {20000, 30000}, {0, 1},
                 {0.4, 1},          {99, 100}, {1050, 2000},   {1, 2}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cimaScala(c.m), c.s) << c.m;
}

TEST(StatisticsChart, ScaleLabelsUseItalianThousandsWhateverTheLocale)
{
    EXPECT_EQ(etichettaScala(1000), "1.000");
    EXPECT_EQ(etichettaScala(2500000), "2.500.000");
    EXPECT_EQ(etichettaScala(0.2), "");
    EXPECT_EQ(etichettaScala(-3000), "-3.000");
}

TEST(StatisticsChart, TheGeometryOfTheFrame)
{
    DatiGrafico d;
    d.mensile[1] = 1000;
    const auto g = disegnaGrafico(d, 2, false, frame);
    EXPECT_DOUBLE_EQ(g.cima, 2000);
    // Month labels at x(i) - 360: x(1) 2291, x(6) 7747, x(12) 14295; top 5985.
    EXPECT_EQ(g.mesi[0].left, 2291 - 360);
    EXPECT_EQ(g.mesi[5].left, 7747 - 360);
    EXPECT_EQ(g.mesi[11].left, 14295 - 360);
    EXPECT_EQ(g.mesi[0].top, 5985);
    EXPECT_EQ(g.mesi[11].caption, "DIC");
    // Scale: element 0 at the top line shows the top, element 9 the tenth.
    EXPECT_EQ(g.scala[0].caption, "2.000");
    EXPECT_EQ(g.scala[9].caption, "200");
    EXPECT_EQ(g.scala[0].top, 630);
    EXPECT_EQ(g.scala[0].left, 1200 - 795);
    // Background first, then 12 dotted verticals and 10 dotted horizontals, then the bar.
    ASSERT_EQ(g.ops.size(), 1u + 12 + 10 + 1);
    EXPECT_EQ(g.ops[0], DrawOp::filledBox(1215, 615, 14385, 5925, forms::rgb(0, 0, 128)));
    EXPECT_TRUE(g.ops[1].dotted);
    EXPECT_EQ(g.ops[13], DrawOp::line(1215, 5431, 14400, 5431, forms::rgb(192, 192, 192), true));
    EXPECT_EQ(g.ops[22], DrawOp::line(1215, 720, 14400, 720, forms::rgb(192, 192, 192), true));
    // 1000 of 2000 over a plot of 5235: y = 5955 - 2617 - 30.
    EXPECT_EQ(g.ops[23], DrawOp::filledBox(2201, 5925, 2321, 3308, forms::rgb(255, 255, 255)));
}

TEST(StatisticsChart, AnEmptyGridDrawsOnlyTheFrameGridAndLabels)
{
    const auto g = disegnaGrafico({}, 1, true, frame);
    EXPECT_DOUBLE_EQ(g.cima, 1);
    EXPECT_EQ(g.ops.size(), 1u + 12 + 10);
    EXPECT_EQ(g.scala[0].caption, "1");
    EXPECT_EQ(g.scala[9].caption, "");
}

TEST(StatisticsChart, TheComparisonIsDrawnOnlyWhenTickedButAlwaysScales)
{
    DatiGrafico d;
    d.mensile[2] = 500;
    d.mensileConfronto[2] = 1500;
    const auto off = disegnaGrafico(d, 2, false, frame);
    const auto on = disegnaGrafico(d, 2, true, frame);
    EXPECT_DOUBLE_EQ(off.cima, 2000);
    EXPECT_EQ(off.ops.size() + 1, on.ops.size());
    // The red bar goes first, the white one over its left part.
    EXPECT_EQ(on.ops[23].color, forms::rgb(255, 0, 0));
    EXPECT_EQ(on.ops[24].color, forms::rgb(255, 255, 255));
}

TEST(StatisticsChart, ANegativeMonthDrawsDownwardFromTheZeroLineInsideTheScale)
{
    DatiGrafico d;
    d.mensile[1] = 1050;
    d.mensile[2] = -300;
    const auto g = disegnaGrafico(d, 2, false, frame);
    EXPECT_DOUBLE_EQ(g.cima, 2000);
    EXPECT_DOUBLE_EQ(g.fondo, -400);
    ASSERT_EQ(g.ops.size(), 1u + 12 + 10 + 2);
    const DrawOp& gennaio = g.ops[23];
    const DrawOp& febbraio = g.ops[24];
    // Both start from the zero line; January goes up, February down, inside the frame.
    EXPECT_EQ(gennaio.y1, febbraio.y1);
    EXPECT_LT(gennaio.y2, gennaio.y1);
    EXPECT_GT(febbraio.y2, febbraio.y1);
    EXPECT_LE(febbraio.y2, frame.T + frame.H - 30);
    EXPECT_EQ(g.scala[9].caption, "-160");
    // Running totals 1050, 750: the line goes up, then down, never below the frame.
    DatiGrafico r;
    r.progressivo[1] = 1050;
    r.progressivo[2] = 750;
    r.totale = 750;
    const auto l = disegnaGrafico(r, 1, false, frame);
    EXPECT_DOUBLE_EQ(l.cima, 2000);
    ASSERT_EQ(l.ops.size(), 1u + 12 + 10 + 2);
    EXPECT_LT(l.ops[24].y1, l.ops[24].y2);
}

} // namespace
