// The conversion of the print description file into a PDF.
//
// Records are read one after the other; each is a kind line and ten value lines. Values of a
// record that cannot be read or converted keep what the previous record left, and the step
// that failed is skipped; the loop then ends after that record, and the document is finished
// with what was drawn. The same holds for a writer operation that throws: it draws nothing
// and ends the loop. Writer operations that record their errors (images, fonts, background)
// do not stop it.

#include "pdf/ambxpdf/program/program.h"

#include "platform/vb/process.h"

#include "pdf/ambxpdf/program/ambxpdf.h"
#include "pdf/ambxpdf/program/print_values.h"

#include "common/report/pdf_output.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/writer/pdf_writer.h"
#include "platform/forms/file_error.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/named_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <cmath>
#include <exception>
#include <optional>

namespace ambxpdf {

namespace {

using amb::report::RecordKind;

constexpr const char* defaultPdf = "\\ambwin\\pdf\\ambdoc.pdf";
// After the failure of a file the print description names, which the PDF goes without.
constexpr const char* msgLeftOut = "Il file non è stato inserito nel PDF.";

// Values of the current record; a value that cannot be converted keeps the last one.
struct Record
{
    float x = 0, y = 0, x2 = 0, y2 = 0, width = 0, height = 0, size = 0;
    std::int16_t alignment = 0;
    std::int32_t colour = 0;
    std::string fontName, imagePath;
    double bold = 0, italic = 0, fill = 0;
};

// Converts the values of one record and keeps track of every failed step.
class RecordValues
{
public:
    bool failed = false;

