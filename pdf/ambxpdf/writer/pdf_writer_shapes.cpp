// Paths and shapes, and the coordinate transformations of the active content.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include <algorithm>
#include <cmath>

namespace pdf {

namespace {
// Turns shapes into PDF path operators in the active content, and changes that content's
// coordinate system. Most shapes follow one course: write the path in user units, add the painting
// operator zzPaintPath gives for Options, move the cursor with SetXY and record the covered area
// in lastBox. Path coordinates keep y growing downward, whereas the box is scaled and measured
// from the bottom of the page. The Axis methods write matrices that act on what is drawn after
// them, and they add up.
constexpr double kDegree = 0.0174532925199433;
}

// Starts a path without painting it, giving DrawLineTo and DrawCurve the current point they need.
void PdfWriter::MoveTo(float X, float Y)
{
    d->zzPutContent(d->zzUserNum(X) + " " + d->zzUserNum(Y) + " m");
    SetXY(X, Y);
}

void PdfWriter::DrawLine(float X1, float Y1, float X2, float Y2, int32_t Options)
{
    Impl& s = *d;
    // Writes straight into the target buffer, each operator line preceded by CR. With no target
    // nothing is written, yet the cursor and the box are still updated.
    if (std::string* const out = s.contentTarget()) {
        out->append(1, CR).append(s.zzUserNum(X1)).append(" ").append(s.zzUserNum(Y1));
        out->append(" m ").append(s.zzUserNum(X2)).append(" ").append(s.zzUserNum(Y2));
        out->append(" l").append(1, CR).append(Impl::zzPaintPath(Options));
    }
    SetXY(X2, Y2);
    float k = s.scaleFactor, H = s.pageHeight;
    s.zzSetBox(X1 * k, H - Y1 * k, X2 * k, H - Y2 * k);
}

void PdfWriter::DrawLineTo(float X, float Y, int32_t Options)
{
    d->zzPutContent(d->zzUserNum(X) + " " + d->zzUserNum(Y) + " l");
    d->zzPutContent(Impl::zzPaintPath(Options));
    SetXY(X, Y);
}

void PdfWriter::DrawRect(float X, float Y, float xDim, float YDim, int32_t Options, float Ray,
                         int32_t RoundedCorner)
{
    Impl& s = *d;
    auto U = [&](float v) { return s.zzUserNum(v); };
    if (Ray <= 0) {
        s.zzPutContent(U(X) + " " + U(Y) + " " + U(xDim) + " " + U(YDim) + " re");
    } else {
        float r = Ray;
        // The radius is held to half the shorter side so that neighbouring corners cannot overlap:
        // a 100 by 40 rectangle with Ray 30 gets r = 20.
        r = std::min(r, static_cast<float>(xDim / 2));
        r = std::min(r, static_cast<float>(YDim / 2));
        // About 0.55 of the radius is the control point distance at which a Bézier curve comes
        // close to a quarter circle.
        float kk = r * 0.55f;
        // Bits 1, 2, 4 and 8 round the corners at (X, Y), (X + xDim, Y), the one diagonally
        // opposite, and (X, Y + YDim). As factors of 0 or 1 they let an edge run to the very
        // corner when it stays square.
        float c1 = (RoundedCorner & 1) ? 1 : 0, c2 = (RoundedCorner & 2) ? 1 : 0;
        float c4 = (RoundedCorner & 4) ? 1 : 0, c8 = (RoundedCorner & 8) ? 1 : 0;
        float x = X, y = Y, w = xDim, h = YDim;
        std::string t;
        t += U(x + c1 * r) + " " + U(y) + " m" + CR;
        t += U(x + w - c2 * r) + " " + U(y) + " l" + CR;
        // For X = Y = 0, width 100 and r = 20, kk is 11: the curve leaves (80, 0), is guided by
        // (91, 0) and (100, 9), and arrives at (100, 20).
        if (c2 != 0)
            t += U(x + w - r + kk) + " " + U(y) + " " + U(x + w) + " " + U(y + r - kk) + " " +
                 U(x + w) + " " + U(y + r) + " c" + CR;
        t += U(x + w) + " " + U(y + h - c4 * r) + " l" + CR;
        if (c4 != 0)
            t += U(x + w) + " " + U(y + h - r + kk) + " " + U(x + w - r + kk) + " " + U(y + h) +
                 " " + U(x + w - r) + " " + U(y + h) + " c" + CR;
        t += U(x + c8 * r) + " " + U(y + h) + " l" + CR;
        if (c8 != 0)
            t += U(x + r - kk) + " " + U(y + h) + " " + U(x) + " " + U(y + h - r + kk) + " " +
                 U(x) + " " + U(y + h - r) + " c" + CR;
        t += U(x) + " " + U(y + c1 * r) + " l" + CR;
        if (c1 != 0)
            t += U(x) + " " + U(y + r - kk) + " " + U(x + r - kk) + " " + U(y) + " " + U(x + r) +
                 " " + U(y) + " c";
        s.zzPutContent(t);
    }
    s.zzPutContent(Impl::zzPaintPath(Options));
    SetXY(X, Y);
    float k = s.scaleFactor, H = s.pageHeight;
    s.zzSetBox(X * k, H - Y * k, (X + xDim) * k, H - (Y + YDim) * k);
}

// Approximates the arc by straight lines, with Quality as the step in degrees, so smaller values
// give a smoother curve. From 0 to 90 with Quality 30 the points lie at 0, 30, 60 and 90. Ratio
// stretches the vertical radius. Since y grows downward on a page, angles run clockwise there. A
// start angle beyond the end angle yields no arc points.
void PdfWriter::DrawArc(float X, float Y, float Ray, float StartAngle, float EndAngle, float Ratio,
                        bool Pie, int Quality, int32_t Options)
{
    Impl& s = *d;
    auto U = [&](float v) { return s.zzUserNum(v); };
    // A pie starts at the centre, so its first line is a radius; an open arc replaces this start
    // with its own first point.
    s.zzPutContent(U(X) + " " + U(Y) + " m");
    if (Options & 4)
        Pie = true;
    // A step of 0 or less would never reach the end angle: one degree is taken instead.
    float step = Quality > 0 ? static_cast<float>(Quality) : 1.0f;
    for (float a = StartAngle; a <= EndAngle; a += step) {
        float t = static_cast<float>(a * kDegree);
        float px = static_cast<float>(Ray * std::cos(static_cast<double>(t)));
        float py = static_cast<float>(Ray * Ratio * std::sin(static_cast<double>(t)));
        // The exact comparison is reliable because a is a copy of StartAngle in the first pass.
        if (a == StartAngle && !Pie)
            s.zzPutContent(U(X + px) + " " + U(Y + py) + " m");
        s.zzPutContent(U(X + px) + " " + U(Y + py) + " l");
    }
    if (Pie)
        s.zzPutContent(U(X) + " " + U(Y) + " l");
    s.zzPutContent(Impl::zzPaintPath(Options));
    float k = s.scaleFactor, H = s.pageHeight;
    s.zzSetBox((X - Ray) * k, H - (Y - Ray) * k, (X + Ray) * k, H - (Y + Ray) * k);
    SetXY(X, Y);
}

void PdfWriter::DrawCircle(float X, float Y, float Ray, int32_t Options)
{
    DrawEllipse(X, Y, Ray, Ray, Options);
}

void PdfWriter::DrawEllipse(float X, float Y, float XRay, float YRay, int32_t Options)
{
    Impl& s = *d;
    auto U = [&](float v) { return s.zzUserNum(v); };
    // This is about 0.5523, so a radius of 100 puts the control points some 55.2 from the axis
    // points.
    const double bezier = (std::sqrt(2.0) - 1) * 4 / 3;
    float kx = static_cast<float>(bezier * XRay), ky = static_cast<float>(bezier * YRay);
    float x = X, y = Y, rx = XRay, ry = YRay;
    std::string t;
    // Four curves run from the rightmost point over the smallest y, the leftmost point and the
    // largest y back to the start, so the path ends where it began.
    t += U(x + rx) + " " + U(y) + " m" + CR;
    t += U(x + rx) + " " + U(y - ky) + " " + U(x + kx) + " " + U(y - ry) + " " + U(x) + " " +
         U(y - ry) + " c" + CR;
    t += U(x - kx) + " " + U(y - ry) + " " + U(x - rx) + " " + U(y - ky) + " " + U(x - rx) + " " +
         U(y) + " c" + CR;
    t += U(x - rx) + " " + U(y + ky) + " " + U(x - kx) + " " + U(y + ry) + " " + U(x) + " " +
         U(y + ry) + " c" + CR;
    t += U(x + kx) + " " + U(y + ry) + " " + U(x + rx) + " " + U(y + ky) + " " + U(x + rx) + " " +
         U(y) + " c";
    s.zzPutContent(t);
    s.zzPutContent(Impl::zzPaintPath(Options));
    SetXY(X, Y);
    float k = s.scaleFactor, H = s.pageHeight;
    s.zzSetBox((X - XRay) * k, H - (Y - YRay) * k, (X + XRay) * k, H - (Y + YRay) * k);
}

// Starts from the current point and moves the cursor to the curve's end, but leaves lastBox as it
// was. Type 1 takes two control points and an end point. Types 2 and 3 take one control point and
// end at (X2, Y2): with v the current point serves as first control point, with y the end point
// serves as second. Other types add only the painting operator.
void PdfWriter::DrawCurve(int CurveType, float X1, float Y1, float X2, float Y2, float X3, float Y3,
                          int32_t Options)
{
    Impl& s = *d;
    auto U = [&](float v) { return s.zzUserNum(v); };
    if (CurveType == 1) {
        s.zzPutContent(U(X1) + " " + U(Y1) + " " + U(X2) + " " + U(Y2) + " " + U(X3) + " " + U(Y3) +
                       " c");
        SetXY(X3, Y3);
    } else if (CurveType == 2 || CurveType == 3) {
        s.zzPutContent(U(X1) + " " + U(Y1) + " " + U(X2) + " " + U(Y2) +
                       (CurveType == 2 ? " v" : " y"));
        SetXY(X2, Y2);
    }
    s.zzPutContent(Impl::zzPaintPath(Options));
}

void PdfWriter::DrawPolygon(float X, float Y, float Ray, int Sides, int32_t Options)
{
    Impl& s = *d;
    auto U = [&](float v) { return s.zzUserNum(v); };
    // A polygon needs at least three sides; fewer draw nothing.
    if (Sides < 3)
        return;
    // A negative radius counts as its absolute value, which also keeps the box corners in order.
    float r = std::fabs(Ray);
    float step = 360.0f / static_cast<float>(Sides);
    std::string t = U(X + r) + " " + U(Y) + " m";
    // The first vertex, at angle 0, is already written. Four sides give a step of 90 and add 90,
    // 180 and 270; the loop stops at 360 instead of repeating the start.
    for (float e = step; std::fabs(e) < 360.0f; e += step) {
        double a = e * kDegree;
        t += CR + U(static_cast<float>(X + r * std::cos(a))) + " " +
             U(static_cast<float>(Y + r * std::sin(a))) + " l";
    }
    s.zzPutContent(t);
    // The loop writes no line back to the first vertex; bit 2 is added for that last side, the
    // same bit that makes DrawPolyline end at its first point.
    s.zzPutContent(Impl::zzPaintPath(Options | 2));
    float k = s.scaleFactor, H = s.pageHeight;
    s.zzSetBox((X - r) * k, H - (Y - r) * k, (X + r) * k, H - (Y + r) * k);
    SetXY(X, Y);
}

void PdfWriter::DrawPolyline(const std::vector<float>& Points, int32_t Options)
{
    Impl& s = *d;
    // Pairs only: a trailing single coordinate is ignored, and no pair draws nothing.
    size_t pairs = Points.size() / 2;
    if (pairs == 0)
        return;
    float k = s.scaleFactor, H = s.pageHeight;
    std::string t;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < pairs; ++i) {
        // Scaled here, and written with zzNum, because the box needs the same scaled values.
        float px = Points[2 * i] * k, py = Points[2 * i + 1] * k;
        t += Impl::zzNum(px) + " " + Impl::zzNum(py) + (i == 0 ? " m" : " l") + CR;
        // The flip reverses the vertical order, so the largest py gives the smallest box value;
        // hence the limits are taken after it.
        float by = H - py;
        if (i == 0) {
            minX = maxX = px;
            minY = maxY = by;
        } else {
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, by);
            maxY = std::max(maxY, by);
        }
    }
    s.zzPutContent(t);
    s.zzPutContent(Impl::zzPaintPath(Options));
    s.zzSetBox(minX, minY, maxX, maxY);
    // A closed line ends where it started, so the cursor goes to the first point. SetXY gets the
    // unscaled user coordinates.
    size_t last = (Options & 2) ? 0 : pairs - 1;
    SetXY(Points[2 * last], Points[2 * last + 1]);
}

