#pragma once
// A test installation with the journal book started on company 000 over the headless host,
// and helpers that put journal entries, accounts and invoices straight into the files. The
// working date is 15/06/2024, so the window opens on the year 2024.

#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"
#include "reports/ambstig/ambstig.h"
#include "reports/ambstig/ambstigi.h"
#include "reports/ambstig/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ambtest {

class JournalBookTest : public ArchivesTest
{
public:
    JournalBookTest()
    {
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 6, 2024)));
    }
    void startProgram()
    {
        startModule(program, host, install(), {}, Messages::Acknowledged,
                    [](ambstig::Program& p) {
                        p.runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
                    });
    }
    ambstig::Ambstig& main() { return program->ambstig(); }

    // Entry n: its date (yyyymmdd), description and rows; the count follows n.
    void entry(long n, const std::string& date, const std::string& text,
               const std::vector<amb::records::RigaMovimento>& rows, double key = 0,
               const std::string& kind = "0", int16_t tipo = 0)
    {
        amb::records::RecMovimento e;
        e.data = date;
        e.descrizione = text;
        e.tipo = tipo;
        e.collegamento = key;
        e.tipofattura = kind;
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        writeRecord("ambrelo.gio", n, e);
        if (counter(Slot::MovimentiContabili).count < n)
            setCount(Slot::MovimentiContabili, n);
    }
    // Annuls entry n as an invoice's deletion does: flagged, its rows kept.
    void annul(long n)
    {
        auto e = readRecord<amb::records::RecMovimento>("ambrelo.gio", n);
        e.annullato = 1;
        writeRecord("ambrelo.gio", n, e);
    }
    // Issued ('e') or received ('r') invoice n with its key; the count follows n.
    void invoice(char kind, long n, const amb::records::RecFattura& h,
                 const amb::records::RecFattura2& s = {})
    {
        writeRecord(std::string("ambrelo.ft") + kind, n, h);
        writeRecord(std::string("ambrelo.f2") + kind, n, s);
        const Slot slot = kind == 'e' ? Slot::FattureEmesse : Slot::FattureRicevute;
        if (counter(slot).count < n)
            setCount(slot, n);
    }
    // Sets the period and carry-forward start and compiles (button 4).
    void compile(const std::string& from, const std::string& to, const std::string& carry)
    {
        main().text1[0].setText(from);
        main().text1[1].setText(to);
        main().text1[2].setText(carry);
        main().bottone[4].click();
    }
    std::string cell(int r, int c) { return main().elenco.textMatrix(r, c); }
    // The grid rows of entry n (column 9), each as its columns 0 .. 8.
    std::vector<std::vector<std::string>> rowsOf(long n)
    {
        std::vector<std::vector<std::string>> rows;
        for (int r = 1; r < main().righe(); ++r) {
            if (cell(r, 9) != std::to_string(n))
                continue;
            std::vector<std::string> row;
            for (int c = 0; c <= 8; ++c)
                row.push_back(cell(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    // The "A riportare" row of the grid: its Dare and Avere.
    std::pair<std::string, std::string> closing()
    {
        const int r = main().righe() - 1;
        EXPECT_EQ(cell(r, 2), "A riportare");
        return {cell(r, 7), cell(r, 8)};
    }

    HeadlessHost host;
    std::unique_ptr<ambstig::Program> program;
};

} // namespace ambtest
