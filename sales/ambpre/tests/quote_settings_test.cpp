// The quote tables read at the modification window's load, the form grid reader and the PDF
// command line.

#include "common/report/document_tables.h"
#include "sales/ambpre/quote_pdf.h"

#include "common/archives/code_tables.h"
#include "common/layouts/document_layout.h"
#include "common/layouts/grid_file.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::report::leggelayout;
using amb::report::leggetabelledoc;
using ambpre::comandopdf;
using ambpre::RichiestaPdf;

// Each test writes the company files it needs into the installation's folder and reads them back
// through the code under test. `pdf` and `settings` are passed to every `read()` and filled by it,
// so within one test they carry over from one read to the next.
class QuoteSettings : public ambtest::InstallationTest
{
protected:
    amb::report::TabelleDocumento read(int kind = amb::report::tipoPreventivo)
    {
        // The code tables are loaded from disk on each call, so a test that changes a table has to
        // write ambrelo.tab before it calls this.
        amb::archives::CodeTables t;
        t.leggitabelle(companyFile("ambrelo.tab"));
        return leggetabelledoc(install(), 0, t, pdf, settings, kind);
    }
    std::vector<std::string> pdfLines(const std::string& folder, const std::string& mail)
    {
        std::vector<std::string> lines(84);
        lines[8 * 4 + 1] = mail;
        lines[8 * 4 + 2] = folder;
        lines[8 * 4 + 3] = "  sfondo.pdf ";
        return lines;
    }
    std::array<std::string, 84> pdf{};
    amb::printing::Settings settings{install(), 0};
};

TEST_F(QuoteSettings, LayoutDefaultsReplaceAMissingOrShortFileWhole)
{
    // -1 stands for no file at all and has to come first, because the file written by a later case
    // stays in the folder for the next one. 599 is one line short of a full layout, 600 is exactly
    // enough.
    for (int lines : {-1, 599, 600}) {
        SCOPED_TRACE(lines);
        if (lines >= 0) {
            // The guard above keeps -1 away from this cast, which would turn it into a huge size.
            std::vector<std::string> l(static_cast<size_t>(lines), "123045");
            writeText(companyFile("ambrelo.lyv"), l);
        }
        const auto t = read();
        const auto& r1 = t.tracciato.record(1);
        const auto& r98 = t.tracciato.record(98);
        if (lines == 600) {
            EXPECT_EQ(r1[0], "123045");
            EXPECT_EQ(r98[2], "123045");
        } else {
            EXPECT_EQ(r1, (amb::layouts::LayoutRecord{"000000", "9", "Arial", "0", "0", "0"}));
            // The defaults are not uniform: record 98 has blank leading fields, while record 99
            // next to it has a position of zeros.
            EXPECT_EQ(r98[0], "");
            EXPECT_EQ(r98[1], "");
            EXPECT_EQ(r98[2], "");
            EXPECT_EQ(r98[3], "0");
            EXPECT_EQ(t.tracciato.record(99)[0], "000000");
        }
    }
}

TEST_F(QuoteSettings, HeadingRatesExemptionsAndPaymentTerms)
{
    // Heading lines count from 1, so 17 lines fill 1 to 17 and leave 18 blank.
    writeText(companyFile("ambrelo.int"), std::vector<std::string>(17, "RIGA"));
    amb::archives::CodeTables t;
    auto v = t.vatCodeIssued(1);
    v.iva = "22";
    t.setVatCodeIssued(1, v);
    v.iva = "4";
    t.setVatCodeIssued(16, v);
    auto e = t.exemptionIssued(3);
    e.descrizione = "ESENTE ART. 10";
    t.setExemptionIssued(3, e);
    // Code 0's item, read up to its first comma.
    t.setIntegrativeContributionDescription(" NON IMPONIBILE , ART. 8");
    auto p = t.paymentTerm(60);
    p.descrizione = "RIBA 120 GG";
    t.setPaymentTerm(60, p);
    vb::Err err;
    // `read()` builds its own tables from the file, so nothing set on `t` would reach it without
    // this write.
    ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab"), err));
    const auto r = read();
    EXPECT_EQ(r.intestazioneazienda[17], "RIGA");
    EXPECT_EQ(r.intestazioneazienda[18], "");
    EXPECT_EQ(r.aliquoteiva[1], "22");
    EXPECT_EQ(r.aliquoteiva[16], "4");
    EXPECT_EQ(r.esenzioni[3], "ESENTE ART. 10");
    EXPECT_EQ(r.esenzioni[0], "NON IMPONIBILE");
    ASSERT_EQ(r.pagamenti.size(), 60u);
    // Payment terms shift by one: code 60 is the last of 60 items, at index 59, whereas rates and
    // exemptions keep their code as index.
    EXPECT_EQ(r.pagamenti[59], "RIBA 120 GG");
}

TEST_F(QuoteSettings, PdfFolderAndMailSwitchOfTheQuoteEntry)
{
    // A marker in another entry's slot: it shows that a missing file leaves the array alone, and
    // further down that a file replaces it whole.
    pdf[5] = "kept";
    read(); // no ambrelo.pdf: the settings stay, the folder is "C:"
    EXPECT_EQ(pdf[5], "kept");
    EXPECT_EQ(settings.config[7], "C:");
    writeText(companyFile("ambrelo.pdf"), pdfLines("  /srv/preventivi ", " 1 "));
    read();
    EXPECT_EQ(settings.config[7], "/srv/preventivi");
    EXPECT_EQ(settings.config[9], "1");
    EXPECT_EQ(pdf[8 + 21 * 3], "  sfondo.pdf ");
    EXPECT_EQ(pdf[5], "");
    // A blank folder must fall back to "C:" and not leave the folder of the previous read in the
    // settings.
    writeText(companyFile("ambrelo.pdf"), pdfLines("", ""));
    read();
    EXPECT_EQ(settings.config[7], "C:");
}

