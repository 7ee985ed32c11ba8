/*
 * Tests write accounts, names and entries first, then call startProgram, and look at the result
 * through the grid (cell, rows) or the stored chart (conto). The account and entry writers also
 * keep the counters up to date, because the program scans only as many records as these say.
 * window, cell and rows need a started program.
 */
#pragma once
// The balance program started on company 000 over the headless host, with a chart, its group
// and ledger names and a journal written straight into the files.

#include "common/archives/chart.h"
#include "common/archives/code_tables.h"
#include "common/records/journal.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class BalanceTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2014)));
        // The window reads these as group 2 ledger 2 and group 28 ledger 2, the ledgers hidden by
        // the fourth level option.
        writeTables([](amb::archives::CodeTables& t) {
            t.setDefaultAccount(amb::archives::DefaultAccount::MastroClienti, "0202");
            t.setDefaultAccount(amb::archives::DefaultAccount::MastroFornitori, "2802");
        });
    }
    void account(long n, const std::string& code, const std::string& name,
                 double dareperiodo = 0, double avereperiodo = 0)
    {
        amb::records::RecConto a;
        // Trailing blanks make the lookups depend on trimmed codes.
        a.codice = code + "  ";
        a.descrizione = name;
        a.progdare = 1000 + n; // the progressives stay as they are
        a.dareperiodo = dareperiodo;
        a.avereperiodo = avereperiodo;
        a.libero = "LIBERO";
        writeRecord("ambrelo.con", n, a);
        // The count only rises, so accounts can be written in any record order.
        if (n > counter(Slot::Conti).count)
            setCount(Slot::Conti, n);
    }
    void name(int g, int m, const std::string& nome)
    {
        amb::records::RecMastro r;
        r.nome = nome;
        writeRecord("ambrelo.mas", amb::archives::nameRecord(g, m), r);
    }
    // The date is "yyyymmdd", compared as text with the period; tipo 1 marks a closing entry.
    void entry(const std::string& date, const std::vector<amb::records::RigaMovimento>& rows,
               int tipo = 0, int annullato = 0)
    {
        amb::records::RecMovimento e;
        e.data = date;
        e.descrizione = "REG";
        e.tipo = static_cast<int16_t>(tipo);
        e.annullato = static_cast<int16_t>(annullato);
        // Journal rows are numbered from 1, the vector from 0.
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        writeRecord("ambrelo.gio", ++entries, e);
        setCount(Slot::MovimentiContabili, entries);
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
        ASSERT_TRUE(window().visible());
    }
    ambbil::Ambbil& window() { return program->ambbil(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The grid's filled rows, each as its cells 0 to 5 joined by "|" (trimmed).
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        // Column 6, the record number, is left out; an empty row gives "|||||".
        for (int r = 1; r < window().righe(); ++r) {
            std::string s;
            for (int c = 0; c < 6; ++c)
                s += (c ? "|" : "") + cell(r, c);
            out.push_back(s);
        }
        return out;
    }
    // Reads the file rather than the window, so it shows what the recomputation stored.
    amb::records::RecConto conto(long n) const
    {
        return readRecord<amb::records::RecConto>("ambrelo.con", n);
    }

    // Declared before `program`, so it is destroyed after it.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambbil::Program> program;
    long entries = 0;
};
