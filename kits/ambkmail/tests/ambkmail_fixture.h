#pragma once
// A test installation with the mailing kit started on company 000 over the headless host (or
// the desktop host), and helpers that put customers, payment terms and layouts straight into
// the files.

#include "common/archives/code_tables.h"
#include "common/records/customer.h"
#include "common/testing/archives_fixture.h"
#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/ambnote.h"
#include "kits/ambkmail/ambsel.h"
#include "kits/ambkmail/layouts.h"
#include "kits/ambkmail/program.h"
#include "platform/forms/printer.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/printed_text.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Host> class KitProgramOn : public ambtest::ArchivesTest
{
public:
    // Starts the kit with the current launch token for company 000.
    void startProgram()
    {
        ambtest::startModule(program, host, install(),
                             amb::launch::kitArguments(amb::launch::readTokens(install()), 0),
                             ambtest::Messages::Acknowledged);
    }
    ambkmail::Ambkmail& form() { return program->ambkmail(); }

    // A customer in MILANO, at "via <name>", with mail address `email`.
    static amb::records::RecCliente customer(const std::string& name, const std::string& email)
    {
        amb::records::RecCliente c;
        c.ragsoc1 = name;
        c.indirizzo = "via " + name;
        c.citta = "MILANO";
        c.cap = "20100";
        c.email = email;
        return c;
    }
    // Customer n whose index entry is at position `at` (n when 0); the count stays.
    void putCustomer(long n, const amb::records::RecCliente& c, long at = 0)
    {
        writeRecord("ambrelo.cli", n, c);
        putNameIndex("ambrelo.src", at ? at : n, vb::ucase(c.ragsoc1), n);
    }
    void setCustomerCount(long count) { setCount(Slot::Clienti, count); }
    // The customers in index order, each at the record of its position; sets the count.
    void putCustomers(const std::vector<amb::records::RecCliente>& list)
    {
        for (size_t i = 0; i < list.size(); ++i)
            putCustomer(static_cast<long>(i) + 1, list[i]);
        setCustomerCount(static_cast<long>(list.size()));
    }
    void putPaymentTerms(const std::vector<std::pair<int, std::string>>& terms)
    {
        writeTables(
            [&](amb::archives::CodeTables& tables) {
                for (const auto& [k, text] : terms)
                    tables.setPaymentTerm(k, {text, ""});
            },
            false);
    }
    // A stored layout: index record n and its RTF file.
    void putLayout(int n, const std::string& description, const forms::RichText& text)
    {
        vb::Err err;
        vb::Archive<ambkmail::RecMailing> index(err);
        index.open(ambkmail::indexPath(install()));
        EXPECT_TRUE(index.put(n, {description, ambkmail::numeroProspetto(n)}));
        writeBytes(ambkmail::layoutPath(install(), ambkmail::numeroProspetto(n)), text.toRtf());
    }
    // The texts printed on the pages of a print job, joined.
    static std::string printed(const forms::PrintJob& job) { return ambtest::printedText(job); }
    std::vector<std::string> marks()
    {
        std::vector<std::string> out;
        for (int r = 1; r < form().righeUsate(); ++r)
            out.push_back(form().elenco.textMatrix(r, ambkmail::colonnaSegno));
        return out;
    }

    Host host;
    std::unique_ptr<ambkmail::Program> program;
};

using KitProgram = KitProgramOn<ambtest::HeadlessHost>;
