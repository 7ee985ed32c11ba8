#pragma once
// Internals of PdfWriter: the state of the document being written and the routines that the
// public operations share (output, object numbering, content buffers, number form, strings,
// colours, fonts, annotations). Only the writer's own .cpp files include this header.

#include "pdf/ambxpdf/writer/colour.h"
#include "pdf/ambxpdf/writer/pdf_writer.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class ImportedPdf;

// Platform error numbers the writer records.
enum ErrorCode : int32_t {
    errFileNotFound = 53,
    errInputPastEnd = 62,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errInvalidFormat = 321,
};

inline constexpr const char* kRelease = "2.4.10";
inline constexpr const char* kProductText = "Ambrelo PdfWriter";
inline constexpr char CR = '\r';
inline constexpr char LF = '\n';

struct FontEntry
{
    std::string key;
    bool isTrueType = false;
    std::string baseFont;
    std::array<int16_t, 256> widths{};
    int lineHeight = 0;
    int descent = 0;
    int32_t encoding = 0;
    std::string resourceName; // the name the content and the resources use
};

struct PageEntry
{
    int32_t objectNumber = 0;
    std::string pageDict;
    bool hasPlaceholders = false;
};

struct PageLabel
{
    int32_t pageIndex = 0;
    std::string style;
    std::string prefix; // Windows-1252 bytes
    int firstValue = -1;
};

struct OutlineEntry
{
    std::string title; // Windows-1252 bytes
    int level = 0;
    int32_t pageNo = 1;
    std::string rgb;
    int fontFlags = 0;
    std::string destText;
    int32_t parentObj = 0, selfObj = 0, firstObj = 0, lastObj = 0, nextObj = 0, prevObj = 0;
};

struct RefEntry
{
    int32_t page = 0;
    std::string dest;
    std::string name;
};

struct ObjectRecord
{
    std::string alias;
    std::string annotRefs;
    int32_t options = 0;
};

struct LayerRecord
{
    std::string name;
    bool startState = true;
    bool showInList = true;
};

struct FieldEntry
{
    std::string fieldName;
    std::string widgetText;
    std::string actionText;
    // Entries of the field's /AA dictionary in order of first use, each with the script
    // objects of its events in call order (chained by /Next, so a key stands once).
    std::vector<std::pair<std::string, std::vector<int32_t>>> events;
    bool inCalcOrder = false;
    std::string captionText;
    std::string appearanceText;
    std::string lookText;
    std::string tooltipText;
    std::string valueText;
    int selectedIndex = 0;
    int32_t fieldKind = 0;
};

struct ImageEntry
{
    std::string key;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    int frameNumber = 1;
    bool written = false; // an image object exists in the document for this entry
    bool bottomRowFirst = true;
};

struct SavedState
{
    float scale = 1;
    float x = 0, y = 0;
    std::string fillColor, fillPattern, lineColor, linePattern, textColor, textPattern;
    std::string fontFamily;
    int32_t fontStyle = 0;
    float fontSize = 0;
    float lineWidth = 0;
};

// One embedded TrueType font file of the document, so that a file registered again (the
// service program registers its fonts at every page) reuses the objects already written.
struct TrueTypeRegistration
{
    std::string path;
    bool embedded = true;
    std::string resourceName;
    size_t fontIndex = 0;
};

struct ImportEntry;

struct PdfWriter::Impl
{
    explicit Impl(PdfWriter& owner);
    ~Impl();

    PdfWriter& q;

    // Output file: the bytes of the document are kept in `out` and written to `fileName`
    // when the document is closed or dropped.
    bool fileOpen = false;
    std::string fileName;
    std::string out;
    int32_t closedFileSize = 0;
    int32_t versionLevel = 0;
    int32_t lastObject = 0;
    int32_t currentObject = 0;
    std::vector<std::string> xrefEntries; // index = object number

    // Document information (Windows-1252 bytes).
    std::string docTitle, docSubject, docKeywords, docAuthor, docCreator, docProducer;
    std::string docCreationDate;
    std::string fixedCreationDate;

    // Geometry.
    float scaleFactor = 1;
    float pageWidth = 596, pageHeight = 842;
    float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    bool clipToMargins = false;

