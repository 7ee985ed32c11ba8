// The print files of the settlement detail, the VAT summary and frame VT against copies worked
// out by hand from the row and frame rules of the file route (classic layout, row size 9,
// Arial widths in thousandths of the size; portrait unless said):
// - the detail: widths 6, 10, 10, 10, 30, 11, 8, 8, 11 of 104, unitacolonna 200 / 104, so the
//   columns are 11, 19, 19, 19, 57, 21, 15, 15 and 21 mm; "Non detrabile" is cut to the 13 mm
//   its column leaves ("Non detr"); the names keep their 40 stored characters; 18 rows;
// - the summary: widths 10, 17, 9, 9, 9, 9, 14, 9 of 86, columns 23, 39, 20, 20, 20, 20, 32 and
//   20 mm; its 33 rows, "13,2" printed "13,20";
// - frame VT: widths 60, 10, 10 of 80, columns 150, 25 and 25 mm; its 27 rows; in landscape
//   the right edge is 280 and the bottom 205, unitacolonna 275 / 80 (columns 206, 34, 34 mm);
// each amount ends 2 mm before its column's right side at its width cut to whole millimetres,
// the last column's 2 mm before the right edge; one page framed to the bottom edge, numbered 1,
// printed on 15/06/2024, heading lines empty.

#include "tax/ambiva/tests/ambiva_fixture.h"

#include "common/archives/vat_register_settings.h"
#include "common/report/print_file.h"
#include "platform/vb/files.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ambtest::fattura;
using ambtest::notaCredito;
using namespace ambiva;

class VatReportsPrintFile : public ambtest::VatProgram
{
protected:
    // The window's PDF button with a PDF program that makes nothing: the print file stays.
    std::string printed(amb::report::ReportWindow& w)
    {
        program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        w.bottone[1].click();
        return readBytes(amb::report::printFilePath(install()));
    }
    // Opens each of the three windows from the main window (the detail through the settlement).
    using Opener = std::function<amb::report::ReportWindow&(Program&)>;
    static std::vector<Opener> windows()
    {
        return {[](Program& p) -> amb::report::ReportWindow& {
                    p.ambiva().bottone[bottoneLiquidazione].click();
                    p.ambival().bottone[bottoneVerifica].click();
                    return p.ambivall();
                },
                [](Program& p) -> amb::report::ReportWindow& {
                    p.ambiva().bottone[bottoneRiepilogo].click();
                    return p.ambivar();
                },
                [](Program& p) -> amb::report::ReportWindow& {
                    p.ambiva().bottone[bottoneQuadroVT].click();
                    return p.ambivav();
                }};
    }
    // Leaves the window back to the main window.
    void leave(amb::report::ReportWindow& w)
    {
        w.bottone[0].click();
        if (program->ambival().visible()) {
            host.answerNext(forms::MsgResult::No, "Salvare il residuo del periodo?");
            program->ambival().bottone[bottoneEsci].click();
        }
    }
    std::string golden(const char* name) const
    {
        return readBytes(std::string(AMBIVA_TEST_DATA) + "/" + name);
    }
};

struct PrintCase
{
    const char* golden;
    std::function<void()> data;
    std::function<amb::report::ReportWindow&(Program&)> open;
    forms::Orientation orientation = forms::Orientation::Portrait;
};

