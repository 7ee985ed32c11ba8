#pragma once
// The fixture of the invoice lists' and schedules' tests: program P started on company 000
// over the headless host, with invoices, their second records and parties written straight
// into the files of the side the program lists.

#include "common/invoicelists/rules.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ambtest {

// A document registered on `registrata` ("yyyymmdd") to party `parte`, dated the same day, of
// `imponibile` and `imposta` on VAT line 1.
inline amb::records::RecFattura fattura(const std::string& registrata, int parte,
                                        double imponibile, double imposta)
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

template <class P> class InvoiceProgramTest : public ArchivesTest
{
protected:
    void startProgram()
    {
        startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    auto& window() { return program->window(); }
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
