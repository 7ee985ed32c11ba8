#include "pdf/ambypdf/conversion.h"

#include "pdf/ambypdf/pdf_writer13.h"

#include "common/report/print_file.h"
#include "platform/forms/file_error.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <limits>
#include <optional>

namespace ambypdf {

namespace {

using amb::report::RecordKind;

struct FontRow
{
    const char* key;
    const char* family;
    std::int32_t style;
};

// The fonts of the conversion, in the order they are loaded; the first is a bare Type1 font.
constexpr FontRow conversionFonts[] = {
    {"Fnt1", "Arial", 1},           {"Fnt2", "Arial", 2},           {"Fnt3", "Arial", 3},
    {"Fnt4", "Arial", 4},           {"Fnt5", "Times New Roman", 1}, {"Fnt6", "Times New Roman", 2},
    {"Fnt7", "Times New Roman", 3}, {"Fnt8", "Times New Roman", 4}, {"Fnt9", "Courier New", 1},
    {"Fnt10", "Courier New", 2},    {"Fnt11", "Courier New", 3},    {"Fnt12", "Courier New", 4},
    {"Fnt13", "Symbol", 1},
};

// The values of one record as the conversion takes them; a value that does not fit its field
// marks the record failed and keeps what the field held.
class Values
{
public:
    bool failed = false;

