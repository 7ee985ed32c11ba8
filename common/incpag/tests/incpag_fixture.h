#pragma once
// A test installation with the collections or the payments program started on company 000
// over the headless host (or the desktop host), and helpers that put parties and invoices of
// either side straight into the files of a company.

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/archives/code_tables.h"
#include "common/incpag/program.h"
#include "common/launch/launch.h"
#include "common/records/account.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

template <class Host> class PaymentsProgramOn : public ambtest::ArchivesTest
{
public:
    using Side = amb::payments::Side;

    void startProgram(Side s, const std::string& arguments = {})
    {
        side = s;
        program = std::make_unique<amb::incpag::Program>(
            host, install(),
            arguments.empty() ? amb::launch::moduleArguments(amb::launch::readTokens(install()), 0)
                              : arguments,
            s);
        if constexpr (requires { host.setAutoAcknowledge(true); })
            host.setAutoAcknowledge(true);
        program->start();
    }
    amb::ambinc::Ambinc& list() { return program->ambinc(); }
    amb::ambinc::Ambinca& collection() { return program->ambinca(); }
    amb::ambinc::Ambincc& entry() { return program->ambincc(); }
    // The name column and the columns after it are one place on in the payments list.
    int shift() const { return side == Side::Payments ? 1 : 0; }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }

    std::string masterFile(Side s) const
    {
        return s == Side::Payments ? "ambrelo.for" : "ambrelo.cli";
    }
    std::string invoiceFile(Side s) const
    {
        return s == Side::Payments ? "ambrelo.ftr" : "ambrelo.fte";
    }
    Slot invoiceSlot(Side s) const
    {
        return s == Side::Payments ? Slot::FattureRicevute : Slot::FattureEmesse;
    }
    // Party n of side `s` in `company`, with its account.
    void putParty(Side s, long n, const std::string& name, const std::string& account = {},
                  int company = 0)
    {
        vb::Err err;
        if (s == Side::Payments) {
            amb::records::RecFornitore r;
            r.nome = name;
            r.contofornitore = account;
            vb::Archive<amb::records::RecFornitore> a(err);
            a.open(companyFile(masterFile(s), company));
            EXPECT_TRUE(a.put(n, r));
        } else {
            amb::records::RecCliente r;
            r.ragsoc1 = name;
            r.contocliente = account;
            vb::Archive<amb::records::RecCliente> a(err);
            a.open(companyFile(masterFile(s), company));
            EXPECT_TRUE(a.put(n, r));
        }
    }
    // An invoice of party `party` with `due` and `paid` on its first instalment.
    static amb::records::RecFattura invoice(int16_t party, const std::string& number, double due,
                                            double paid = 0)
    {
        amb::records::RecFattura f;
        f.numcli = party;
        f.numero = number;
        f.dataemissione = "20240301";
        f.dataregistrazione = "20240302";
        f.rata[0] = due;
        f.scadenza[0] = "31032024";
        f.pagato[0] = paid;
        f.datapagamento[0] = paid != 0 ? "05032024" : "";
        return f;
    }
    void putInvoice(Side s, long n, const amb::records::RecFattura& f, int company = 0)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> a(err);
        a.open(companyFile(invoiceFile(s), company));
        EXPECT_TRUE(a.put(n, f));
    }
    // The second record of invoice n: instalments 5 and 6 due and paid.
    void putSecond(Side s, long n, std::array<double, 2> due, std::array<double, 2> paid)
    {
        amb::records::RecFattura2 f2;
        amb::records::azzeraest(f2);
        f2.rata = due;
        f2.pagato = paid;
        f2.scadenza = {"30042024", "31052024"};
        vb::Err err;
        vb::Archive<amb::records::RecFattura2> a(err);
        a.open(companyFile(s == Side::Payments ? "ambrelo.f2r" : "ambrelo.f2e"));
        EXPECT_TRUE(a.put(n, f2));
    }
    // The count of the invoice slot of side `s` in `company`.
    void setInvoiceCount(Side s, long count, int company = 0)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot", company));
        amb::records::RecContatore c = tot.read(invoiceSlot(s));
        c.count = static_cast<int16_t>(count);
        EXPECT_TRUE(tot.write(invoiceSlot(s), c));
    }
    // Invoices 1 .. count of party 1, each due 1, the file written in one go.
    void putInvoices(Side s, long count)
    {
        writeBytes(companyFile(invoiceFile(s)), "");
        putInvoice(s, 1, invoice(1, "1", 1));
        const std::string one = readBytes(companyFile(invoiceFile(s)));
        std::string all;
        all.reserve(one.size() * static_cast<size_t>(count));
        for (long k = 1; k <= count; ++k)
            all += one;
        writeBytes(companyFile(invoiceFile(s)), all);
        setInvoiceCount(s, count);
    }

    // The cash account 02.06.0001 "CASSA" as the code tables' cash account and the party's
    // account 05.03.0001 "ROSSI SPA" in the chart.
    void putCashAndPartyAccounts()
    {
        const char* accounts[][2] = {{"02060001", "CASSA"}, {"05030001", "ROSSI SPA"}};
        for (long i = 0; i < 2; ++i) {
            amb::records::RecConto a;
            a.codice = accounts[i][0];
            a.descrizione = accounts[i][1];
            writeRecord("ambrelo.con", i + 1, a);
        }
        setCount(Slot::Conti, 2);
        writeTables([](amb::archives::CodeTables& t) {
            t.setDefaultAccount(amb::archives::DefaultAccount::Cassa, "02060001");
        });
    }

    Side side = Side::Collections;
    Host host;
    std::unique_ptr<amb::incpag::Program> program;
};

using PaymentsProgram = PaymentsProgramOn<ambtest::HeadlessHost>;