    // Millimetres of a value line as centimetres.
    void centimetres(std::string_view line, float& target)
    {
        single(numero(line) / 10.0, target);
    }
    void single(double value, float& target)
    {
        if (const std::optional<float> v = toSingle(value))
            target = *v;
        else
            failed = true;
    }
    template <class F> void attempt(F&& writerCall)
    {
        try {
            writerCall();
        } catch (const std::exception&) {
            failed = true;
        }
    }
};

const char* standardAlias(const std::string& upperName)
{
    if (upperName == "TIMES" || upperName == "TIMES NEW ROMAN" || upperName == "TIMESNEWROMAN")
        return "TimesNewRoman";
    if (upperName == "COURIER" || upperName == "COURIER NEW" || upperName == "COURIERNEW")
        return "CourierNew";
    if (upperName == "HELVETICA" || upperName == "ARIAL")
        return "Arial";
    if (upperName == "SYMBOL")
        return "Symbol";
    if (upperName == "ZAPFDINGBATS")
        return "ZapfDingbats";
    return nullptr;
}

// A text record: the top of the text moves down to its baseline, the position stays on the
// sheet, and the text starts at x (alignment 0) or ends there (alignment 1).
// The alias a text record's font name is drawn in: the row of the print file's fonts of the
// same name (blanks and case aside), else the first row. The names asked are remembered.
class FontAliases
{
public:
    explicit FontAliases(const std::vector<FontRow>& rows) : rows_(rows)
    {
        for (const FontRow& row : rows)
            upperNames_.push_back(vb::ucase(vb::trim(row.name)));
        asked_.reserve(16);
    }
    const std::string& aliasOf(const std::string& fontName)
    {
        for (const auto& [name, alias] : asked_)
            if (name == fontName)
                return alias;
        std::string alias = rows_.empty() ? std::string() : rows_.front().alias;
        const std::string wanted = vb::ucase(vb::trim(fontName));
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (upperNames_[i] == wanted) {
                alias = rows_[i].alias;
                break;
            }
        // A printout names a few fonts: the names asked stay few.
        if (asked_.size() >= 16)
            asked_.clear();
        asked_.emplace_back(fontName, std::move(alias));
        return asked_.back().second;
    }
    // The aliases change at the start of every page.
    void forget() { asked_.clear(); }

private:
    const std::vector<FontRow>& rows_;
    std::vector<std::string> upperNames_;
    std::vector<std::pair<std::string, std::string>> asked_;
};

void drawText(pdf::PdfWriter& writer, Record& r, std::string_view text, FontAliases& aliases,
              int orientamento, RecordValues& values)
{
    values.single(std::floor(static_cast<double>(r.size) / 4) / 10 + r.y + 0.1, r.y);
    if (r.x < 0.1f)
        r.x = 0.1f;
    if (r.y < 0.1f)
        r.y = 0.1f;
    if (orientamento == 0) {
        if (r.x > 20.8f)
            r.x = 20.8f;
        if (r.y > 29.0f)
            r.y = 29.0f;
    } else {
        if (r.y > 20.8f)
            r.y = 20.8f;
        if (r.x > 29.0f)
            r.x = 29.0f;
    }
    // The first font of the file serves a name that was not collected.
    const std::string& alias = aliases.aliasOf(r.fontName);
    int style = 0;
    if (r.bold == 1)
        style = 1;
    if (r.italic == 1)
        style = style == 1 ? 3 : 2;
    values.attempt([&] { writer.SetColorText(convertecolore(r.colour)); });
    values.attempt([&] { writer.SetFont(alias, r.size, style, 0); });
    if (r.alignment == 0)
        values.attempt([&] { writer.DrawTextBytes(r.x, r.y, text, 1); });
    else if (r.alignment == 1)
        values.attempt([&] { writer.DrawTextBytes(r.x, r.y, text, 2); });
    values.attempt([&] { writer.SetColorText("black"); });
}

} // namespace

void Program::pageStart(pdf::PdfWriter& writer)
{
    writer.BeginPage();
    if (!vb::trim(sfondo).empty())
        writer.ImportPage(install.resolve(vb::trim(sfondo)), 1, 0, 0, 21.0f, 29.7f);
    fontFiles.resize(tabellafont.size());
    for (std::size_t i = 0; i < tabellafont.size(); ++i) {
        FontRow& row = tabellafont[i];
        const std::string upper = vb::ucase(vb::trim(row.name));
        if (const char* alias = standardAlias(upper)) {
            row.alias = alias;
            continue;
        }
        if (!fontFiles[i])
            fontFiles[i] = vb::trim(filefont(fontinstallati, row.name));
        const std::string& file = *fontFiles[i];
        if (file == "*") {
            row.alias = "Arial";
            continue;
        }
        row.alias = file;
        writer.AddFont(file, file, true, 0);
    }
}

void Program::convertirto(amb::report::PrintFileReader& in, vb::Err& err)
{
    filePdf =
        comando.pdfPath.empty() ? install.resolve(defaultPdf) : install.resolve(comando.pdfPath);

    pdf::PdfWriter writer;
    // The pictures and the background page the print description and the command name are
    // read only from the installation: one elsewhere (or a link, or too large) is left out of
    // the PDF, and said once the PDF is made.
    std::vector<std::string> leftOut;
    writer.SetFileReader([this, &leftOut](vb::Err& e, const std::string& file, long long limit) {
        std::string bytes = vb::readNamedFile(e, install, file, limit);
        if (e && !vb::isMissing(e))
            leftOut.push_back(forms::fileErrorText(e, file));
        return bytes;
    });
    if (!fixedCreationDate.empty())
        writer.setFixedCreationDate(fixedCreationDate);
    writer.SetDocProperty("Ambrelo per Windows", "", "Zulmark", "", "", "");
    writer.SetScale(3, 1.0f);
    writer.SetPaperSize(orientamento == 0 ? 0 : 1, 0, 0);
    writer.SetMargins(0, 0, 0, 0, true);
    writer.SetPageView(0);
    writer.BeginDoc(filePdf);
    if (writer.ErrNumber() != 0) {
        app.msgBox(msgPdfNotCreated, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   "Attenzione");
        deletePrintFile();
        return;
    }
    form->status("Attendere: creazione file PDF");
    // A PDF of texts and rules takes some three times the bytes of its print file: room for
    // them taken once rather than grown by copies.
    writer.ReserveOutput(3 * in.size());

    in.rewind();
    bool pageOpen = false;
    Record r;
    RecordValues values;
    // Each record's lines as they stand in the file: numbers are read from the bytes, and the
    // texts drawn go to the writer as their bytes.
    using Rec = amb::report::RecordBytes;
    Rec rec;
    const auto& v = rec.values;
    FontAliases aliases(tabellafont);
    fontFiles.assign(tabellafont.size(), std::nullopt);

    while (!values.failed) {
        if (!in.readBytes(rec))
            break;
        // A record cut short by the end of the file is drawn with what it has, and ends the
        // conversion.
        values.failed = in.truncated();
        if (!pageOpen) {
            pageOpen = true;
            values.attempt([&] { pageStart(writer); });
            aliases.forget();
        }
        if (!rec.kind) {
            // Any other number: nothing is drawn and the next line is read as a kind line.
            if (!vb::cdbl(vb::trim(vb::fromCp1252(rec.tipo))))
                values.failed = true;
            continue;
        }
        const RecordKind kind = *rec.kind;
        switch (kind) {
        case RecordKind::Picture: {
            values.centimetres(v[Rec::X1], r.x);
            values.centimetres(v[Rec::Y1], r.y);
            values.single(numero(v[Rec::X2]), r.width);
            values.single(numero(v[Rec::Y2]), r.height);
            vb::fromCp1252(v[Rec::Text], r.imagePath);
            const std::string image = install.resolve(r.imagePath);
            if (r.width != 0 && r.height != 0)
                values.attempt(
                    [&] { writer.DrawImage(image, r.x, r.y, r.width, r.height, 1, ""); });
            else
                values.attempt([&] { writer.DrawImage(image, r.x, r.y, 0, 0, 1, ""); });
            break;
        }
        case RecordKind::PageEnd:
            pageOpen = false;
            values.attempt([&] { writer.EndPage(); });
            break;
        case RecordKind::Line:
        case RecordKind::Rectangle: {
            // Lines and rectangles begin alike: the two corners, the size passed over, the
            // colour.
            values.centimetres(v[Rec::X1], r.x);
            values.centimetres(v[Rec::Y1], r.y);
            values.centimetres(v[Rec::X2], r.x2);
            values.centimetres(v[Rec::Y2], r.y2);
            if (const auto c = vb::clng(numero(v[Rec::Colour])))
                r.colour = *c;
            else
                values.failed = true;
            if (kind == RecordKind::Line) {
                values.attempt([&] { writer.SetColorLine(convertecolore(r.colour)); });
                values.attempt([&] { writer.SetLineWidth(0.01f); });
                values.attempt([&] { writer.DrawLine(r.x, r.y, r.x2, r.y2, 0); });
                values.attempt([&] { writer.SetColorLine("black"); });
                break;
            }
            r.fill = numero(v[Rec::Bold]);
            const std::string colour = convertecolore(r.colour);
            values.attempt([&] { writer.SetColorLine(colour); });
            values.attempt([&] { writer.SetColorFill(colour); });
            values.attempt([&] { writer.SetLineWidth(0.01f); });
            const float w = r.x2 - r.x;
            const float h = r.y2 - r.y;
            const int options = r.fill == 1 ? 4 : 0;
            values.attempt([&] { writer.DrawRect(r.x, r.y, w, h, options, 0, 15); });
            values.attempt([&] { writer.SetColorFill("black"); });
            values.attempt([&] { writer.SetColorLine("black"); });
            break;
        }
        case RecordKind::Text:
            values.centimetres(v[Rec::X1], r.x);
            values.centimetres(v[Rec::Y1], r.y);
            if (const auto a = vb::cint(numero(v[Rec::Y2])))
                r.alignment = *a;
            else
                values.failed = true;
            values.single(numero(v[Rec::Size]), r.size);
            if (const auto c = vb::clng(numero(v[Rec::Colour])))
                r.colour = *c;
            else
                values.failed = true;
            vb::fromCp1252(v[Rec::Font], r.fontName);
            r.bold = numero(v[Rec::Bold]);
            r.italic = numero(v[Rec::Italic]);
            // The text goes to the writer as the file's own bytes, which are what it draws.
            drawText(writer, r, v[Rec::Text], aliases, orientamento, values);
            break;
        }
    }

    in.close();
    vb::clearIfPastEnd(err); // the print file read to its end
    if (err) {
        // A print file read in part gives a document with pages missing: no PDF goes out.
        forms::showFileError(app, err, fileStampa);
        try {
            writer.EndDoc(); // closes the file, which goes at once
        } catch (const std::exception&) {
            // The file goes all the same.
        }
        vb::Err removed;
        if (!vb::deleteFile(removed, filePdf)) {
            vb::clearIfMissing(removed); // none was made
            if (removed)
                forms::showFileError(app, removed, filePdf);
        }
        return;
    }
    bool finished = true;
    try {
        if (pageOpen)
            writer.EndPage();
        writer.EndDoc();
    } catch (const std::exception&) {
        finished = false;
    }
    for (const std::string& left : leftOut)
        app.msgBox(left + " " + msgLeftOut, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                   "Attenzione");
    if (!finished)
        app.msgBox(msgPdfNotCreated, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   "Attenzione");
    else
        mailPdf();
    deletePrintFile();
}

void Program::mailPdf()
{
    const std::string recipient = vb::trim(destinatario);
    // An empty recipient is a customer without an address: there is nobody to mail.
    if (recipient == "***" || recipient.empty() || nonInviare)
        return;
    form->status("Attendere: invio e.mail");
    vb::Launcher launcher(install, executablesFolder);
    amb::mail::Sender sender(app, install, launcher);
    sender.setReplyLog([this](const std::string& reply) { form->List1.addItem(reply); });
    sendPdf(sender, recipient, oggetto);
    // The copy to the company's own address, whatever became of the first message; an empty
    // copy address has nobody to reach.
    if (vb::val(impostazionipdf[20].first) == 1) {
        const std::string copyAddress = vb::trim(impostazionipdf[0].second);
        if (!copyAddress.empty())
            sendPdf(sender, copyAddress, copySubjectPrefix + recipient);
    }
}

void Program::sendPdf(amb::mail::Sender& sender, const std::string& recipient,
                      const std::string& subject)
{
    const amb::mail::Message message{recipient, subject, testo, filePdf};
    const amb::mail::Outcome outcome =
        sender.send(amb::mail::routeFor(parametriposta.sendMode), parametriposta, message);
    if (outcome.sent)
        return;
    postaNonInviata = true;
    // A caller that says itself what became of the mail keeps its report there: the cause goes
    // into it, and a run of documents is not stopped by a box for each; otherwise it is said
    // here.
    const std::string report = amb::report::mailReportPath(install);
    vb::Err err;
    if (vb::fileExists(report) && vb::appendTextFile(err, report, {outcome.cause}))
        return;
    err.dismiss("the mail that did not go is said in the box instead");
    app.msgBox(amb::report::postaNonRiuscita(outcome.cause, filePdf),
               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

} // namespace ambxpdf
