#pragma once
// A test installation with the fiscal receipt program on company 000: a customer on the name
// index, an article at 12.20 on the code index, VAT code 1 at 22 % and a payment term in one
// instalment.

#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "sales/ambemr/ambemr.h"
#include "sales/ambemr/ambemrt.h"
#include "sales/ambemr/ambemrx.h"
#include "sales/ambemr/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class Host> class ReceiptProgramOn : public ambtest::ArchivesTest
{
public:
    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setPaymentTerm(1, {"Rimessa diretta", ""});
        });
        putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& c) { c.pagamento = 1; });
        putArticle(1, "VITE", 10, [](amb::records::RecArticolo& a) { a.prezzo1 = 12.20; });
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambemr::Ambemr& start() { return program->ambemr(); }
    ambemr::Ambemrx& rows() { return program->ambemrx(); }
    ambemr::Ambemrt& header() { return program->ambemrt(); }
    // Row `screen` takes the article found by `code`, the quantity, a first discount and,
    // when given, a price typed over the article's.
    void enterRow(int screen, const std::string& code, const std::string& quantity,
                  const std::string& sc1 = {}, const std::string& price = {})
    {
        amb::docedit::LineEditor& r = rows().righe;
        r.artic[screen].userFocus();
        r.artic[screen].type(code);
        r.artic[screen].pressKey(forms::Key::Enter);
        r.quantita[screen].userFocus();
        r.quantita[screen].setText(quantity);
        if (!sc1.empty()) {
            r.sc1[screen].userFocus();
            r.sc1[screen].setText(sc1);
        }
        if (!price.empty()) {
            r.prezzo[screen].userFocus();
            r.prezzo[screen].setText(price);
        }
    }
    void toHeader()
    {
        start().bottone[ambemr::bottoneContinua].click();
        ASSERT_TRUE(rows().visible());
    }
    // The header of a receipt of one article "vi", as confirming the rows shows it.
    void toHeaderWithOneRow()
    {
        toHeader();
        enterRow(0, "vi", "1");
        rows().comando[amb::docedit::righeConferma].click();
        ASSERT_TRUE(header().visible());
    }

    Host host;
    std::unique_ptr<ambemr::Program> program;
};

using ReceiptProgram = ReceiptProgramOn<ambtest::HeadlessHost>;
