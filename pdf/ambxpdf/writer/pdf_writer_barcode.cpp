// Barcodes: the bars and texts of the symbol layouts drawn into the active content.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

#include "pdf/ambxpdf/writer/barcode.h"

namespace pdf {

// Draws a barcode by asking layoutBarcode for bars and texts and writing both into the active
// content; textsFirst decides which come first. With ShowCode the whole drawing lies between
// zzPushState and zzPopState, because the texts change the font. The result is the width of the
// layout.
float PdfWriter::DrawBarCode(int32_t BarCodeType, std::string_view Code, float X, float Y,
                             bool ShowCode, float ZoomFactor, float Height, bool AddCheck)
{
    Impl& s = *d;
    if (ShowCode)
        s.zzPushState();
    BarcodeLayout layout = layoutBarcode(BarCodeType, Code, X, Y, ShowCode, ZoomFactor, Height,
                                         AddCheck, s.scaleFactor);
    auto U = [&](double v) { return s.zzUserNum(static_cast<float>(v)); };
    auto drawTexts = [&] {
        if (!ShowCode || layout.texts.empty())
            return;
        SetFont("CourierNew", static_cast<float>(layout.fontSize), 0, 0);
        for (const BarcodeText& t : layout.texts)
            DrawText(static_cast<float>(t.x), static_cast<float>(t.y), t.text, t.alignment);
    };
    if (layout.textsFirst)
        drawTexts();
    for (const BarcodeBar& bar : layout.bars) {
        if (layout.strokedBars) {
            // A stroke spreads half its width to each side, so the line runs through the middle: a
            // bar at 10 with width 2 is drawn at 11 and covers 10 to 12.
            double centre = bar.x + bar.width / 2;
            s.zzPutContent(U(bar.width) + " w");
            s.zzPutContent(U(centre) + " " + U(bar.y) + " m " + U(centre) + " " +
                           U(bar.y + bar.height) + " l S");
        } else {
            s.zzPutContent(U(bar.x) + " " + U(bar.y) + " " + U(bar.width) + " " + U(bar.height) +
                           " re f*");
        }
    }
    // The bars have changed the line width in the content, and without ShowCode no popped state
    // would bring it back.
    if (layout.strokedBars && !layout.bars.empty())
        s.zzPutContent(Impl::zzNum(s.lineWidth) + " w");
    if (!layout.textsFirst)
        drawTexts();
    if (ShowCode)
        s.zzPopState();
    return static_cast<float>(layout.width);
}

}  // namespace pdf
