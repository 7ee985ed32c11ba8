#pragma once
// The payment status of the issued invoices started on company 000 over the headless host,
// working date 5 March 2024: payment modes of both parts of the code tables, customers with
// and without an agent, and invoices written as the invoice archives hold them (header and
// second record at the same number).

#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcx/program.h"
#include "reports/testing/pdf_stand_in.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One invoice: number, registration and issue dates ("yyyymmdd"), customer, mode, the six
// instalments and what was paid on each with its date ("ddmmyyyy").
struct Fattura
{
    Fattura() = default;
    Fattura(std::string n, std::string r, long c, std::string m, std::vector<double> ra,
            std::vector<double> pa = {}, std::vector<std::string> d = {}, bool nc = false,
            bool el = false, bool attuale = true, std::string em = {})
        : numero(std::move(n)), registrata(std::move(r)), cliente(c), modo(std::move(m)),
          rate(std::move(ra)), pagati(std::move(pa)), date(std::move(d)), nota(nc), eliminata(el),
          secondaAttuale(attuale), emessa(std::move(em))
    {
    }
    std::string numero;
    std::string registrata;
    long cliente = 1;
    std::string modo = "1";
    std::vector<double> rate;
    std::vector<double> pagati;
    std::vector<std::string> date;
    bool nota = false;
    bool eliminata = false;
    bool secondaAttuale = true; // the second record in its current layout
    std::string emessa;         // empty: the registration date
};

class PaymentStatusTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        writeTables([](amb::archives::CodeTables& t) {
            t.setPaymentTerm(1, {"RIMESSA DIRETTA", "000000000000"});
            t.setPaymentTerm(2, {"BONIFICO 30 GG", "000000000000"});
            t.setPaymentTerm(31, {"RI.BA. 60 GG", "000000000000"});
            t.setPaymentTerm(60, {"CONTRASSEGNO", "000000000000"});
        });
    }
    // Writes invoice `n` and its second record and sets the count to `n`.
    void invoice(long n, const Fattura& f, const char* fte = "ambrelo.fte",
                 const char* f2e = "ambrelo.f2e", Slot slot = Slot::FattureEmesse)
    {
        amb::records::RecFattura h;
        amb::records::RecFattura2 s;
        if (f.secondaAttuale)
            amb::records::azzeraest(s);
        h.numcli = static_cast<int16_t>(f.cliente);
        h.numero = f.numero;
        h.dataregistrazione = f.registrata;
        h.dataemissione = f.emessa.empty() ? f.registrata : f.emessa;
        h.pagamento = f.modo;
        h.notacredito = f.nota ? 1 : 0;
        h.eliminata = f.eliminata ? 1 : 0;
        for (size_t k = 0; k < 6; ++k) {
            const double rata = k < f.rate.size() ? f.rate[k] : 0;
            const double pagato = k < f.pagati.size() ? f.pagati[k] : 0;
            const std::string data = k < f.date.size() ? f.date[k] : "";
            if (k < 4) {
                h.rata[k] = rata;
                h.pagato[k] = pagato;
                h.datapagamento[k] = data;
            } else {
                s.rata[k - 4] = rata;
                s.pagato[k - 4] = pagato;
                s.datapagamento[k - 4] = data;
            }
        }
        writeRecord(fte, n, h);
        writeRecord(f2e, n, s);
        setCount(slot, n);
    }
    template <class P> void start(std::unique_ptr<P>& p, ambtest::HeadlessHost& h)
    {
        ambtest::startModule(p, h, install());
    }
    // The visible cells of the rows in use, trimmed.
    static std::vector<std::vector<std::string>> rows(const amb::paystatus::PaymentStatus& w)
    {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < w.righe(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 6; ++c)
                row.push_back(vb::trim(w.elenco.textMatrix(r, c)));
            out.push_back(row);
        }
        return out;
    }
    // The PDF program stood in for: each command line kept, the PDF written.
    void capturePdf(amb::reportprogram::ReportProgram& p)
    {
        started_.clear();
        p.runProgram = reportstest::pdfStandIn(install(), started_);
    }
    std::vector<std::string> started_;
};