TEST_F(QuoteSettings, TheDocumentKindChoosesTheLayoutFileAndThePdfEntry)
{
    writeText(companyFile("ambrelo.lyv"), std::vector<std::string>(600, "111111"));
    writeText(companyFile("ambrelo.lyb"), std::vector<std::string>(600, "555555"));
    // Entries 5 (DDT), 6 (order) and 8 (quote) get different folders, so a read of the wrong entry
    // shows up at once.
    std::vector<std::string> lines = pdfLines("/srv/preventivi", "1");
    lines[5 * 4 + 1] = "0";
    lines[5 * 4 + 2] = "/srv/ddt";
    lines[6 * 4 + 1] = "1";
    lines[6 * 4 + 2] = "/srv/ordini";
    writeText(companyFile("ambrelo.pdf"), lines);
    // Without its layout file an order gets the order's default layout, not blank fields.
    const auto senza = read(amb::report::tipoOrdine);
    const amb::layouts::Layout atteso =
        amb::layouts::caricalayout(companyFile("ambrelo.lyo"), amb::report::tipoOrdine);
    // Makes the next comparison meaningful: two blank layouts would be equal too.
    EXPECT_NE(senza.tracciato.record(68)[0], "000000");
    EXPECT_EQ(senza.tracciato.record(68)[0], atteso.record(68)[0]);
    // Written only now, since the check above needs the order's layout file to be absent.
    writeText(companyFile("ambrelo.lyo"), std::vector<std::string>(600, "666666"));
    struct Case
    {
        int kind;
        const char* position;
        const char* folder;
        const char* mail;
    } cases[] = {
        {amb::report::tipoPreventivo, "111111", "/srv/preventivi", "1"},
        {amb::report::tipoDdt, "555555", "/srv/ddt", "0"},
        {amb::report::tipoOrdine, "666666", "/srv/ordini", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto t = read(c.kind);
        EXPECT_EQ(t.tracciato.record(1)[0], c.position);
        EXPECT_EQ(settings.config[7], c.folder);
        EXPECT_EQ(settings.config[9], c.mail);
    }
}

TEST_F(QuoteSettings, GridOfTheQuoteKindOnlyAndNothingForAKindWithoutAFile)
{
    amb::layouts::Grid g;
    ASSERT_TRUE(g.append({1, 10, 20, 200.5, 20, 0, 0, 0, 0}));
    ASSERT_TRUE(g.append({3, 15, 30, 0, 0, 255, 12, 1, 0}, "PREVENTIVO", "Arial"));
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile("ambrelo.lkv"), g,
                                        amb::layouts::NumberForm::Window));
    const amb::layouts::Grid read7 = leggelayout(install(), 0, 7);
    EXPECT_EQ(read7.count(), 2);
    // Rows count from 1 and columns from 0, so (1, 3) is the fourth number of the first row
    // appended. The fraction has to survive the trip through the file.
    EXPECT_EQ(read7.value(1, 3), 200.5);
    EXPECT_EQ(read7.text(2, 0), "PREVENTIVO");
    // The quote grid file exists here, so a count of 0 shows that these kinds do not fall back on
    // it.
    for (int kind : {4, 9, 0}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(leggelayout(install(), 0, kind).count(), 0);
    }
    EXPECT_EQ(leggelayout(install(), 0, 1).count(), 0); // no invoice grid file
}

TEST(QuotePdf, CommandLineFieldsAndRefusals)
{
    const std::string program = "\\ambwin\\ambwin\\ambxpdf ";
    const std::string mail = "\\ambwin\\ambwin\\ambaz0.003\\ambrelo.lxv,c:\\ambdoc.rto,";
    struct Case
    {
        // In order: company, document number, whether to mail, customer's address, PDF folder,
        // background file and, where given, the document kind; without a kind the request is for a
        // quote.
        RichiestaPdf r;
        std::string riga;
        std::string messaggio;
    } cases[] = {
        {{3, "0012/A", false, "x@y.it", " /pdf ", ""}, program + mail + "/pdf\\prv12.pdf,***", ""},
        {{3, "5", true, "  ", "", ""}, program + mail + "C:\\prv5.pdf,", ""},
        {{3, "", true, " a@b.it ", "D:", " fondo.pdf "},
         program + mail + "D:\\prv0.pdf,a@b.it,fondo.pdf", ""},
        {{3, "1", false, "", "/pdf,old", ""}, "",
         "Il PDF non può essere generato: la cartella PDF contiene una virgola (/pdf,old)."},
        {{3, "1", true, "a@b.it,c@d.it", "D:", ""}, "",
         "Il PDF non può essere generato: l'indirizzo di posta elettronica del cliente contiene "
         "una virgola (a@b.it,c@d.it)."},
        // A DDT: its own mail text and "bll".
        {{3, " 45 ", false, "", "D:", "", 5},
         program + "\\ambwin\\ambwin\\ambaz0.003\\ambrelo.lxb,c:\\ambdoc.rto,D:\\bll45.pdf,***",
         ""},
    };
    // The file name takes the number's leading digits without zeros: "0012/A" gives prv12 and a
    // blank number prv0. Without mailing the address gives way to "***"; with it, a blank address
    // leaves the field empty. Commas separate the fields, so one inside a folder or address would
    // shift those after it: such a request gets a message and an empty command line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r.numero + " " + c.r.cartella);
        const auto got = comandopdf(c.r);
        EXPECT_EQ(got.riga, c.riga);
        EXPECT_EQ(got.messaggio, c.messaggio);
    }
}

} // namespace