TEST_F(VatReportsPrintFile, EachPrintoutMatchesItsHandMadeCopy)
{
    // A final consumer in Lazio buying 100.00 + 22.00, for frame VT on either orientation.
    const auto quadroData = [this] {
        putCustomer(1, "CLIENTE", [](amb::records::RecCliente& c) {
            c.consumatore = "1";
            c.regione = 7; // Lazio
        });
        ambtest::Fattura sale = fattura("20240105", 22, 1, 100);
        sale.h.numcli = 1;
        putIssued({sale});
    };
    const auto quadroOpen = [](Program& p) -> amb::report::ReportWindow& {
        p.ambiva().bottone[bottoneQuadroVT].click();
        return p.ambivav();
    };
    const std::vector<PrintCase> cases = {
        {"dettaglio_primo_trimestre.rto",
         [this] {
             // Invoice 15/02 VAT 220, credit note 10/03 VAT 22, a deleted invoice, received
             // 05/03 VAT 110 at 40 % deductible, takings 1220.00 at 22.
             putCodes(1, "22", "40");
             putCustomer(1, "ROSSI SPA");
             putSupplier(1, "FORNITORE SRL");
             ambtest::Fattura invoice = fattura("20240215", 220);
             invoice.h.numcli = 1;
             invoice.h.numero = " 7/A      ";
             invoice.h.dataemissione = "20240214";
             invoice.h.imponibile[0] = 1000;
             invoice.h.esente[1] = 5;
             ambtest::Fattura deleted = fattura("20240120", 100);
             deleted.h.eliminata = 1;
             ambtest::Fattura received = fattura("20240305", 110);
             received.h.numcli = 1;
             putIssued({invoice, notaCredito("20240310", 22), deleted});
             putReceived({received});
             putTakings(2024, 1, 31, 1220);
         },
         [](Program& p) -> amb::report::ReportWindow& {
             p.ambiva().bottone[bottoneLiquidazione].click();
             p.ambival().bottone[bottoneVerifica].click();
             return p.ambivall();
         }},
        {"riepilogo_con_corrispettivi.rto",
         [this] {
             putCodes(1, "22", "40");
             putCodes(2, "10", "100");
             putIssued({fattura("20240301", 22, 1, 100)});
             putReceived({fattura("20240305", 22, 1, 100)});
             putTakings(2024, 3, 1, 122);
             putTakings(2024, 1, 31, 0); // the detail's takings
         },
         [](Program& p) -> amb::report::ReportWindow& {
             p.ambiva().bottone[bottoneRiepilogo].click();
             p.ambivar().corr.setValue(1);
             return p.ambivar();
         }},
        {"quadro_vt.rto", quadroData, quadroOpen},
        {"quadro_vt_orizzontale.rto", quadroData, quadroOpen, forms::Orientation::Landscape},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.golden);
        c.data();
        startProgram();
        amb::report::ReportWindow& w = c.open(*program);
        ASSERT_TRUE(w.visible());
        w.app().printer().setOrientation(c.orientation);
        EXPECT_EQ(printed(w), golden(c.golden));
        program.reset();
    }
}

TEST_F(VatReportsPrintFile, APrintFileThatCannotBeWrittenIsToldAndNoPdfIsMade)
{
    // A folder where the print file goes: creating the file fails.
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, amb::report::printFilePath(install())));
    startProgram();
    for (const Opener& open : windows()) {
        amb::report::ReportWindow& w = open(*program);
        SCOPED_TRACE(w.name());
        int started = 0;
        program->runProgram = [&](const std::string&) {
            ++started;
            return vb::ProcessStatus{};
        };
        host.clearMessages();
        w.bottone[1].click();
        EXPECT_EQ(started, 0);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find("ambdoc.rto"), std::string::npos)
            << host.lastMessage().text;
        leave(w);
        ASSERT_TRUE(main().visible());
    }
}

TEST_F(VatReportsPrintFile,
       ThePagesAreHeadedWithTheLinesOfTheVatHeadingFileAndUnreadableFilesAreTold)
{
    amb::archives::IntestazioneIva itv;
    itv.righe = {"ROSSI SRL", "VIA ROMA 1", "MILANO"};
    vb::Err err;
    ASSERT_TRUE(itv.scrivi(err, companyFile("ambrelo.itv")));
    startProgram();
    for (const Opener& open : windows()) {
        amb::report::ReportWindow& w = open(*program);
        SCOPED_TRACE(w.name());
        const std::string rto = printed(w);
        // Each line a text record of size 9 at its own height of the heading.
        for (const auto& [line, y] : std::vector<std::pair<std::string, int>>{
                 {"ROSSI SRL", 6}, {"VIA ROMA 1", 10}, {"MILANO", 14}}) {
            const std::string fields =
                " " + std::to_string(y) + " \r\n 0 \r\n 0 \r\n 9 \r\n 0 \r\n";
            const size_t at = rto.find(fields + line + "\r\nArial\r\n");
            EXPECT_NE(at, std::string::npos) << line;
        }
        leave(w);
    }
    // A heading file that cannot be read is told at the next opening, naming it.
    ASSERT_TRUE(vb::deleteFile(err, companyFile("ambrelo.itv")));
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambrelo.itv")));
    host.clearMessages();
    windows()[2](*program);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.itv"), std::string::npos)
        << host.lastMessage().text;
    leave(program->ambivav());
    // So are code tables that cannot be read, where the summary takes its rates.
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambrelo.tab")));
    host.clearMessages();
    windows()[1](*program);
    bool told = false;
    for (const auto& m : host.messages())
        told = told || m.text.find("ambrelo.tab") != std::string::npos;
    EXPECT_TRUE(told);
}

} // namespace
