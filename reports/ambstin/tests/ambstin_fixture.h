#pragma once
// The cash movements list started on company 000 over the headless host: two revenue and cost
// counter-parts and two banks in the code tables, a customer account in the chart, and cash
// movements written as the cash book writes them.

#include "common/payments/cash_book.h"
#include "common/records/account.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstin/ambstin.h"
#include "reports/ambstin/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CashListTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        writeTables([](amb::archives::CodeTables& t) {
            t.setRevenueType(2, "VENDITE");
            t.setRevenueType(45, "PROVVIGIONI");
            t.setCostType(2, {"SPESE VARIE", "100"});
            amb::archives::Bank uno;
            uno.descrizione = "BANCA UNO";
            t.setBank(1, uno);
            amb::archives::Bank tre;
            tre.descrizione = "BANCA TRE";
            t.setBank(3, tre);
        });
        amb::records::RecConto a;
        a.codice = "05010001  ";
        a.descrizione = "ROSSI MARIO";
        writeRecord("ambrelo.con", 1, a);
        setCount(Slot::Conti, 1);
    }
    // A receipt or payment of the cash book; `change` alters the entry before it is stored.
    long movement(const std::string& date, const std::string& text, bool entrata, double amount,
                  int contropartita, int mezzo,
                  const std::function<void(amb::records::RecMovimento&)>& change = {})
    {
        amb::payments::MovimentoCassa m;
        m.data = date;
        m.descrizione = text;
        m.entrata = entrata;
        m.uscita = !entrata;
        m.importo = amount;
        m.contropartita = contropartita;
        m.mezzo = mezzo;
        amb::records::RecMovimento e = amb::payments::memorizzamovcassa(m);
        if (change)
            change(e);
        writeRecord("ambrelo.gio", ++entries, e);
        setCount(Slot::MovimentiContabili, entries);
        return entries;
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstin::Ambstin& window() { return program->ambstin(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The rows the last fill wrote, each as its eight cells trimmed.
    std::vector<std::vector<std::string>> rows()
    {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r < window().righe(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 8; ++c)
                row.push_back(cell(r, c));
            out.push_back(row);
        }
        return out;
    }
    void choose(forms::ComboBox& box, const std::string& prefix)
    {
        for (int i = 0; i < box.listCount(); ++i)
            if (box.list(i).starts_with(prefix)) {
                box.setListIndex(i);
                return;
            }
        FAIL() << "no item " << prefix;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstin::Program> program;
    long entries = 0;
};
