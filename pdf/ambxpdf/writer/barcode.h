#pragma once
// One-dimensional barcodes of the PDF writer: EAN-13, EAN-8, Code 128 (code sets B and C),
// Code 39 with its full-ASCII extension, Interleaved 2 of 5 and POSTNET, laid out as bars
// and texts in the writer's user space (y grows downward).
//
// Usage (inside the writer's barcode operation):
//     pdf::BarcodeLayout b = pdf::layoutBarcode(type, code, X, Y, showCode, zoom, height,
//                                               addCheck, scaleFactor);
//     for (const auto& bar : b.bars)
//         if (b.strokedBars)   // a line of the bar's width along its centre
//             put(num(bar.width) + " w"), put(x(bar.x + bar.width / 2) + " " + y(bar.y) + " m " +
//                 x(bar.x + bar.width / 2) + " " + y(bar.y + bar.height) + " l S");
//         else
//             put(x(bar.x) + " " + y(bar.y) + " " + w(bar.width) + " " + h(bar.height) + " re f*");
//     // then, with showCode, each text in font "CourierNew" at b.fontSize points, at
//     // (text.x, text.y) with DrawText alignment text.alignment; EAN texts come first.
//     return b.width;   // 0 when nothing is drawn
// Lengths are in user units: points x zoom / scaleFactor.

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

enum BarcodeType { kEan13 = 0, kCode39 = 1, kInterleaved2of5 = 2, kPostnet = 3, kCode128 = 4, kEan8 = 5 };

struct BarcodeBar {
    double x = 0, y = 0, width = 0, height = 0;   // top-left corner and size, user units
};

struct BarcodeText {
    double x = 0, y = 0;
    std::string text;
    int alignment = 4;   // 1 left-aligned at x, 4 centred on x
};

struct BarcodeLayout {
    std::vector<BarcodeBar> bars;
    bool strokedBars = false;   // Code 39: bars are stroked lines, the line width restored after
    std::vector<BarcodeText> texts;
    bool textsFirst = false;    // EAN symbols write their texts before their bars
    double fontSize = 0;        // points
    double width = 0;           // with both quiet zones; 0 when nothing is drawn
};

BarcodeLayout layoutBarcode(int type, std::string_view code, double x, double y, bool showCode = true,
                            double zoomFactor = 1, double height = 0, bool addCheck = false,
                            double scaleFactor = 1);

// Check characters and symbol contents, as the layouts use them.
int ean13CheckDigit(std::string_view code);    // of the first 12 characters
int ean8CheckDigit(std::string_view code);     // of the first 7 characters
int postnetCheckDigit(std::string_view code);
int interleavedCheckDigit(std::string_view digits);
// Code 128 symbol values from the start to the check character (the stop, 106, not
// included); empty when the code cannot be encoded.
std::vector<int> code128Values(std::string_view code);
// The Code 39 characters for a text (full-ASCII pairs for the others), without start and
// stop; `check` receives the check character.
std::string code39Characters(std::string_view code, char* check = nullptr);
// Modules of an EAN or Code 128 symbol without quiet zones, "1" dark and "0" light.
std::string barcodeModules(int type, std::string_view code);

}  // namespace pdf
