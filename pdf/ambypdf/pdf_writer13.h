#pragma once
// The PDF 1.3 writer of the older PDF program: one document per object, written in one
// forward pass with no compression and no embedded font.
//
//     ambypdf::PdfWriter13 w;
//     w.ScaleMode(3);                      // centimetres; set before any length
//     w.PaperSize(0);                      // A4, 595.2 x 842 points
//     std::string path = "/tmp/a.pdf";
//     w.InitPDFFile(path);                 // objects 1 to 3: info, catalog, encoding
//     std::string family = "Arial";
//     w.LoadFont("Fnt2", family, 2);       // fonts, images and forms outside any stream
//     w.StartPage();
//     float x = 2;
//     w.DrawText(x, 27, "Totale", "Fnt2", 10, 1, 0);
//     w.EndPage();
//     w.ClosePDFFile();                    // objects 5 and 4, the cross-reference table
//
// Lines end with a single carriage return; "endobj", the cross-reference entries and the
// "stream" keyword end with carriage return and line feed. Numbers are written with at most
// three decimals and a decimal point. Objects 1 to 5 are fixed (info, catalog, encoding, page
// tree, shared resources); every other object is numbered from 6 in the order it is made.
// Texts come in as UTF-8 and are written in Windows-1252, the code page the fonts declare.
//
// Every failure is thrown as PdfWriter13Error: a file that cannot be made or written (with
// the file and the system's error number), a value out of range, a call out of order.

#include "platform/vb/error.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ambypdf {

// The fixed text of the document information's /Producer.
inline constexpr const char* producerNotice = "PdfWriter13 di Zulmark per Ambrelo DRUMO";

class PdfWriter13Error : public std::runtime_error
{
public:
    // `errnoValue` and `file` are set for a failure of the file system.
    explicit PdfWriter13Error(const std::string& what, int errnoValue = 0, std::string file = {})
        : std::runtime_error(what), errnoValue_(errnoValue), file_(std::move(file))
    {
    }
    // A failure the file layer recorded in `err` (its number, its description and the file it
    // names), with the system's error number when one is known.
    PdfWriter13Error(const std::string& what, const vb::Err& err, int errnoValue = 0)
        : std::runtime_error(what), errnoValue_(errnoValue), file_(err.file()), code_(err.code()),
          cause_(err.description())
    {
    }
    int errnoValue() const { return errnoValue_; }
    const std::string& file() const { return file_; }
    // The file layer's number and description of the failure (None and "" for any other).
    vb::ErrorCode code() const { return code_; }
    const std::string& cause() const { return cause_; }
    // Whether the file system failed: no PDF is left to finish.
    bool fileFailure() const { return errnoValue_ != 0 || code_ != vb::ErrorCode::None; }

private:
    int errnoValue_;
    std::string file_;
    vb::ErrorCode code_ = vb::ErrorCode::None;
    std::string cause_;
};

class PdfWriter13
{
public:
    PdfWriter13();
    // Closes a file still open; a document not finished by ClosePDFFile stays incomplete.
    ~PdfWriter13();
    PdfWriter13(const PdfWriter13&) = delete;
    PdfWriter13& operator=(const PdfWriter13&) = delete;

    // Document settings. Lengths are in the unit of ScaleMode (0 points, 1 inches,
    // 2 millimetres, 3 centimetres; any other unit makes every length 0), converted when set.
    void Margin(float vData);
    void PaperWidth(float vData);
    void PaperHeight(float vData);
    int Pages() const { return mPages; }
    void ScaleMode(std::int32_t New_ScaleMode) { mScaleMode = New_ScaleMode; }
    // 0 A4, 1 A3, 2 US Letter, 3 8.5 x 12 inches; another code changes no size.
    void PaperSize(std::int32_t New_PaperSize);
    // 1 portrait, 2 landscape (the page tree turns by 90 degrees).
    void Orientation(std::int32_t NewOrientation) { mOrientation = NewOrientation; }
    // The document's title, taken by InitPDFFile.
    void Title(std::string_view New_Title);

