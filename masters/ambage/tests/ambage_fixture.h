#pragma once
// A test installation with the agents program started on company 000 over the headless host
// (or the desktop host), and helpers that put agents, customers and invoices straight into the
// archives.

#include "common/records/agent.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/program.h"
#include "pdf/ambxpdf/program/program.h"
#include "pdf/ambxpdf/program/tests/recorded_runs.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// `Host` is the headless host, or the desktop host for the tests of the real widgets.
template <class Host> class AgentProgramOn : public ambtest::ArchivesTest
{
public:
    // Starts the program with the current launch token for company 000.
    void startProgram() { ambtest::startModule(program, host, install()); }
    ambage::Ambage& form() { return program->ambage(); }

    // From now on the program's runs of the PDF program are recorded in `started` and each
    // leaves a file at the PDF path of its command line.
    void recordStarts()
    {
        program->runProgram = ambxpdf::test::recordedRuns(installation(), started);
    }
    std::vector<std::string> printFileLines()
    {
        return installation().readText(amb::report::printFilePath(install()));
    }
    // The PDF program run on the print description file into `fileName` of the PDF folder
    // ("C:"); qpdf --check must pass it; the text pdftotext reads from it.
    std::string pdfText(const std::string& fileName)
    {
        const std::string pdf = install().resolve("c:\\" + fileName);
        {
            ambtest::HeadlessHost quiet;
            quiet.setAutoAcknowledge(true);
            ambxpdf::Program converter(quiet, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
            EXPECT_EQ(converter.run(), 0);
        }
        const pdftest::ToolResult check = pdftest::run("qpdf --check " + pdftest::quote(pdf));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const pdftest::ToolResult text =
            pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
        EXPECT_EQ(text.exitCode, 0) << text.output;
        return text.output;
    }

    // Writes agent n with its index entry at position n (key the name in capitals, or as
    // stored with the mark for a deleted one) and sets the count to n.
    void putAgent(long n, const std::string& name, const std::string& link = "",
                  bool deleted = false, bool sorted = true, const std::string& town = "")
    {
        amb::records::RecAgente a;
        a.nome = deleted ? vb::chr(255) + name : name;
        a.linkCode = link;
        a.citta = town;
        a.eliminato = deleted ? 1 : 0;
        writeRecord("ambrelo.age", n, a);
        putNameIndex("ambrelo.srg", n, deleted ? a.nome : vb::ucase(name), n);
        setCount(Slot::Agenti, n, sorted ? 0 : 1);
    }
    // Customer n with its index entry at position n; the count becomes n.
    void putCustomer(long n, const std::string& name, int16_t agentCode,
                     const std::string& town = "")
    {
        amb::records::RecCliente c;
        c.ragsoc1 = name;
        c.citta = town;
        c.agente = agentCode;
        writeRecord("ambrelo.cli", n, c);
        putNameIndex("ambrelo.src", n, vb::ucase(name), n);
        setCount(Slot::Clienti, n);
    }
    struct Invoice
    {
        int16_t customer = 1;
        std::string numero = "1";
        std::string registered = "20240115";
        std::string issued = "20240115";
        double taxable = 100;
        double vat = 22;
        double exempt = 0;
        double collected = 0;
        double commission = 0;
        std::string percent{};
        bool creditNote = false;
        bool deleted = false;
        double taxableLine9 = 0; // in the second record
        double collectedSixth = 0; // on the sixth instalment, in the second record
    };
    // Invoice n with its second record; the count becomes n.
    void putInvoice(long n, const Invoice& i)
    {
        amb::records::RecFattura h;
        h.numcli = i.customer;
        h.numero = i.numero;
        h.dataregistrazione = i.registered;
        h.dataemissione = i.issued;
        h.imponibile[0] = i.taxable;
        h.imposta[0] = i.vat;
        h.esente[1] = i.exempt;
        h.pagato[0] = i.collected;
        h.provvigione = i.commission;
        h.aliqprovv = i.percent;
        h.notacredito = i.creditNote ? 1 : 0;
        h.eliminata = i.deleted ? 1 : 0;
        writeRecord("ambrelo.fte", n, h);
        amb::records::RecFattura2 h2;
        h2.imponibile[0] = i.taxableLine9;
        if (i.collectedSixth != 0) {
            h2.marcatore = amb::records::marcatoreFattura2;
            h2.pagato[1] = i.collectedSixth;
        }
        writeRecord("ambrelo.f2e", n, h2);
        setCount(Slot::FattureEmesse, n);
    }

    Host host;
    std::unique_ptr<ambage::Program> program;
    std::vector<std::string> started;
};

using AgentProgram = AgentProgramOn<ambtest::HeadlessHost>;
