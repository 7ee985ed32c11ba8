#pragma once
// A test installation with the issued-invoice program started on company 000 over the
// headless host, and helpers that put customers and invoices straight into the archives.

#include "common/archives/code_tables.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class InvoiceProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(
            program, host, install(), arguments, ambtest::Messages::Acknowledged,
            [this](ambfte::Program&) {
                // Unless a test lists its own, the invoice-issuing program and the agents are
                // installed, so the rows, print and commission controls are there.
                if (!vb::fileExists(install().programFile("ambrelo.prg")))
                    writeText(install().programFile("ambrelo.prg"), {"=FTE", "=EMF", "=AGE"});
            });
    }
    ambfte::Ambfte& browser() { return program->ambfte(); }
    ambfte::Ambftea& editor() { return program->ambftea(); }
    ambfte::Ambftem& header() { return program->ambftem(); }
    ambfte::Documento& doc() { return program->documento(); }

    // Writes a customer at record n with its index entry at position n and sets the count.
    void putCustomer(long n, const std::string& name, int16_t eliminato = 0)
    {
        amb::records::RecCliente r;
        r.ragsoc1 = eliminato ? "\xff" + name : name;
        r.eliminato = eliminato;
        writeRecord("ambrelo.cli", n, r);
        putNameIndex("ambrelo.src", n, vb::ucase(name), n);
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
    // Sets the count of `slot` and, when given, its last number; its changed flag stays.
    void setCount(Slot slot, long count, int16_t lastNumber = -1)
    {
        auto rec = counter(slot);
        rec.count = static_cast<int16_t>(count);
        if (lastNumber >= 0)
            rec.lastNumber = lastNumber;
        writeCounter(slot, rec);
    }

    Host host;
    std::unique_ptr<ambfte::Program> program;
};

using InvoiceProgram = InvoiceProgramOn<ambtest::HeadlessHost>;