    // Makes the file anew and writes objects 1 to 3: the old file, or a link in its place, is
    // removed first, and the new one made only where nothing stands (a link or a file put there
    // in between fails it, EEXIST, never written through), through the file layer: below a
    // folder the program holds, in the folder reached down from it through no link. An empty
    // `strFileName` makes a new file of a unique name "~XXXXXX.pdf" in the system's temporary
    // folder and writes that name back. Returns the path used.
    std::string InitPDFFile(std::string& strFileName);
    // Writes the resources and the page tree, the cross-reference table and the trailer, and
    // closes the file.
    void ClosePDFFile();
    // The width of `Text` in the font loaded as `FontName` at `Fontsize` points, in user
    // units; 0 for a font loaded by LoadFontStandard or never loaded.
    float length(std::string_view Text, std::string_view FontName, float Fontsize) const;

    // Pages and form objects.
    int StartPage();
    void EndPage();
    // Options: 1 first page, 2 even pages, 4 odd pages (1 + 2 + 4 every page), 8 not on the
    // first page; the form is drawn at the start of the pages it is due on.
    void StartObject(std::string_view name, std::int32_t Options);
    void EndObject();
    void DrawObject(std::string_view name);

    // Graphics state and paths. Colours: from 1 up a Windows colour (red in the low byte),
    // from -255 to 0 a gray level (0 black, -255 white). Options: 1 stroke, 2 close, 4 fill.
    void SetWordSpacing(float W);
    void SetCharSpacing(float W);
    void SetTextHorizontalScaling(float W);
    void SetTextRenderingMode(float W);
    void SetColorStroke(std::int32_t rgb);
    void SetColorFill(std::int32_t rgb);
    void SetDash(float dash_on, float dash_off);
    void SetLineWidth(float W);
    void SetLineCap(std::int16_t W);
    void SetLineJoin(std::int16_t W);
    void SetMiterLimit(float W);
    void MoveTo(float X, float y);
    void LineTo(float X, float y, std::int32_t Options);
    void Curve(float X1, float Y1, float X2, float Y2, float x3, float y3, std::int32_t Options);
    void Rectangle(float X, float y, float xdim, float ydim, std::int32_t Options, float Ray);
    void DrawCircle(float X, float y, float Ray, std::int32_t Options);
    // A step (`Quality`) of 0 would never reach the end angle: it is refused.
    void Arc(float X, float y, float Ray, float StartAngle, float EndAngle, float Ratio,
             std::int16_t Pie, float Rotate, std::int16_t Quality, std::int32_t Options);

    // BMP pictures (1, 4, 8 and 24 bits, uncompressed). ColorSpace 0 colour, else gray.
    bool LoadImgFromBMPFile(std::string_view name, const std::string& FileName,
                            std::int32_t ColorSpace);
    // The buffer: width / 256, width % 256, height / 256, height % 256, bits, then the rows
    // bottom first without padding (24-bit pixels red, green, blue); the palette three bytes
    // (red, green, blue) an entry. False, outputs untouched, for a file not starting "BM".
    bool LeggeBMP(const std::string& FileName, std::vector<std::uint8_t>& ImgBuf,
                  std::string& ImgColor) const;
    void LoadImgFromBuffer(std::string_view name, const std::vector<std::uint8_t>& ImgBuf,
                           std::string_view ImgColor, std::int32_t ColorSpace);
    // The picture's upper-left corner at (DestX, DestY), extending right and down.
    void DrawImg(std::string_view name, float DestX, float DestY, float ImgWidth, float ImgHeight);

