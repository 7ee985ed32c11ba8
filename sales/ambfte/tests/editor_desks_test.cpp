// Two invoicing programs on one installation printing their own invoices from the editor and
// making their PDFs at once, again and again: the PDF program reads the print file after the
// question that follows the print, and every PDF each makes holds its own invoice alone.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/report/testing/pdf_stand_in.h"
#include "platform/testing/two_processes.h"

namespace {

using forms::MsgResult;

constexpr int pdfRuns = 25;

struct Invoice
{
    const char* numero;
    double imponibile;
    const char* totale; // the total as printed, on its invoice only
};
constexpr Invoice invoices[] = {{"12", 100, "\r\n122,00\r\n"}, {"13", 200, "\r\n244,00\r\n"}};

class EditorDesks : public InvoiceProgram
{
protected:
    void SetUp() override
    {
        std::vector<std::string> tab(930);
        tab[0] = "22"; // VAT code 1 at 22 %
        writeText(companyFile("ambrelo.tab"), tab);
        putCustomer(1, "ROSSI MARIO");
        for (long n = 1; n <= 2; ++n) {
            const Invoice& i = invoices[n - 1];
            putInvoice(n, invoice(1, i.numero, i.imponibile, i.imponibile * 0.22), second());
        }
    }

    // Prints invoice `n` from the editor and makes its PDF, as often as asked; false at the
    // first PDF that lacks its own invoice or holds the other's.
    bool makePdfs(long n)
    {
        const Invoice& own = invoices[n - 1];
        const Invoice& other = invoices[2 - n];
        startProgram();
        host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
        host.answerWhenShown(
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
            MsgResult::Yes);
        std::string made;
        program->runProgram = ambtest::pdfStandIn(install(), made);
        browser().elenco.userClickCell(static_cast<int>(n), 2);
        for (int run = 0; run < pdfRuns; ++run) {
            made.clear();
            editor().bottone[5].click();
            const std::string pdf = made.empty() ? std::string() : readBytes(made);
            const char* fault = made.empty()                                  ? "no PDF made"
                                : pdf.find(own.totale) == std::string::npos   ? "lacks its own"
                                : pdf.find(other.totale) != std::string::npos ? "holds the other's"
                                                                              : nullptr;
            if (fault) {
                ADD_FAILURE() << "invoice " << own.numero << ", run " << run << ": " << made << " "
                              << fault;
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST_F(EditorDesks, EachInvoicePdfHoldsOnlyItsOwnInvoice)
{
    const auto done = ambtest::inTwoProcesses([&](int process) { return makePdfs(process); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
