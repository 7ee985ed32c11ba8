#include "shell/ambdemo/demo_forms.h"

#include "common/archives/pdf_settings.h"
#include "common/layouts/default_grids.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/field_catalogue.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

namespace {

void le16(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void le32(std::string& out, unsigned v)
{
    le16(out, v & 0xffff);
    le16(out, v >> 16);
}

// The document each kind's mail sends, as the subject names it and the body speaks of it.
struct MailKind
{
    int kind;
    const char* subject;
    const char* document; // "la fattura", after "in allegato"
    const char* addressee = "cliente";
};

constexpr MailKind mailKinds[] = {
    {1, "Fattura", "la fattura"},
    {2, "Ricevuta fiscale", "la ricevuta fiscale"},
    {3, "Parcella", "la parcella"},
    {6, "Ordine cliente", "la conferma del Suo ordine"},
    {7, "Preventivo", "il preventivo richiesto"},
    {8, "Fattura provvigioni", "la fattura delle provvigioni"},
    {9, "Parcella pro-forma", "la parcella pro-forma"},
    {10, "Ordine a fornitore", "il nostro ordine", "fornitore"},
    {11, "Fattura pro-forma", "la fattura pro-forma"},
};

amb::layouts::EmailText signedMail(const char* subject, const std::string& addressee,
                                   const std::string& sentence)
{
    return {subject, "Gentile " + addressee + ",\r\n" + sentence + "\r\nCordiali saluti\r\n" +
                         std::string(demoCompany().denominazione)};
}

// A position's coordinate: three digits.
std::string three(int v)
{
    const std::string s = "000" + std::to_string(v);
    return s.substr(s.size() - 3);
}

// The invoice's due dates, in a box of their own beside the VAT summary and above the total
// box of the default form grid: a line each, the date at the left and its amount ending at the
// box's right edge, in 8 points so that four lines fit under the captions.
constexpr int scadenzeX1 = 122, scadenzeY1 = 240, scadenzeX2 = 195, scadenzeY2 = 257;

void placeDueDates(amb::layouts::Layout& layout)
{
    // Fields 52 to 59: amount then date of due dates 1 to 4.
    for (int i = 0; i < 4; ++i) {
        const int y = scadenzeY1 + 4 + 3 * i;
        auto& amount = layout.record(52 + 2 * i);
        auto& date = layout.record(53 + 2 * i);
        date[amb::layouts::layoutval::position] = three(scadenzeX1 + 2) + three(y);
        amount[amb::layouts::layoutval::position] = three(scadenzeX2 - 5) + three(y);
        date[amb::layouts::layoutval::size] = "8";
        amount[amb::layouts::layoutval::size] = "8";
    }
}

// The box of the due dates and its two captions, in the grid's own caption style.
bool addDueDatesBox(amb::layouts::Grid& grid)
{
    namespace col = amb::layouts::gridcol;
    std::array<double, 9> box{};
    box[col::kind] = static_cast<double>(amb::layouts::GridItemKind::Rectangle);
    box[col::x1] = scadenzeX1;
    box[col::y1] = scadenzeY1;
    box[col::x2] = scadenzeX2;
    box[col::y2] = scadenzeY2;
    std::array<double, 9> caption{};
    caption[col::kind] = static_cast<double>(amb::layouts::GridItemKind::Text);
    caption[col::y1] = scadenzeY1 + 1;
    caption[col::size] = 6;
    std::array<double, 9> amounts = caption;
    caption[col::x1] = scadenzeX1 + 1;
    amounts[col::x1] = scadenzeX2 - 20;
    return grid.append(box) && grid.append(caption, "Scadenze", "Arial") &&
           grid.append(amounts, "Importo", "Arial");
}

} // namespace

amb::layouts::EmailText demoMail(int kind)
{
    if (kind == demoDdtKind)
        return demoDdtMail();
    for (const MailKind& m : mailKinds)
        if (m.kind == kind)
            return signedMail(m.subject, m.addressee,
                              std::string("in allegato ") + m.document + ".");
    return {};
}

amb::layouts::EmailText demoDdtMail()
{
    return {"Documento di trasporto",
            "Gentile cliente,\r\nin allegato il documento di trasporto della merce "
            "consegnata.\r\nCordiali saluti\r\n" +
                std::string(demoCompany().denominazione)};
}

std::string demoLogoBytes(int width, int height)
{
    const unsigned rowBytes = (static_cast<unsigned>(width) * 3 + 3) / 4 * 4;
    const unsigned dataBytes = rowBytes * static_cast<unsigned>(height);
    std::string bmp = "BM";
    le32(bmp, 54 + dataBytes);
    le32(bmp, 0);
    le32(bmp, 54);
    le32(bmp, 40);
    le32(bmp, static_cast<unsigned>(width));
    le32(bmp, static_cast<unsigned>(height));
    le16(bmp, 1);
    le16(bmp, 24);
    le32(bmp, 0);
    le32(bmp, dataBytes);
    le32(bmp, 2835); // 72 dpi
    le32(bmp, 2835);
    le32(bmp, 0);
    le32(bmp, 0);
    // Bottom row first, blue green red.
    for (int y = 0; y < height; ++y) {
        std::string row;
        const bool band = y >= height * 2 / 5 && y < height * 3 / 5;
        for (int x = 0; x < width; ++x) {
            if (band && x >= width / 8 && x < width * 7 / 8)
                row += std::string("\xff\xff\xff", 3);
            else
                row += std::string("\xa0\x50\x10", 3);
        }
        row.resize(rowBytes, '\0');
        bmp += row;
    }
    return bmp;
}

std::optional<std::string> addDemoForms(const vb::Installation& install, int company)
{
    vb::Err err;
    const std::string logo = install.companyFile(company, demoLogo);
    if (!vb::writeFile(err, logo, demoLogoBytes(96, 48)))
        return cannotWrite(err, logo);
    // The invoice (1), the receipt (2), the fee note (3), the transport document (5), the
    // customer order (6), the quote (7), the proforma fee note (9) and the supplier order (10).
    for (int kind : demoFormKinds) {
        const amb::layouts::Catalogue c = amb::layouts::buildCatalogue(kind);
        amb::layouts::Layout layout = amb::layouts::defaultLayout(c.fields, c.columns);
        amb::layouts::coordinatedefault(layout, kind, false);
        if (kind == 1)
            placeDueDates(layout);
        // The transport document's title, which the default positions leave out.
        if (kind == demoDdtKind)
            layout.record(48)[amb::layouts::layoutval::position] = three(110) + three(85);
        // The same for the customer order's title.
        if (kind == demoOrderKind)
            layout.record(65)[amb::layouts::layoutval::position] = three(110) + three(85);
        // The supplier order's title and its total, in the notes box of its grid.
        if (kind == demoSupplierOrderKind) {
            layout.record(65)[amb::layouts::layoutval::position] = three(110) + three(85);
            layout.record(64)[amb::layouts::layoutval::position] = three(190) + three(250);
        }
        // The receipt's name ("RICEVUTA FISCALE"), which the default positions leave out.
        if (kind == demoReceiptKind)
            layout.record(82)[amb::layouts::layoutval::position] = three(110) + three(85);
        layout.record(amb::layouts::printGridRecord)[amb::layouts::layoutval::position] = "1";
        const std::string layoutPath =
            install.companyFile(company, amb::layouts::layoutFileName(kind));
        if (!amb::layouts::writeLayout(err, layoutPath, layout))
            return cannotWrite(err, layoutPath);

        amb::layouts::Grid grid = amb::layouts::defaultGrid(kind).value_or(amb::layouts::Grid{});
        std::array<double, 9> picture{};
        picture[amb::layouts::gridcol::kind] =
            static_cast<double>(amb::layouts::GridItemKind::Picture);
        picture[amb::layouts::gridcol::x1] = demoLogoX;
        picture[amb::layouts::gridcol::y1] = demoLogoY;
        const std::string gridPath = install.companyFile(company, amb::layouts::gridFileName(kind));
        if ((kind == 1 && !addDueDatesBox(grid)) || !grid.append(picture, logo) ||
            !amb::layouts::writeGrid(err, gridPath, grid, amb::layouts::NumberForm::Window))
            return cannotWrite(err, gridPath);
    }
    for (int kind = 1; kind <= 11; ++kind) {
        const std::string name = amb::layouts::emailFileName(kind);
        if (name.empty())
            continue;
        const std::string mailPath = install.companyFile(company, name);
        if (!amb::layouts::writeEmailText(err, mailPath, demoMail(kind)))
            return cannotWrite(err, mailPath);
    }
    const std::string folder = install.resolve(demoPdfFolder);
    if (!vb::makeFolders(err, folder))
        return cannotWrite(err, folder);
    const std::string pdfPath = install.companyFile(company, "ambrelo.pdf");
    amb::archives::PdfSettings pdf = amb::archives::PdfSettings::readFile(pdfPath);
    // Every kind has the folder, the reports and listings as well: none lands in the root.
    for (int row = static_cast<int>(amb::archives::PdfKind::FattureEmesse);
         row <= static_cast<int>(amb::archives::PdfKind::Prospetti); ++row) {
        pdf.setElement(row, 0, "0"); // no copy to the company
        pdf.setElement(row, 1, "0"); // no mail
        pdf.setElement(row, 2, demoPdfFolder);
    }
    if (!pdf.write(err, pdfPath))
        return cannotWrite(err, pdfPath);
    return std::nullopt;
}

} // namespace ambdemo