    void single(double value, float& target)
    {
        if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
            target = static_cast<float>(value);
        else
            failed = true;
    }
    // A number line reads alike as the file's bytes or converted: only ASCII counts in it.
    void x(std::string_view line, float& target) { single(centimetresX(vb::val(line)), target); }
    void y(std::string_view line, float& target) { single(centimetresY(vb::val(line)), target); }
    void colour(std::string_view line, std::int32_t& target)
    {
        if (const auto c = vb::clng(vb::val(line)))
            target = *c;
        else
            failed = true;
    }
    template <class F> void attempt(F&& call)
    {
        try {
            call();
        } catch (const PdfWriter13Error& e) {
            // A failure of the file system leaves no PDF to finish.
            if (e.fileFailure())
                throw;
            failed = true;
        }
    }
};

std::string pdfFileCause(const PdfWriter13Error& e)
{
    vb::Err err;
    if (e.code() != vb::ErrorCode::None)
        err.raise(e.code(), e.file(), 0, e.cause());
    else
        err.raiseErrno(e.errnoValue(), e.file());
    return forms::fileErrorText(err, e.file());
}

} // namespace

double centimetresX(double millimetres)
{
    return millimetres / 10;
}

double centimetresY(double millimetres)
{
    return (290 - millimetres) / 10;
}

TextPoint textBaseline(float xCm, float yCm, float size)
{
    TextPoint p{xCm, static_cast<float>(yCm - std::floor(size / 4.0) / 10 - 0.1)};
    if (p.x < 0.1f)
        p.x = 0.1f;
    if (p.x > 20.8f)
        p.x = 20.8f;
    if (p.y < 0.1f)
        p.y = 0.1f;
    if (p.y > 29.0f)
        p.y = 29.0f;
    return p;
}

namespace {

// Whether `name` upper-cased is `upper`, an upper-case ASCII name. Upper-casing turns no
// other character into ASCII, so only ASCII letters need it, and the name may be UTF-8 or
// Windows-1252 alike.
bool namedAs(std::string_view name, std::string_view upper)
{
    if (name.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (vb::upperAscii(name[i]) != upper[i])
            return false;
    }
    return true;
}

// The number of fontKey's resource, 1 to 13.
int fontNumber(std::string_view fontName, double bold, std::int16_t italic)
{
    if (namedAs(fontName, "SYMBOL"))
        return 13;
    int first = 0;
    if (namedAs(fontName, "ARIAL"))
        first = 1;
    else if (namedAs(fontName, "TIMES NEW ROMAN"))
        first = 5;
    else if (namedAs(fontName, "COURIER NEW"))
        first = 9;
    if (first == 0 || (bold != 0 && bold != 1) || (italic != 0 && italic != 1))
        return 1;
    return first + (bold == 1 ? 1 : 0) + (italic == 1 ? 2 : 0);
}

} // namespace

std::string fontKey(std::string_view fontName, double bold, std::int16_t italic)
{
    return conversionFonts[fontNumber(fontName, bold, italic) - 1].key;
}

void loadFonts(PdfWriter13& writer)
{
    for (const FontRow& f : conversionFonts) {
        std::string family = f.family;
        if (f.key == std::string_view("Fnt1"))
            writer.LoadFontStandard(f.key, family, f.style);
        else
            writer.LoadFont(f.key, family, f.style);
    }
}

Conversion convertirtobase(const std::string& printFile, const std::string& pdfPath,
                           const std::string& fixedDate)
{
    Conversion result;
    vb::Err err;
    amb::report::PrintFileReader in(err);
    if (!in.open(printFile)) {
        result.cause = forms::fileErrorText(err, printFile);
        return result;
    }

    PdfWriter13 writer;
    if (!fixedDate.empty())
        writer.setFixedCreationDate(fixedDate);
    writer.Title("Ambrelo DRUMO per Windows");
    writer.ScaleMode(3);
    writer.PaperSize(0);
    writer.Margin(0);
    writer.Orientation(1);
    std::string name = pdfPath;
    bool created = false;
    try {
        writer.InitPDFFile(name);
        created = true;
        loadFonts(writer);

        bool pageOpen = false;
        Values v;
        // Each record's lines as the file holds them: numbers are read from the bytes, and
        // texts are drawn as the Windows-1252 bytes the writer writes.
        using Rec = amb::report::RecordBytes;
        Rec rec;
        const auto& value = rec.values;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0, size = 0;
        std::int32_t colour = 0;
        while (!v.failed && in.readBytes(rec)) {
            v.failed = in.truncated();
            if (!pageOpen) {
                v.attempt([&] { writer.StartPage(); });
                pageOpen = true;
            }
            const std::optional<RecordKind> kind = rec.kind;
            if (!kind) {
                // Another number draws nothing; a line that is no number ends the drawing.
                const std::string tipo = vb::fromCp1252(rec.tipo);
                if (vb::trim(tipo).empty() || !vb::cdbl(vb::trim(tipo))) {
                    v.failed = true;
                    result.cause = "riga di tipo non valida: \"" + tipo + "\"";
                }
                continue;
            }
            switch (*kind) {
            case RecordKind::Picture:
                break;
            case RecordKind::PageEnd:
                pageOpen = false;
                v.attempt([&] { writer.EndPage(); });
                break;
            case RecordKind::Line:
            case RecordKind::Rectangle: {
                v.x(value[Rec::X1], x1);
                v.y(value[Rec::Y1], y1);
                v.x(value[Rec::X2], x2);
                v.y(value[Rec::Y2], y2);
                v.colour(value[Rec::Colour], colour);
                const float w = x2 - x1;
                const float h = y2 - y1;
                if (*kind == RecordKind::Line) {
                    v.attempt([&] { writer.SetColorStroke(colour); });
                    v.attempt([&] { writer.Rectangle(x1, y1, w, h, 1, 0); });
                    v.attempt([&] { writer.SetColorStroke(0); });
                    break;
                }
                const double fill = vb::val(value[Rec::Bold]);
                v.attempt([&] { writer.SetColorFill(colour); });
                v.attempt([&] { writer.SetColorStroke(colour); });
                v.attempt([&] { writer.Rectangle(x1, y1, w, h, fill == 1 ? 4 : 1, 0); });
                v.attempt([&] { writer.SetColorFill(0); });
                v.attempt([&] { writer.SetColorStroke(0); });
                break;
            }
            case RecordKind::Text: {
                v.x(value[Rec::X1], x1);
                v.y(value[Rec::Y1], y1);
                v.single(vb::val(value[Rec::Size]), size);
                v.colour(value[Rec::Colour], colour);
                const double bold = vb::val(value[Rec::Bold]);
                std::int16_t italic = 0;
                if (const auto i = vb::cint(vb::val(value[Rec::Italic])))
                    italic = *i;
                else
                    v.failed = true;
                const TextPoint p = textBaseline(x1, y1, size);
                const std::string_view key =
                    conversionFonts[fontNumber(value[Rec::Font], bold, italic) - 1].key;
                v.attempt([&] { writer.SetColorFill(colour); });
                v.attempt(
                    [&] { writer.DrawTextBytes(p.x, p.y, value[Rec::Text], key, size, 0); });
                v.attempt([&] { writer.SetColorFill(0); });
                break;
            }
            }
            if (v.failed && result.cause.empty())
                result.cause = "valori non validi in un elemento del file di stampa";
        }
        in.close();
        vb::clearIfPastEnd(err);
        if (err) {
            // The print file could not be read to its end: what was drawn is not the printout.
            result.cause = forms::fileErrorText(err, printFile);
        } else {
            result.cutShort = v.failed;
            if (!result.cutShort)
                result.cause.clear();
            if (pageOpen)
                writer.EndPage();
            writer.ClosePDFFile();
            result.pages = writer.Pages();
            result.made = true;
        }
    } catch (const PdfWriter13Error& e) {
        result.cause = e.fileFailure() ? pdfFileCause(e) : std::string(e.what());
        result.made = false;
    }
    if (!result.made && created) {
        // An incomplete PDF is no PDF: it must not be opened or mailed as one.
        writer.abandonFile();
        // Removed through the file layer: below a folder the program holds, in the folder
        // reached from it; a link put at its name is removed itself, never followed.
        vb::Err removal;
        if (vb::entryKind(name) == vb::EntryKind::File && !vb::deleteFile(removal, name))
            removal.dismiss("the conversion says it failed: the incomplete file left is no PDF");
    }
    return result;
}

} // namespace ambypdf
