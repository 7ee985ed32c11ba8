#pragma once
// The fixture of the invoice lists' and schedules' tests: program P started on company 000
// over the headless host, with invoices, their second records and parties written straight
// into the files of the side the program lists.

#include "common/invoicelists/rules.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/reportprogram/report_program.h"
#include "common/testing/archives_fixture.h"
#include "platform/forms/printer.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/printed_text.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ambtest {

// A document registered on `registrata` ("yyyymmdd") to party `parte`, dated the same day, of
// `imponibile` and `imposta` on VAT line 1.
inline amb::records::RecFattura fattura(const std::string& registrata, int parte, double imponibile,
                                        double imposta)
{
    amb::records::RecFattura f;
    f.numcli = static_cast<int16_t>(parte);
    f.dataregistrazione = registrata;
    f.dataemissione = registrata;
    f.imponibile[0] = imponibile;
    f.imposta[0] = imposta;
    f.rata[0] = imponibile + imposta;
    f.pagamento = " 1";
    return f;
}

// An archive of the issued side a list reads, by its file and where the program holds it.
struct ArchiveRead
{
    const char* file;
    vb::RandomFile& (*of)(amb::reportprogram::AccountingFiles&);
};
inline const ArchiveRead issuedArchives[] = {
    {"ambrelo.fte",
     [](amb::reportprogram::AccountingFiles& f) -> vb::RandomFile& { return f.fte.file(); }},
    {"ambrelo.f2e",
     [](amb::reportprogram::AccountingFiles& f) -> vb::RandomFile& { return f.f2e.file(); }},
    {"ambrelo.cli",
     [](amb::reportprogram::AccountingFiles& f) -> vb::RandomFile& { return f.cli.file(); }},
};

