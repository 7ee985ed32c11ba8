#include "pdf/ambypdf/conversion.h"

#include "pdf/ambypdf/pdf_writer13.h"

#include "common/report/print_file.h"
#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <filesystem>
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
    void x(const std::string& line, float& target) { single(centimetresX(vb::val(line)), target); }
    void y(const std::string& line, float& target) { single(centimetresY(vb::val(line)), target); }
    void colour(const std::string& line, std::int32_t& target)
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
            if (e.errnoValue() != 0)
                throw;
            failed = true;
        }
    }
};

std::string pdfFileCause(const PdfWriter13Error& e)
{
    vb::Err err;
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

std::string fontKey(std::string_view fontName, double bold, std::int16_t italic)
{
    const std::string name = vb::ucase(fontName);
    if (name == "SYMBOL")
        return "Fnt13";
    int first = 0;
    if (name == "ARIAL")
        first = 1;
    else if (name == "TIMES NEW ROMAN")
        first = 5;
    else if (name == "COURIER NEW")
        first = 9;
    if (first == 0 || (bold != 0 && bold != 1) || (italic != 0 && italic != 1))
        return "Fnt1";
    return "Fnt" + std::to_string(first + (bold == 1 ? 1 : 0) + (italic == 1 ? 2 : 0));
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
        amb::report::RecStampa rec;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0, size = 0;
        std::int32_t colour = 0;
        while (!v.failed && in.read(rec)) {
            v.failed = in.truncated();
            if (!pageOpen) {
                v.attempt([&] { writer.StartPage(); });
                pageOpen = true;
            }
            const std::optional<RecordKind> kind = amb::report::kindOf(rec.tipo);
            if (!kind) {
                // Another number draws nothing; a line that is no number ends the drawing.
                if (vb::trim(rec.tipo).empty() || !vb::cdbl(vb::trim(rec.tipo))) {
                    v.failed = true;
                    result.cause = "riga di tipo non valida: \"" + rec.tipo + "\"";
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
                v.x(rec.x1, x1);
                v.y(rec.y1, y1);
                v.x(rec.x2, x2);
                v.y(rec.y2, y2);
                v.colour(rec.colore, colour);
                const float w = x2 - x1;
                const float h = y2 - y1;
                if (*kind == RecordKind::Line) {
                    v.attempt([&] { writer.SetColorStroke(colour); });
                    v.attempt([&] { writer.Rectangle(x1, y1, w, h, 1, 0); });
                    v.attempt([&] { writer.SetColorStroke(0); });
                    break;
                }
                const double fill = vb::val(rec.grassetto);
                v.attempt([&] { writer.SetColorFill(colour); });
                v.attempt([&] { writer.SetColorStroke(colour); });
                v.attempt([&] { writer.Rectangle(x1, y1, w, h, fill == 1 ? 4 : 1, 0); });
                v.attempt([&] { writer.SetColorFill(0); });
                v.attempt([&] { writer.SetColorStroke(0); });
                break;
            }
            case RecordKind::Text: {
                v.x(rec.x1, x1);
                v.y(rec.y1, y1);
                v.single(vb::val(rec.size), size);
                v.colour(rec.colore, colour);
                const double bold = vb::val(rec.grassetto);
                std::int16_t italic = 0;
                if (const auto i = vb::cint(vb::val(rec.corsivo)))
                    italic = *i;
                else
                    v.failed = true;
                TextPoint p = textBaseline(x1, y1, size);
                const std::string key = fontKey(rec.font, bold, italic);
                v.attempt([&] { writer.SetColorFill(colour); });
                v.attempt([&] { writer.DrawText(p.x, p.y, rec.testo, key, size, 1, 0); });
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
        result.cause = e.errnoValue() != 0 ? pdfFileCause(e) : std::string(e.what());
        result.made = false;
    }
    if (!result.made && created) {
        // An incomplete PDF is no PDF: it must not be opened or mailed as one.
        writer.abandonFile();
        std::error_code ec;
        if (std::filesystem::is_regular_file(name, ec))
            std::filesystem::remove(name, ec);
    }
    return result;
}

} // namespace ambypdf