    // Fonts and text. Options: 1 regular, 2 bold, 3 italic, 4 bold italic. Both drop the
    // blanks of `BaseFont` (LoadFont also upper-cases it).
    void LoadFontStandard(std::string_view name, std::string& BaseFont, std::int32_t Options);
    void LoadFont(std::string_view name, std::string& BaseFont, std::int32_t Options);
    // Align 2 ends the text at X, 3 centres it there (X moves), any other starts it at X.
    void DrawText(float& X, float y, std::string_view strTemp, std::string_view FontName,
                  float Fontsize, std::int32_t Align, float Rotate);
    // DrawText starting the text at X, for a text already in Windows-1252 bytes (as a print
    // file holds it): the same content without converting it to UTF-8 and back.
    void DrawTextBytes(float X, float y, std::string_view cp1252, std::string_view FontName,
                       float Fontsize, float Rotate);

    // Closes the file in progress without finishing it (a document given up).
    void abandonFile();

    // A fixed creation date ("D:20240301120000+01'00'"), so that a document can be compared
    // byte for byte.
    void setFixedCreationDate(std::string pdfDate) { mFixedDate = std::move(pdfDate); }

    // A number rounded to `decimals` places (halves to even) in its shortest decimal form
    // with a point: 595.2, 842, 0.5, 2.835.
    static std::string formattanumero(double value, int decimals = 3);
    // formattanumero(value) appended to `out`.
    static void appendNumber(std::string& out, double value);
    // ASCII base-85 of `bytes`, without start or end marker.
    static std::string codificaascii85(std::string_view bytes);
    // The creation date for a local time and its offset from UTC in seconds:
    // "D:20261230013005+01'00'", "Z" for UTC.
    static std::string pdfDate(const std::tm& local, long offsetSeconds);

private:
    void scriveriga(std::string_view text);
    void writeRaw(std::string_view bytes);
    // Hands the pending bytes to the file; false when it refused them.
    bool writePending();
    std::int32_t iniziaoggetto(std::int32_t& number);
    std::int32_t iniziaoggetto(std::int32_t&& number) { return iniziaoggetto(number); }
    void chiudeoggetto();
    void startStream();
    void endStream();
    float convertepunti(float value) const;
    float convertedapunti(float value) const;
    std::string pt(float value) const { return formattanumero(convertepunti(value)); }
    // The line being built in mLine, written with its end.
    void scriveLinea();
    // A number rounded to `decimals` places, halves to even, as formattanumero writes it.
    static std::string roundedText(double value, int decimals);
    void drawBytes(float X, float y, std::string_view cp1252, std::string_view FontName,
                   float Fontsize, float Rotate);
    void chiudetracciato(std::int32_t Options);
    void appendColour(std::string& out, std::int32_t rgb, const char* rgbOp,
                      const char* grayOp) const;
    void requireFile() const;
    void requireNoStream(const char* what) const;
    void requireStream(const char* what) const;
    [[noreturn]] void fileFailure() const;

    std::FILE* mFile = nullptr;
    std::string mTitle;
    std::int32_t mPaperSize = 0;
    float mPaperWidth = 595.2f;
    float mPaperHeight = 842.0f;
    std::int32_t mScaleMode = 0;
    std::int32_t mOrientation = 1;
    std::int32_t mPages = 0;
    float mMargin = 0;
    std::string mFileName;
    std::string mKids;
    std::string mFontRes;
    std::string mFontList;
    std::string mImageRes;
    std::string mFormRes;
    std::int32_t mResourcesObj = 5;
    std::int32_t mEncodingObj = 3;
    std::int32_t mLastObj = 0;
    long long mPosition = 0;  // bytes written so far
    long long mStreamPos = 0; // where the open stream's data began
    bool mStreamOpen = false;
    float mCharSpacing = 0;
    float mWordSpacing = 0;
    float mHorizScaling = 100;
    std::vector<std::string> mXref; // entry of object n at n - 1
    struct Form
    {
        std::string name;
        std::string markers;
    };
    std::vector<Form> mForms;
    std::string mFixedDate;
    // Bytes written and not yet handed to the file, up to a block.
    static constexpr std::size_t pendingBlock = 1 << 16;
    std::string mPending;
    std::string mLine; // the content line being built, its room kept from line to line
    std::string mText; // a text converted to Windows-1252, its room kept
};

} // namespace ambypdf
