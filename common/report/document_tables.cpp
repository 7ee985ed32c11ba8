/*
 * Reads a company's files into the tables a document window works from, and passes parts of them
 * on to the row editor, the printout data and the shared settings. leggetabelledoc does the
 * reading and fills a TabelleDocumento; aliquoterighe and tabelleinstampa only copy from it, so
 * they come after it. It also writes into two objects of the caller: impostazionipdf, and the
 * settings, which receive the name of an unreadable heading file and, through impostaconfigpdf,
 * the values of the document kind.
 */
#include "common/report/document_tables.h"

#include "common/archives/pdf_settings.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace amb::report {

int vocepdf(int tipo)
{
    if (tipo == tipoDdt)
        return static_cast<int>(amb::archives::PdfKind::Ddt);
    if (tipo == tipoOrdine)
        return static_cast<int>(amb::archives::PdfKind::OrdiniClienti);
    if (tipo == tipoOrdineFornitore)
        return static_cast<int>(amb::archives::PdfKind::OrdiniFornitori);
    // Any kind not tested above lands here, so a new kind without its own branch takes the quotes'
    // folder and e-mail switch.
    return vocePdfPreventivi;
}

std::array<std::string, 21> intestazioneAzienda(const vb::Installation& install, int company,
                                                amb::printing::Settings& settings)
{
    std::array<std::string, 21> lines{};
    const std::string path = install.companyFile(company, "ambrelo.int");
    vb::Err err;
    const std::vector<std::string> heading = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // no company header: blank lines
    if (err) {
        settings.intestazioneIlleggibile = path;
        err.dismiss("kept in intestazioneIlleggibile, which stops the printout");
        return lines;
    }
    for (size_t i = 0; i < heading.size() && i < 20; ++i)
        lines[i + 1] = heading[i];
    return lines;
}

TabelleDocumento leggetabelledoc(const vb::Installation& install, int company,
                                 const amb::archives::CodeTables& tabelle,
                                 std::array<std::string, 84>& impostazionipdf,
                                 amb::printing::Settings& settings, int tipodocumento)
{
    TabelleDocumento t;
    t.intestazioneazienda = intestazioneAzienda(install, company, settings);

    // Code 0 of the sales exemptions is the tables' row 0, whose item they keep as the
    // integrative contribution's description: what an order prints in a summary slot no
    // exemption code takes.
    const std::string zero = tabelle.integrativeContributionDescription();
    t.esenzioni[0] = vb::trim(zero.substr(0, zero.find(',')));
    for (int c = 1; c <= 16; ++c) {
        const auto k = static_cast<size_t>(c);
        t.aliquoteiva[k] = tabelle.vatCodeIssued(c).iva;
        // The descriptions are read as a comma-delimited value: the text ends at a comma.
        const std::string d = tabelle.exemptionIssued(c).descrizione;
        // Without a comma find gives npos and substr keeps the whole text; "Art. 10, n. 3" is kept
        // as "Art. 10". Unlike entry 0, these texts are not trimmed.
        t.esenzioni[k] = d.substr(0, d.find(','));
    }
    // Term p ends up at place p - 1, whereas the rates and exemptions sit at the place of their
    // own code.
    for (int p = 1; p <= 60; ++p)
        t.pagamenti.push_back(tabelle.paymentTerm(p).descrizione);
    const std::string tracciato =
        install.companyFile(company, amb::layouts::layoutFileName(tipodocumento));
    const amb::layouts::LayoutRead layout = amb::layouts::readLayout(tracciato);
    // The order and the DDT take the defaults of their kind for a missing or short file, the
    // DDT as the issue program prints it.
    if (tipodocumento == tipoOrdine || tipodocumento == tipoDdt) {
        t.tracciato = amb::layouts::caricalayout(tracciato, tipodocumento);
    } else if (layout.complete) {
        t.tracciato = layout.layout;
    } else {
        for (int n = 1; n <= amb::layouts::layoutRecords; ++n)
            t.tracciato.record(n) = {"000000", "9", "Arial", "0", "0", "0"};
        // This has to follow the loop, which gives record 98 the same defaults as the others.
        amb::layouts::LayoutRecord& r98 = t.tracciato.record(98);
        r98[amb::layouts::layoutval::position] = "";
        r98[amb::layouts::layoutval::size] = "";
        r98[amb::layouts::layoutval::font] = "";
    }

    const amb::archives::PdfSettings pdf = amb::archives::PdfSettings::read(install, company);
    if (!pdf.lines.empty())
        for (int k = 0; k <= 20; ++k)
            for (int j = 0; j <= 3; ++j)
                impostazionipdf[static_cast<size_t>(k + 21 * j)] = pdf.element(k, j);
    // Comes after the copy above because it reads impostazionipdf. With no PDF file it works on
    // whatever the array already held.
    impostaconfigpdf(settings, impostazionipdf, tipodocumento);
    return t;
}

void aliquoterighe(const TabelleDocumento& t, amb::docedit::AliquoteRighe& aliquote,
                   amb::docedit::LineEditor& righe)
{
    aliquote = {};
    for (size_t c = 1; c <= 16; ++c)
        aliquote.aliquote[c] = t.aliquoteiva[c];
    // The lambdas refer to t, so they are valid only while it lives. In the last one code 13 reads
    // esenzioni[1] and code 24 reads esenzioni[12].
    righe.caricalistaiva([&t](int code) { return t.aliquoteiva[static_cast<size_t>(code)]; },
                         [](int) { return std::string(); },
                         [&t](int code) { return t.esenzioni[static_cast<size_t>(code - 12)]; });
}

void tabelleinstampa(const TabelleDocumento& t, DatiRiepilogo& d)
{
    for (size_t i = 1; i <= 16; ++i)
        d.intestazione[i] = vb::trim(t.intestazioneazienda[i]);
    d.esenzioni[0] = t.esenzioni[0];
    for (size_t k = 1; k <= 12; ++k) {
        d.aliquote[k] = t.aliquoteiva[k];
        d.esenzioni[k] = t.esenzioni[k];
    }
}

void impostaconfigpdf(amb::printing::Settings& settings,
                      const std::array<std::string, 84>& impostazionipdf, int tipo)
{
    // The array holds four blocks of 21 entries, one block per line. For a quote, entry 8, the
    // switch is at 8 + 21 = 29 and the folder at 8 + 42 = 50.
    const auto elemento = [&](int colonna) {
        return vb::trim(impostazionipdf[static_cast<size_t>(vocepdf(tipo) + 21 * colonna)]);
    };
    settings.config[9] = elemento(1);
    const std::string cartella = elemento(2);
    settings.config[7] = cartella.empty() ? "C:" : cartella;
}

amb::layouts::Grid leggelayout(const vb::Installation& install, int company, int tipolayout)
{
    amb::layouts::Grid grid;
    leggelayout(install, company, tipolayout, grid);
    return grid;
}

void leggelayout(const vb::Installation& install, int company, int tipolayout,
                 amb::layouts::Grid& into)
{
    const std::string name = amb::layouts::gridFileName(tipolayout);
    if (name.empty()) {
        // The caller's grid may still hold another kind's items, so it is blanked rather than left
        // alone.
        amb::layouts::blankGrid(into);
        return;
    }
    // readGridOver needs this count, but it is dropped here: a caller is not told how much of the
    // grid was read.
    int itemsRead = 0;
    amb::layouts::readGridOver(install.companyFile(company, name), into, itemsRead);
}

} // namespace amb::report
