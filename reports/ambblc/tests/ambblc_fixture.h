#pragma once
// The simplified statement started on company 000 over the headless host, the working date in
// 2024: statement positions with their revenue and cost texts (the cost of position 2
// deductible at 50 %, of 5 at 100 %), sales VAT code 1 at 22 % and 2 at 10 %, purchase VAT code
// 1 deductible at 40 %, 2 at 100 % and 3 with no percentage, one customer and one supplier.
// Invoices are written as the invoice programs store them, header and second part.

#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambblc/ambblc.h"
#include "reports/ambblc/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class StatementTest : public ambtest::ArchivesTest
{
protected:
    using Fattura = amb::records::RecFattura;
    using Rows = std::vector<std::vector<std::string>>;

    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        writeTables([](amb::archives::CodeTables& t) {
            t.setRevenueType(1, "VENDITE VARIE");
            t.setRevenueType(2, "VENDITE MERCI");
            t.setRevenueType(5, "PRESTAZIONI");
            t.setRevenueType(99, "REVERSE CHARGE");
            t.setRevenueType(100, "INTRACOMUNITARIE");
            t.setCostType(1, {"COSTI VARI", ""});
            t.setCostType(2, {"ACQUISTI MERCI", "50"});
            t.setCostType(5, {"SERVIZI", "100"});
            t.setCostType(99, {"ACQUISTI REVERSE CHARGE", "100"});
            t.setCostType(100, {"ACQUISTI INTRA", "100"});
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(2, {"10", "", "", "", ""});
            t.setVatCodeReceived(1, {"22", "40", {}});
            t.setVatCodeReceived(2, {"22", "100", {}});
            t.setVatCodeReceived(3, {"22", "", {}});
        });
        putCustomer(1, "ROSSI MARIO");
        putSupplier(1, "BIANCHI SPA");
    }

    // Issued (`ricevuta` false) or received document n registered on `data` ("yyyymmdd") for
    // `imponibile` on VAT slot 1 at main position `voce`; `change` sets its further fields.
    void documento(bool ricevuta, long n, const std::string& data, double imponibile, int voce,
                   const std::function<void(Fattura&, amb::records::RecFattura2&)>& change = {})
    {
        Fattura h;
        h.numcli = 1;
        h.numero = std::to_string(n);
        h.dataregistrazione = data;
        h.dataemissione = data;
        h.voce = static_cast<int16_t>(voce);
        h.imponibile[0] = imponibile;
        amb::records::RecFattura2 h2;
        h2.marcatore = amb::records::marcatoreFattura2;
        if (change)
            change(h, h2);
        writeRecord(ricevuta ? "ambrelo.ftr" : "ambrelo.fte", n, h);
        writeRecord(ricevuta ? "ambrelo.f2r" : "ambrelo.f2e", n, h2);
        long& count = ricevuta ? ricevute : emesse;
        count = std::max(count, n);
        setCount(ricevuta ? Slot::FattureRicevute : Slot::FattureEmesse, count);
    }
    void emessa(long n, const std::string& data, double imponibile, int voce,
                const std::function<void(Fattura&, amb::records::RecFattura2&)>& change = {})
    {
        documento(false, n, data, imponibile, voce, change);
    }
    void ricevuta(long n, const std::string& data, double imponibile, int voce,
                  const std::function<void(Fattura&, amb::records::RecFattura2&)>& change = {})
    {
        documento(true, n, data, imponibile, voce, change);
    }
    // Day `giorno` of `mese` of `anno`'s takings with VAT (`cor`) or without (`crr`): `linea`
    // 1 .. 8 takes `importo`.
    void corrispettivo(bool cor, int anno, int mese, int giorno, int linea, double importo)
    {
        const std::string file = "amb" + std::to_string(anno) + (cor ? ".cor" : ".crr");
        const long n = (mese - 1) * 31 + giorno;
        auto r = readRecord<amb::records::RecCorrispettivo>(file, n);
        r.importo[static_cast<size_t>(linea - 1)] = importo;
        writeRecord(file, n, r);
    }
    // The takings columns: "Stampa" all set, "Conteggia" as `conteggia` (16 flags).
    void colonne(const std::string& conteggia)
    {
        std::vector<std::string> lines(16, "1");
        for (char c : conteggia)
            lines.emplace_back(1, c);
        writeText(companyFile("ambrelo.itc"), lines);
    }

    void startProgram(ambtest::Messages messages = ambtest::Messages::Scripted)
    {
        ambtest::startModule(program, host, install(), {}, messages);
    }
    ambblc::Ambblc& window() { return program->ambblc(); }
    // The statement of the period, dates "dd/mm/yyyy".
    void compute(const std::string& dal, const std::string& al)
    {
        window().text1[0].setText(dal);
        window().text1[1].setText(al);
        window().bottone[4].click();
    }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The rows the last computation wrote, each as its first `cols` cells trimmed.
    Rows rows(int cols)
    {
        Rows out;
        for (int r = 1; r < window().righe(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < cols; ++c)
                row.push_back(cell(r, c));
            out.push_back(row);
        }
        return out;
    }
    double importo(int voce, int colonna)
    {
        return window().importibilancino().importi[static_cast<size_t>(voce)]
                                                  [static_cast<size_t>(colonna)];
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambblc::Program> program;
    long emesse = 0;
    long ricevute = 0;
};