template <class P> class InvoiceProgramTest : public ArchivesTest
{
protected:
    void startProgram()
    {
        startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    auto& window() { return program->window(); }
    // The reads of archive `c` made to fail and the list built again: the failure told, naming
    // the file.
    void buildWithFailingReads(const ArchiveRead& c)
    {
        failReads(c.of(program->files()));
        const size_t told = host.messages().size();
        host.answerNext(forms::MsgResult::Ok);
        window().bottone[4].click();
        ASSERT_GT(host.messages().size(), told) << c.file;
        EXPECT_NE(host.lastMessage().text.find(companyFile(c.file)), std::string::npos)
            << c.file << ": " << host.lastMessage().text;
    }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // Document n of the side in `company`, its number "n" unless set; the count of the side
    // becomes n.
    void putDocument(amb::invoicelists::Lato lato, long n, amb::records::RecFattura f,
                     amb::records::RecFattura2 f2 = {}, int company = 0)
    {
        const auto& t = amb::invoicelists::testi(lato);
        if (vb::trim(f.numero).empty())
            f.numero = std::to_string(n);
        if (f2.marcatore == 0)
            amb::records::azzeraest(f2);
        put(company, t.fatture, n, f);
        put(company, t.seconde, n, f2);
        amb::records::RecContatore c;
        c.count = static_cast<int16_t>(n);
        put(company, "ambrelo.tot", static_cast<long>(t.contatore), c);
    }
    // `count` issued documents of parties 1 to 3, registered through 2023 to 2025 with
    // amounts on several VAT lines, every seventh a credit note, every eleventh deleted, with
    // instalments 1 to 6 partly collected, some settled, some second records of the old layout.
    void putVariedDocuments(long count)
    {
        for (long n = 1; n <= count; ++n) {
            const std::string mese = std::to_string(101 + n % 12).substr(1);
            const std::string anno = std::to_string(2023 + n % 3);
            auto f = fattura(anno + mese + "10", static_cast<int>(1 + n % 3), 100.0 + n, 0.22 * n);
            f.esente[3] = n % 5 == 0 ? 12.5 : 0;
            f.notacredito = static_cast<int16_t>(n % 7 == 0 ? 1 : 0);
            f.eliminata = static_cast<int16_t>(n % 11 == 0 ? 1 : 0);
            amb::records::RecFattura2 f2;
            amb::records::azzeraest(f2);
            f2.imponibile[1] = n % 4 == 0 ? 40 : 0;
            for (size_t k = 0; k < 4; ++k) {
                f.scadenza[k] = "15" + std::to_string(101 + (n + k * 3) % 12).substr(1) + anno;
                f.rata[k] = 25.0 + static_cast<double>(k);
                f.pagato[k] = (n + k) % 3 == 0 ? 25.0 : (n % 2 == 0 ? 10.0 : 0.0);
            }
            for (size_t k = 0; k < 2; ++k) {
                f2.scadenza[k] = "28" + std::to_string(101 + (n + k) % 12).substr(1) + anno;
                f2.rata[k] = 30;
                f2.pagato[k] = n % 6 == 0 ? 30 : 5;
            }
            if (n % 13 == 0)
                f2.marcatore = 1; // the old layout: no instalments 5 and 6
            putDocument(amb::invoicelists::Lato::Emesse, n, f, f2);
        }
    }
    // Record n of a file of `company`; a failed write fails the test.
    template <class R> void put(int company, const std::string& file, long n, const R& r)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        ASSERT_TRUE(a.open(companyFile(file, company)));
        EXPECT_TRUE(a.put(n, r));
    }
    // The texts of the print file the last PDF request wrote, trimmed.
    std::vector<std::string> printedTexts()
    {
        vb::Err err;
        amb::report::PrintFileReader in(err);
        std::vector<std::string> texts;
        EXPECT_TRUE(in.open(amb::report::printFilePath(install())));
        amb::report::RecStampa r;
        while (in.read(r))
            if (amb::report::kindOf(r.tipo) == amb::report::RecordKind::Text)
                texts.push_back(vb::trim(r.testo));
        err.dismiss("the end of the file ends the reading");
        return texts;
    }
    // Ninety documents of `lato` to party 1 (put by the test), registered in 2024, of 100 + n,
    // every tenth deleted and of 5000 + n, listed over the year, then printed on paper and in the
    // PDF's print file. On each route the list takes more than one sheet, every deleted document
    // is listed "Fattura eliminata" without its amount, and the last sheet holds one of them and
    // the total of the 81 others, 11.745,00.
    void expectDeletedAnnulledOverSheets(amb::invoicelists::Lato lato)
    {
        for (long n = 1; n <= 90; ++n) {
            const bool deleted = n % 10 == 0;
            auto f = fattura("20240105", 1, deleted ? 5000.0 + n : 100.0 + n, 0);
            f.eliminata = static_cast<int16_t>(deleted ? 1 : 0);
            putDocument(lato, n, f);
        }
        startProgram();
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/12/2024");
        window().bottone[4].click();
        EXPECT_EQ(cell(10, 4), "Fattura eliminata");
        EXPECT_EQ(cell(10, 5), "");

        host.answerNext(forms::MsgResult::Yes);
        window().bottone[2].click();
        ASSERT_EQ(host.printJobs().size(), 1u);
        const std::vector<std::string> paper = ambtest::printedPages(host.printJobs()[0]);
        requestPdf();
        const std::vector<std::string> pdf = printedSheets();

        for (const auto& [route, sheets] : {std::pair{"paper", paper}, std::pair{"PDF", pdf}}) {
            ASSERT_GE(sheets.size(), 2u) << route;
            std::string all;
            for (const std::string& s : sheets)
                all += s;
            size_t annulled = 0;
            for (size_t at = all.find("|Fattura eliminata|"); at != std::string::npos;
                 at = all.find("|Fattura eliminata|", at + 1))
                ++annulled;
            EXPECT_EQ(annulled, 9u) << route;
            EXPECT_EQ(all.find("5.0"), std::string::npos) << route << ": " << all;
            EXPECT_NE(sheets.back().find("|Fattura eliminata|"), std::string::npos) << route;
            EXPECT_NE(sheets.back().find("|11.745,00|"), std::string::npos) << route;
            EXPECT_EQ(all.find("11.745,00"), all.rfind("11.745,00")) << route;
        }
    }
    // The texts of the print file the last PDF request wrote, joined, one string a sheet.
    std::vector<std::string> printedSheets()
    {
        vb::Err err;
        amb::report::PrintFileReader in(err);
        std::vector<std::string> sheets(1);
        EXPECT_TRUE(in.open(amb::report::printFilePath(install())));
        amb::report::RecStampa r;
        while (in.read(r)) {
            const std::optional<amb::report::RecordKind> kind = amb::report::kindOf(r.tipo);
            if (kind == amb::report::RecordKind::Text)
                sheets.back() += vb::trim(r.testo) + "|";
            else if (kind == amb::report::RecordKind::PageEnd)
                sheets.emplace_back();
        }
        err.dismiss("the end of the file ends the reading");
        if (sheets.back().empty())
            sheets.pop_back();
        return sheets;
    }
    // Runs the PDF request, the PDF program replaced by one that records its command line.
    std::string requestPdf()
    {
        std::string line;
        program->runProgram = [&](const std::string& l) {
            line = l;
            return vb::ProcessStatus{};
        };
        host.answerNext(forms::MsgResult::Ok);
        window().bottone[1].click();
        return line;
    }

    HeadlessHost host;
    std::unique_ptr<P> program;
};

} // namespace ambtest
