#pragma once
// A test installation with the VAT program started on company 000 over the headless host (or
// the desktop host), and helpers that put invoices, takings and code tables straight into the
// files. The working date is 15/06/2024 unless a test sets another before the start.

#include "common/archives/takings_file.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/program.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ambtest {

// One invoice: header and second part.
struct Fattura
{
    amb::records::RecFattura h;
    amb::records::RecFattura2 h2;
};

// An invoice registered on `data` (yyyymmdd) with `iva` in slot `slot` and `imponibile`.
inline Fattura fattura(const std::string& data, double iva, int slot = 1, double imponibile = 0)
{
    Fattura f;
    f.h.dataregistrazione = data;
    f.h.dataemissione = data;
    f.h2.marcatore = amb::records::marcatoreFattura2;
    if (slot <= 8) {
        f.h.imposta[static_cast<size_t>(slot - 1)] = iva;
        f.h.imponibile[static_cast<size_t>(slot - 1)] = imponibile;
    } else {
        f.h2.imposta[static_cast<size_t>(slot - 9)] = iva;
        f.h2.imponibile[static_cast<size_t>(slot - 9)] = imponibile;
    }
    return f;
}

inline Fattura notaCredito(const std::string& data, double iva)
{
    Fattura f = fattura(data, iva);
    f.h.notacredito = 1;
    return f;
}

template <class Host> class VatProgramOn : public ArchivesTest
{
public:
    VatProgramOn() { setDate(2024, 6, 15); }
    void setDate(int year, int month, int day)
    {
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(day, month, year)));
    }
    void startProgram(const std::string& arguments = {})
    {
        startModule(program, host, install(), arguments, Messages::Acknowledged);
    }
    ambiva::Ambiva& main() { return program->ambiva(); }
    ambiva::Ambival& settlement() { return program->ambival(); }

    // Issued (`ext` "e") or received ("r") invoices 1 .. n of a company, the count following.
    void putInvoices(char kind, const std::vector<Fattura>& invoices, int company = 0)
    {
        const std::string ext(1, kind);
        vb::Err err;
        vb::Archive<amb::records::RecFattura> h(err);
        vb::Archive<amb::records::RecFattura2> h2(err);
        ASSERT_TRUE(h.open(companyFile("ambrelo.ft" + ext, company)));
        ASSERT_TRUE(h2.open(companyFile("ambrelo.f2" + ext, company)));
        long n = 0;
        for (const Fattura& f : invoices) {
            ++n;
            ASSERT_TRUE(h.put(n, f.h));
            ASSERT_TRUE(h2.put(n, f.h2));
        }
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot", company)));
        auto slot = kind == 'e' ? Slot::FattureEmesse : Slot::FattureRicevute;
        amb::records::RecContatore c = tot.read(slot);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(slot, c));
    }
    void putIssued(const std::vector<Fattura>& f, int company = 0) { putInvoices('e', f, company); }
    void putReceived(const std::vector<Fattura>& f, int company = 0)
    {
        putInvoices('r', f, company);
    }

    // The takings of a day in `amb<year>.cor`, line `line` (1 .. 8).
    void putTakings(int year, int month, int day, double amount, int line = 1)
    {
        vb::Err err;
        ASSERT_TRUE(amb::archives::ensureTakingsYear(err, install(), 0, year));
        amb::archives::TakingsFile cor(err);
        ASSERT_TRUE(cor.open(companyFile("amb" + std::to_string(year) + ".cor")));
        amb::records::RecCorrispettivo r = cor.day(month, day);
        r.importo[static_cast<size_t>(line - 1)] = amount;
        ASSERT_TRUE(cor.putDay(month, day, r));
    }

    // Issued code k at `iva` percent (and "%Agr" `agr`), received code k deductible at `detr`.
    void putCodes(int k, const std::string& iva, const std::string& detr,
                  const std::string& agr = {}, const std::string& interessi = "1")
    {
        writeTables([&](amb::archives::CodeTables& t) {
            auto e = t.vatCodeIssued(k);
            e.iva = iva;
            e.agr = agr;
            t.setVatCodeIssued(k, e);
            auto r = t.vatCodeReceived(k);
            r.iva = iva;
            r.detr = detr;
            t.setVatCodeReceived(k, r);
        });
        amb::archives::CodeTables t;
        t.leggitabelle(companyFile("ambrelo.tab"));
        t.readIlm(companyFile("ambrelo.ilm"));
        auto e = t.vatCodeIssued(k);
        e.agr = agr;
        t.setVatCodeIssued(k, e);
        t.setInterestRate(interessi);
        vb::Err err;
        ASSERT_TRUE(t.writeIlm(companyFile("ambrelo.ilm"), err));
    }

    std::string box(int i) { return settlement().Text1[i].text(); }

    Host host;
    std::unique_ptr<ambiva::Program> program;
};

using VatProgram = VatProgramOn<HeadlessHost>;

} // namespace ambtest