    // Pages.
    bool pageOpen = false;
    int32_t pageCount = 0;
    std::vector<PageEntry> pageTable; // index 0 unused
    std::string pageBuffer;
    std::string pageAnnots;
    std::string pageKids;
    int32_t defaultRotation = 0, pageRotation = 0;
    std::string defaultTransition, pageTransition;
    float defaultPageDuration = 1, pageDuration = 1;
    std::vector<PageLabel> pageLabels;
    int32_t viewerPreferences = 0;
    std::string jsPageOpen, jsPageClose, jsDocOpen, jsWillClose, jsWillPrint, jsWillSave,
        jsDidPrint, jsDidSave, jsGlobal;
    int memoryUsage = 1;

    // Errors.
    int32_t errNumber = 0;
    std::string errSource, errDescription;

    // Protection.
    bool protectionOn = false;
    std::string fileKey, ownerEntry, userEntry, fileId;
    int32_t permissionValue = 0;
    int objectKeyLength = 5;

    // Compression.
    int32_t filterFlags = 0;
    int flateLevel = 0;

    // Colours and lines.
    std::string fillColor = "#FFFFFF", fillPatternColor;
    std::string lineColor = "#000000", linePatternColor;
    std::string textColor = "#000000", textPatternColor;
    // The colour texts set last, read once each: a page sets the same few again and again.
    struct ColourMemo
    {
        std::string text, colour, second;
        std::string strokeLine, fillLine; // the operands with " RG" and with " rg"
        bool hasOperands = false;
    };
    std::array<ColourMemo, 8> colourMemo;
    std::size_t colourMemoNext = 0;
    std::size_t colourMemoLast = 0; // the memo parsedColour gave last
    float lineWidth = 0;
    int32_t gstateCount = 0;
    std::string gstateResources;

    // Shapes.
    std::array<float, 4> lastBox{};

    // Text state.
    float cursorX = 0, cursorY = 0;
    float charSpacing = 0, wordSpacing = 0, horizScaling = 100, lineSpacing = 1;

    // Fonts.
    std::vector<FontEntry> fontTable; // index 0 unused
    std::string fontResources;
    std::string currentFontName;
    size_t currentFontIndex = 0;
    std::string familyName;
    int32_t styleFlags = 0;
    float fontSize = 0;
    std::vector<TrueTypeRegistration> trueTypeFiles;
    // The entries the last font selections found, each for the table as it stood (its size:
    // the table only grows within a document, and a new document drops these).
    struct FontChoice
    {
        std::string family;
        int32_t style = 0, encoding = 0;
        size_t tableSize = 0;
        size_t index = 0;
    };
    std::array<FontChoice, 8> fontChoices;
    std::size_t fontChoiceNext = 0;

    // Form objects, layers, tiling patterns, gradients.
    bool inObject = false;
    std::string objectBuffer;
    std::vector<ObjectRecord> objectTable;
    std::string formResources;
    std::vector<LayerRecord> layerTable;
    std::vector<int32_t> layerObjects; // object numbers given by EndDoc
    bool inTiling = false;
    bool uncoloredTiling = false;
    std::string tilingAlias, tilingDict, tilingBuffer;
    std::string patternResources;

    // Named destinations, outline, fields.
    std::vector<RefEntry> refTable;
    std::vector<OutlineEntry> outlineTable; // index 0 unused
    std::vector<FieldEntry> pageFields;
    std::string acroFields, calcOrder;

    // Images.
    std::vector<ImageEntry> imageTable; // index 0 unused
    PdfWriter::FileReader fileReader;
    // The bytes of the image file `file` through fileReader; false, the error recorded against
    // `key` for DrawImage, when it cannot be read.
    bool readImageFile(const std::string& file, const std::string& key, std::string& bytes);
    std::string imageResources;

    // Tables and saved states.
    float tableX = 0, tableY = 0, columnWidth = 0, rowHeight = 0;
    bool rowOpen = false, columnOpen = false;
    std::vector<SavedState> stateStack;

