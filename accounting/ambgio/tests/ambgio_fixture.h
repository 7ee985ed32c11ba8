#pragma once
// A test installation with the journal program started on company 000 over the headless host
// (or the desktop host), and helpers that put journal entries and general settings straight
// into the files.

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/ambgiom.h"
#include "accounting/ambgio/program.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class Host> class JournalProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    ambgio::Ambgio& list() { return program->ambgio(); }
    ambgio::Ambgiom& entryForm() { return program->ambgiom(); }

    // The chart of accounts: the codes in records 1, 2, ..., each named after its code.
    void putChart(const std::vector<std::string>& codes)
    {
        long n = 0;
        for (const std::string& code : codes) {
            amb::records::RecConto a;
            a.codice = code;
            a.descrizione = "CONTO " + code;
            writeRecord("ambrelo.con", ++n, a);
        }
        setCount(Slot::Conti, n);
    }
    amb::records::RecConto account(long n) const
    {
        return readRecord<amb::records::RecConto>("ambrelo.con", n);
    }
    amb::records::RecMovimento storedEntry(long n) const
    {
        return readRecord<amb::records::RecMovimento>("ambrelo.gio", n);
    }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }

    // An entry of `date` (yyyymmdd) with `description` and the rows given as
    // {side, code, amount}, in record rows 1, 2, ...
    static amb::records::RecMovimento entry(const std::string& date, const std::string& description,
                                            const std::vector<amb::records::RigaMovimento>& rows)
    {
        amb::records::RecMovimento m;
        m.data = date;
        m.descrizione = description;
        m.tipofattura = "0";
        int k = 0;
        for (const amb::records::RigaMovimento& r : rows)
            m.setRiga(++k, r);
        return m;
    }
    // Entries 1 .. entries.size() of the journal, the count of slot 13 following.
    void putEntries(const std::vector<amb::records::RecMovimento>& entries)
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovimento> gio(err);
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio"))) << err.number();
        long n = 0;
        for (const amb::records::RecMovimento& m : entries)
            ASSERT_TRUE(gio.put(++n, m)) << err.number();
        setCount(Slot::MovimentiContabili, n);
    }
    // The general record of the company, changed by `change`, written before the start.
    void storeGeneral(const std::function<void(amb::records::RecGenerale&)>& change)
    {
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        change(s.generale);
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err)) << err.number();
    }

    Host host;
    std::unique_ptr<ambgio::Program> program;
};

using JournalProgram = JournalProgramOn<ambtest::HeadlessHost>;
