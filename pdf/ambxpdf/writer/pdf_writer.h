#pragma once
// PdfWriter: writes one PDF file from a sequence of drawing calls.
//
// Usage: construct, SetScale / SetPaperSize / SetMargins / SetDocProperty, BeginDoc(path),
// then BeginPage, drawing and text operations, EndPage, ... and EndDoc. Abort before writing
// a second document with the same object.
//
// Lengths and coordinates are user units (SetScale) measured from the top-left corner of the
// area inside the margins, y growing downward. Texts are UTF-8; the writer stores them in the
// file as Windows-1252 bytes (WinAnsiEncoding), a character outside that code page as "?".
// Colours are colour texts: a colour name, "#RRGGBB", "%" and a percentage of black, "@R;G;B",
// "@C;M;Y;K", or a pattern alias.
//
// Errors: BeginDoc, AddFont, GetInfo and DrawImage record their failures in ErrNumber,
// ErrSource and ErrDescription and go on; a recorded error stays until the next one or Abort.
// The other operations throw on a failure they cannot get past: std::invalid_argument for a
// "#" colour whose digits are not hexadecimal, std::runtime_error for output without an open
// document or a page of another file that cannot be copied.

#include "platform/vb/error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class PdfWriter
{
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Document object, units, paper and errors.
    void Abort();
    int32_t ErrNumber() const;
    std::string ErrSource() const;
    std::string ErrDescription() const;
    std::string Version() const;
    float GetPageWidth(bool KeepMargins = false) const;
    float GetPageHeight(bool KeepMargins = false) const;
    void SetDocProperty(std::string_view DocTitle = {}, std::string_view DocSubject = {},
                        std::string_view DocAuthor = {}, std::string_view DocCreator = {},
                        std::string_view DocProducer = {}, std::string_view DocKeywords = {});
    void SetMargins(float Left = 0, float Right = 0, float Top = 0, float Bottom = 0,
                    bool ClipPage = true);
    void SetMemoryUsage(int Value);
    void SetPaperSize(int32_t PaperSize, float UserWidth = 0, float UserHeight = 0);
    void SetScale(int32_t ScaleMode, float UserFactor = 1);

    // Document and page lifecycle.
    std::string BeginDoc(std::string_view strFileName = {});
    // Room for a document of about `bytes` bytes taken at once, after BeginDoc: its bytes then
    // grow without being copied to larger memory again and again. Writes nothing.
    void ReserveOutput(std::size_t bytes);
    int32_t BeginPage();
    void EndPage();
    void EndDoc();
    int32_t GetPage() const;
    int32_t FileSize() const;
    void OpenDoc();
    void SetLabel(int32_t PageLabel, std::string_view LabelPrefix = {}, int FirstValue = -1);
    void SetPageTransition(int32_t Transition, float ShowTime = 1, float TransTime = 1);
    void SetPageView(int32_t ViewMode);
    void SetViewerPreferences(int32_t Mode);

    // Protection and compression.
    void SetProtection(int32_t Mode, std::string_view OwnerPwd = {}, std::string_view UserPwd = {});
    void SetCompression(int32_t CompressionMode, int Quality = 3);
    // Replaces ByteArray by its zlib-format Deflate encoding; BufCount receives its length.
    void zzToFlateDecode(std::string& ByteArray, int32_t& BufCount, int CompressionQuality);

    // Colours, lines, transparency.
    void SetColorFill(std::string_view Color);
    void SetColorLine(std::string_view Color);
    void SetColorText(std::string_view Color);
    void SetLineWidth(float Width);
    void SetLineStyle(int32_t Style, float MiterLimit = 0);
    void SetDash(std::string_view Pattern = {}, float Phase = 0);
    void SetAlpha(int Value);

    // Paths and shapes.
    void MoveTo(float X, float Y);
    void DrawLine(float X1, float Y1, float X2, float Y2, int32_t Options = 0);
    void DrawLineTo(float X, float Y, int32_t Options = 0);
    void DrawRect(float X, float Y, float xDim, float YDim, int32_t Options = 0, float Ray = 0,
                  int32_t RoundedCorner = 15);
    void DrawArc(float X, float Y, float Ray, float StartAngle = 0, float EndAngle = 360,
                 float Ratio = 1, bool Pie = false, int Quality = 1, int32_t Options = 0);
    void DrawCircle(float X, float Y, float Ray, int32_t Options = 0);
    void DrawEllipse(float X, float Y, float XRay, float YRay, int32_t Options = 0);
    void DrawCurve(int CurveType, float X1, float Y1, float X2, float Y2, float X3 = 0,
                   float Y3 = 0, int32_t Options = 0);
    void DrawPolygon(float X, float Y, float Ray, int Sides, int32_t Options = 0);
    void DrawPolyline(const std::vector<float>& Points, int32_t Options = 0);

    // Coordinate transformations and spaces.
    void AxisRotation(float Angle);
    void AxisScaling(float ScaleX, float ScaleY);
    void AxisSkewing(float AngleX, float AngleY);
    void AxisTranslation(float TranslateX, float TranslateY);
    void BeginSpace(float NewX = 0, float NewY = 0, float ScaleX = 1, float ScaleY = 1,
                    float Angle = 0);
    void EndSpace();

    // Tables.
    void BeginTable(float X, float Y);
    void BeginRow(float Height);
    void BeginColumn(float Width);
    void EndRow();
    void EndColumn();
    void EndTable();

    // Form objects, layers, patterns and gradients.
    void BeginObject(std::string_view Alias, int32_t Options = 0);
    void EndObject();
    void PlayObject(std::string_view Name);
    void BeginLayer(std::string_view Layer, bool StartState = true, bool ShowInList = true);
    void EndLayer();
    void BeginTiling(std::string_view Alias, float XMin, float YMin, float XMax, float YMax,
                     float XStep, float YStep, int32_t Style = 0);
    void EndTiling();
    void AddGradient(std::string_view Alias, int32_t Style, std::string_view StartColor,
                     std::string_view EndColor, float XStart, float YStart, float XEnd, float YEnd,
                     float RStart = 0, float REnd = 0, bool ExtendBefore = false,
                     bool ExtendAfter = false);

    // Fonts and text.
    std::string AddFont(std::string_view TTFFile, std::string_view FontAlias = {},
                        bool Embedded = true, int32_t Encoding = 0);
    void SetFont(std::string_view FontFamily, float Size = 0, int32_t Style = 0,
                 int32_t Encoding = 0);
    void SetFontSize(float Points);
    void DrawText(float X, float Y, std::string_view Text, int32_t Align = 1);
    // DrawText of a text given as its Windows-1252 bytes, as a print file holds it.
    void DrawTextBytes(float X, float Y, std::string_view Bytes, int32_t Align = 1);
    void WriteText(std::string_view Text, int32_t TextStyle = 0, float PercenteSize = 66);
    void WriteTextLn(std::string_view Text);
    std::string DrawTextBox(float X, float Y, float Width, float Height, std::string_view Text,
                            float Indentation = 0, int32_t Align = 9, int32_t Options = 1);
    float TextLength(std::string_view Phrase) const;
    float TextHeight() const;
    void SetCharSpacing(float w);
    void SetWordSpacing(float w);
    void SetTextHorizontalScaling(float Percent);
    void SetTextLineSpacing(float Value);
    void SetTextMode(int32_t Mode);
    void SetXY(float X, float Y);
    float GetX() const;
    float GetY() const;

    // Images, barcodes, imported pages.
    // How the writer reads a file it is asked to draw by name (an image or vector file of
    // DrawImage, a PDF of GetInfo and ImportPage): its bytes, within `limit` (a picture's bound,
    // vb::pictureLimit, for an image), or the failure in `err` (FileNotFound or PathNotFound for
    // a file that is not there). Called once per file (an image once per frame too). By default
    // the file layer's whole read; a program drawing what a file of the shared folder names gives
    // one that reads only from the installation (vb::readNamedFile).
    using FileReader =
        std::function<std::string(vb::Err& err, const std::string& file, long long limit)>;
    void SetFileReader(FileReader reader);
    void DrawImage(std::string_view Filename, float DestX, float DestY, float ImgWidth = 0,
                   float ImgHeight = 0, int FrameNumber = 1, std::string_view ColorMask = {});
    float DrawBarCode(int32_t BarCodeType, std::string_view Code, float X, float Y,
                      bool ShowCode = true, float ZoomFactor = 1, float Height = 0,
                      bool AddCheck = false);
    int32_t GetInfo(std::string_view Filename, std::string& PDFTitle, std::string& PDFSubject,
                    std::string& PDFAuthor, bool& PDFEncrypted);
    void ImportPage(std::string_view Filename, int32_t PageNumber, float DestX, float DestY,
                    float xDim = 0, float YDim = 0);

    // Interactive parts: bookmarks, named destinations, links, notes, fields, scripts.
    std::string AddBookmark(std::string_view Caption, int Level = 0, int32_t TypeOfBookmark = 0,
                            float X = 0, float Y = 0, float Width = 0, float Height = 0,
                            float Zoom = 0, std::string_view Color = {}, int32_t FontStyle = 0);
    void DefineRef(std::string_view RefName, int32_t TypeOfBookmark = 0, float X = 0, float Y = 0,
                   float Width = 0, float Height = 0, float Zoom = 0);
    void LinkTo(std::string_view Destination, int BorderWidth = 0, int32_t OnMouseDown = 0,
                int32_t TypeOfLink = 0, float X = 0, float Y = 0, float Width = 0, float Height = 0,
                float Zoom = 0);
    void AddNoteBox(std::string_view Text, float X, float Y, float Width, float Height,
                    int32_t TextAlign = 1, int32_t Border = 0, float DashOn = 1, float DashOff = 1,
                    int32_t Flag = 0);
    void AddNoteIcon(std::string_view Text, int32_t Icon, float X, float Y, bool Opened = true,
                     int32_t Flag = 0);
    void AddField(std::string_view FieldName, int32_t FieldType, float X, float Y, float xDim,
                  float YDim, std::string_view Value, std::string_view Param = "0",
                  std::string_view Tooltip = {}, int32_t Options = 0);
    void OnFieldEvent(int32_t OnEvent, std::string_view FieldName, std::string_view Action);
    void OnDocEvent(int32_t EventType, std::string_view Script, bool ResetScript = false);

    // Test-only: a fixed creation date (PDF form, for example "D:20260101120000+01'00'") used
    // from now on instead of the clock, so that output compares byte for byte. The document
    // identifier depends only on the producer text and is fixed already.
    void setFixedCreationDate(std::string_view pdfDate);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace pdf
