#pragma once
// A test installation with the withholding program started on company 000 over the headless
// host (or the desktop host), and helpers that put invoices with withholding, suppliers,
// accounts and code tables straight into the files. The working date is 15/06/2024.

#include "common/ambinc/ambxord.h"
#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_v.h"
#include "tax/ambkracc/ambkracc_z.h"
#include "tax/ambkracc/program.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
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

// An invoice of supplier (or customer) `party`, number `numero`, dated 10/05/2024, of
// `imponibile` on VAT line 1, with the withholdings `rit` due on `scad` (ddmmyyyy).
inline Fattura fattura(int party, const std::string& numero, double imponibile,
                       std::array<double, 4> rit, std::array<std::string, 4> scad = {},
                       int codice = 1)
{
    Fattura f;
    f.h.numcli = static_cast<int16_t>(party);
    f.h.numero = numero;
    f.h.dataregistrazione = "20240510";
    f.h.dataemissione = "20240510";
    f.h.imponibile[0] = imponibile;
    f.h2.marcatore = amb::records::marcatoreFattura2;
    f.h2.ritenuta = rit;
    f.h2.scadritenuta = scad;
    f.h2.codicetributo = static_cast<int16_t>(codice);
    return f;
}

template <class Host> class WithholdingProgramOn : public ArchivesTest
{
public:
    WithholdingProgramOn()
    {
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 6, 2024)));
    }
    void startProgram(const std::string& arguments = {})
    {
        startModule(program, host, install(), arguments, Messages::Acknowledged);
    }
    ambkracc::Ambkracc& main() { return program->ambkracc(); }
    ambkracc::AmbkraccV& payment() { return program->ambkraccV(); }

    // Invoices 1 .. n of a company, issued (`kind` 'e') or received ('r'), the count following.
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
    void putReceived(const std::vector<Fattura>& f, int company = 0) { putInvoices('r', f, company); }
    // Supplier n of another company (no index entry).
    void putSupplierIn(int company, long n, const std::string& nome,
                       const std::string& partitaiva = {}, const std::string& codicefiscale = {})
    {
        vb::Err err;
        vb::Archive<amb::records::RecFornitore> a(err);
        ASSERT_TRUE(a.open(companyFile("ambrelo.for", company)));
        amb::records::RecFornitore r;
        r.nome = nome;
        r.partitaiva = partitaiva;
        r.codicefiscale = codicefiscale;
        ASSERT_TRUE(a.put(n, r));
    }
    // The company holding the previous year that the main window proposes (`aziendaprec`).
    void setPreviousYearCompany(const std::string& code)
    {
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        s.generale.aziendaprec = code;
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
    }
    amb::records::RecFattura2 second(long n, int company = 0)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura2> a(err);
        EXPECT_TRUE(a.open(companyFile("ambrelo.f2r", company)));
        return a.get(n);
    }
    // In `p`, the payment window opened and the first instalment it lists paid alone; false when
    // it does not list `listed` instalments.
    static bool payFirstListed(ambkracc::Program& p, int listed)
    {
        p.ambkracc().bottone[ambkracc::bottoneVersamento].click();
        ambkracc::AmbkraccV& v = p.ambkraccV();
        if (v.numerorighe != listed + 1)
            return false;
        v.bottone[ambkracc::versamentoTogliTutte].click();
        v.elenco.setTextMatrix(1, ambkracc::colonnaVersa, "SI");
        v.bottone[ambkracc::versamentoRegistra].click();
        return true;
    }
    // The setting of the tests that pay withholdings with their entries: the general ledger
    // installed, the cash 18.01.0001 and the withholding account 42.05.0003 as the code tables'
    // accounts (with what `more` puts in the tables), those accounts and `others` in the chart,
    // supplier 1 "Studio Bianchi".
    void putPaymentSetting(const std::vector<std::string>& others = {},
                           const std::function<void(amb::archives::CodeTables&)>& more = {})
    {
        writeText(programFile("ambrelo.prg"), {"=PIA"});
        writeTables([&](amb::archives::CodeTables& t) {
            t.setDefaultAccount(amb::archives::DefaultAccount::Cassa, "18010001");
            t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaAcquisti, "42050003");
            if (more)
                more(t);
        });
        std::vector<std::string> accounts{"18010001", "42050003"};
        accounts.insert(accounts.end(), others.begin(), others.end());
        putAccounts(accounts);
        putSupplier(1, "Studio Bianchi");
    }

    // A withholding program of its own, on this installation: `count` rounds, each paying the
    // first instalment listed alone and storing its entry through the movement form; false at
    // the first round that goes otherwise. `before` and `after` (given a round from 0) run
    // around each payment, for an interleaving with another program; false from either stops.
    bool payInstalments(int count, const std::function<bool(int)>& before = {},
                        const std::function<bool(int)>& after = {})
    {
        HeadlessHost own;
        own.setAutoAcknowledge(true);
        own.answerWhenShown("Confermi il versamento delle ritenute d'acconto per le fatture "
                            "selezionate?",
                            forms::MsgResult::Yes);
        own.answerWhenShown("Operazione eseguita. Desideri generare la registrazione in "
                            "contabilità ordinaria?",
                            forms::MsgResult::Yes);
        std::unique_ptr<ambkracc::Program> p;
        startModule(p, own, install(), {}, Messages::Acknowledged);
        for (int i = 0; i < count; ++i) {
            if ((before && !before(i)) || !payFirstListed(*p, count - i))
                return false;
            if (p->ambkraccV().visible() || !p->ambxord().visible())
                return false;
            p->ambxord().bottone[1].click();
            if (p->ambxord().visible() || (after && !after(i)))
                return false;
        }
        return true;
    }
    std::string cell(forms::FlexGrid& g, int r, int c) { return vb::trim(g.textMatrix(r, c)); }

    Host host;
    std::unique_ptr<ambkracc::Program> program;
};

using WithholdingProgram = WithholdingProgramOn<HeadlessHost>;

} // namespace ambtest