    // Imported PDF files, by upper-cased name; importCurrent is the entry of the last
    // GetInfo (0 for none, else the position from 1).
    std::vector<std::unique_ptr<ImportEntry>> imports;
    size_t importCurrent = 0;
    void forgetImportedCopies();
    void clearImports();

    // Output and objects.
    void zzOut(std::string_view text);
    int32_t zzNewObj(int32_t number = 0);
    void zzEndObj();
    void zzWriteStream(std::string data, int32_t objectNumber, std::string filter, int32_t length1);
    int32_t zzWriteDict(std::string_view text);
    // Applies the compression filters in force; `filter` is the stream's own filter text and
    // receives the names of the filters applied in front of it.
    std::string encodeStream(std::string data, std::string& filter);
    void zzNeedVersion(int32_t level);
    void requireOpenFile() const;
    void flushToFile();
    void closeDocument();
    void writeXrefAndTrailer(int32_t infoObj, int32_t catalogObj, int32_t encryptObj);

    // Content and numbers.
    void zzPutContent(std::string_view line);
    // The buffer content goes to: the form object, pattern or page being recorded; none
    // outside them.
    std::string* contentTarget();
    static std::string zzNum(float value);
    std::string zzUserNum(float value) const;

    // Strings, keys, encryption.
    std::string zzPdfString(std::string_view bytes);
    std::string zzObjectKey(int32_t number) const;
    std::string encryptFor(int32_t number, std::string_view bytes) const;
    static std::string zzEscape(std::string_view text);
    static void appendEscaped(std::string& out, std::string_view text);

    // Errors.
    void zzSetError(std::string_view operation, int32_t number, std::string_view description,
                    std::string_view detail);

    // Colours.
    static void zzColorValue(std::string& colour, std::string& second);
    static std::string zzHexColor(std::string_view colour);
    static bool isHashColour(std::string_view colour)
    {
        return !colour.empty() && colour[0] == '#';
    }
    // Sets the colour and puts its operator; of a plain "#RRGGBB" colour gives the line put
    // (its memo's, which lasts until another colour text is read), else nullptr.
    const std::string* setColour(std::string_view colour, bool stroke);
    // setColour of the colour text `colour` + ";" + `second`, as a saved colour and its
    // pattern colour are set again.
    const std::string* setColourParts(const std::string& colour, const std::string& second,
                                      bool stroke);
    // The colour text `text` read (as zzColorValue reads it), from the memo when it is there.
    ColourMemo& parsedColour(std::string_view text);

    // Shapes and state.
    static std::string zzPaintPath(int32_t options);
    void zzSetBox(float x1, float y1, float x2, float y2) { lastBox = {x1, y1, x2, y2}; }
    void zzPushState();
    void zzPopState();

    // Pages.
    void zzPlayPageObjects(bool atEnd);
    void writePageFields(int32_t pageObject);

    // Fonts and text.
    int32_t zzWriteFont(std::string_view resourceName, std::string_view fileBytes, int32_t length,
                        std::string_view descriptor);
    const FontEntry* currentFont() const;
    float textLengthBytes(std::string_view bytes) const;
    void zzTextOut(float x, float y, float width, float indentation, std::string_view text,
                   int32_t flags, bool newLine);

    // Vector files (EPS, metafile): their drawing goes into the active content.
    void drawVectorFile(const std::string& file, bool eps, float x, float y, float width,
                        float height);

    // Outline and annotations.
    int32_t zzPutOutlines();
    void zzWriteAnnot(std::string& dict, std::string_view contents, std::string_view title,
                      std::string_view appearance, std::string_view action);
    void addAnnotRef(int32_t number);

    // Document end.
    std::string zzXmpPacket() const;
    std::string resourceDictionary(bool withPatterns) const;
    std::string nowCreationDate() const;
};

// Text helpers shared by the writer's files.
std::string toBytes(std::string_view utf8); // UTF-8 to Windows-1252
std::string upperAscii(std::string_view text);
std::string trimBlanks(std::string_view text);
std::string replaceAll(std::string text, std::string_view find, std::string_view with);
std::vector<std::string> zzSplit(std::string_view text, std::string_view separator);
int32_t roundHalfEven(double value);

} // namespace pdf
