#pragma once
// A test installation with the issued-invoice program started on company 000 over the
// headless host, and helpers that put customers and invoices straight into the archives.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/launch/launch.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class InvoiceProgramOn : public ambtest::InstallationTest
{
public:
    using Slot = amb::records::CounterSlot;

    void startProgram(const std::string& arguments = {})
    {
        auto tokens = amb::launch::readTokens(install());
        program = std::make_unique<ambfte::Program>(
            host, install(), arguments.empty() ? amb::launch::moduleArguments(tokens, 0)
                                               : arguments);
        // Unless a test lists its own, the invoice-issuing program and the agents are
        // installed, so the rows, print and commission controls are there.
        if (!vb::fileExists(install().programFile("ambrelo.prg")))
            writeText(install().programFile("ambrelo.prg"), {"=FTE", "=EMF", "=AGE"});
        if constexpr (requires { host.setAutoAcknowledge(true); })
            host.setAutoAcknowledge(true);
        program->start();
    }
    ambfte::Ambfte& browser() { return program->ambfte(); }
    ambfte::Ambftea& editor() { return program->ambftea(); }
    ambfte::Ambftem& header() { return program->ambftem(); }
    ambfte::Documento& doc() { return program->documento(); }

    // Writes the company's code tables after `change` set them.
    void writeTables(const std::function<void(amb::archives::CodeTables&)>& change)
    {
        amb::archives::CodeTables t;
        t.leggitabelle(companyFile("ambrelo.tab"));
        change(t);
        vb::Err err;
        ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab"), err));
    }
    // Writes a customer at record n with its index entry at position n and sets the count.
    void putCustomer(long n, const std::string& name, int16_t eliminato = 0)
    {
        amb::records::RecCliente r;
        r.ragsoc1 = eliminato ? "\xff" + name : name;
        r.eliminato = eliminato;
        writeRecord("ambrelo.cli", n, r);
        amb::records::RecIndice e;
        e.chiave = vb::ucase(name);
        e.numrec = static_cast<int16_t>(n);
        writeRecord("ambrelo.src", n, e);
        setCount(Slot::Clienti, n);
    }
    // Writes invoice n (both records) and raises the count of slot 7 to n when lower.
    void putInvoice(long n, const amb::records::RecFattura& a, const amb::records::RecFattura2& b)
    {
        writeRecord("ambrelo.fte", n, a);
        writeRecord("ambrelo.f2e", n, b);
        if (counter(Slot::FattureEmesse).count < n)
            setCount(Slot::FattureEmesse, n);
    }
    // An invoice of customer `numcli` with one VAT line.
    static amb::records::RecFattura invoice(int16_t numcli, const std::string& numero,
                                            double imponibile, double imposta)
    {
        amb::records::RecFattura a;
        a.numcli = numcli;
        a.numero = numero;
        a.dataregistrazione = "20240315";
        a.dataemissione = "20240314";
        a.imponibile[0] = imponibile;
        a.imposta[0] = imposta;
        return a;
    }
    static amb::records::RecFattura2 second()
    {
        amb::records::RecFattura2 b;
        amb::records::azzeraest(b);
        return b;
    }
    void setCount(Slot slot, long count, int16_t lastNumber = -1)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto rec = tot.read(slot);
        rec.count = static_cast<int16_t>(count);
        if (lastNumber >= 0)
            rec.lastNumber = lastNumber;
        EXPECT_TRUE(tot.write(slot, rec));
    }
    amb::records::RecContatore counter(Slot slot)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        return tot.read(slot);
    }
    template <class R> R readRecord(const std::string& file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        return a.get(n);
    }
    template <class R> void writeRecord(const std::string& file, long n, const R& r)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        EXPECT_TRUE(a.put(n, r));
    }

    Host host;
    std::unique_ptr<ambfte::Program> program;
};

using InvoiceProgram = InvoiceProgramOn<ambtest::HeadlessHost>;
