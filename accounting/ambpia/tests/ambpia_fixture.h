#pragma once
// A test installation with the chart-of-accounts program started on company 000 over the
// headless host (or the desktop host), and helpers that put names and accounts straight into
// the files and read the list back.

#include "accounting/ambpia/ambpia.h"
#include "accounting/ambpia/program.h"
#include "common/archives/chart.h"
#include "common/records/account.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Host> class ChartProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambpia::Ambpia& window() { return program->ambpia(); }

    // The name of group `group` (ledger 0) or of ledger `ledger` of it.
    void putName(int group, int ledger, const std::string& nome)
    {
        amb::records::RecMastro m;
        m.nome = nome;
        writeRecord("ambrelo.mas", amb::archives::nameRecord(group, ledger), m);
    }
    std::string name(int group, int ledger = 0) const
    {
        return readRecord<amb::records::RecMastro>("ambrelo.mas",
                                                   amb::archives::nameRecord(group, ledger))
            .nome;
    }
    // The chart: the codes in records 1, 2, ..., each named after its code.
    void putChart(const std::vector<std::string>& codes)
    {
        long n = 0;
        for (const std::string& code : codes) {
            amb::records::RecConto a;
            a.codice = code;
            a.descrizione = "CONTO " + vb::trim(code);
            writeRecord("ambrelo.con", ++n, a);
        }
        setCount(Slot::Conti, n);
    }
    amb::records::RecConto account(long n) const
    {
        return readRecord<amb::records::RecConto>("ambrelo.con", n);
    }
    // The trimmed codes of records 1 .. count.
    std::vector<std::string> codes() const
    {
        std::vector<std::string> out;
        for (long i = 1; i <= counter(Slot::Conti).count; ++i)
            out.push_back(vb::trim(account(i).codice));
        return out;
    }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The first row whose column `c` holds `text` (trimmed), or -1.
    int rowOf(int c, const std::string& text)
    {
        for (int r = 1; r < window().elenco.rows(); ++r)
            if (cell(r, c) == text)
                return r;
        return -1;
    }
    // A click on cell (r, c) of the list.
    void clickCell(int r, int c) { window().elenco.userClickCell(r, c); }

    Host host;
    std::unique_ptr<ambpia::Program> program;
};

using ChartProgram = ChartProgramOn<ambtest::HeadlessHost>;