// ---- transformations ----

void PdfWriter::AxisRotation(float Angle)
{
    // Angles that round to a full turn write no matrix: 0.4 and 360.3 have no effect, while 0.6
    // turns the axes.
    int32_t whole = roundHalfEven(Angle);
    if (whole % 360 == 0)
        return;
    double a = Angle * kDegree;
    float c = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
    // Because y grows downward, the signs make a positive angle turn counterclockwise on the page.
    // At 90 degrees the point (1, 0) goes to (0, -1), above the origin.
    d->zzPutContent(Impl::zzNum(c) + " " + Impl::zzNum(-sn) + " " + Impl::zzNum(sn) + " " +
                    Impl::zzNum(c) + " 0 0 cm");
}

void PdfWriter::AxisScaling(float ScaleX, float ScaleY)
{
    d->zzPutContent(Impl::zzNum(ScaleX) + " 0 0 " + Impl::zzNum(ScaleY) + " 0 0 cm");
}

// AngleX tilts the x axis and AngleY the y axis: with AngleX 45 and AngleY 0 the tangent is 1, and
// (10, 0) moves to (10, 10).
void PdfWriter::AxisSkewing(float AngleX, float AngleY)
{
    float tx = static_cast<float>(std::tan(AngleX * kDegree));
    float ty = static_cast<float>(std::tan(AngleY * kDegree));
    d->zzPutContent("1 " + Impl::zzNum(tx) + " " + Impl::zzNum(ty) + " 1 0 0 cm");
}

void PdfWriter::AxisTranslation(float TranslateX, float TranslateY)
{
    d->zzPutContent("1 0 0 1 " + d->zzUserNum(TranslateX) + " " + d->zzUserNum(TranslateY) + " cm");
    // The cursor is relative to the axes, so it is put on the new origin; rotation, scaling and
    // skewing leave its numbers alone.
    SetXY(0, 0);
}

} // namespace pdf
