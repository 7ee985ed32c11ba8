#pragma once
// A test installation with the quote program started on company 000 over the headless host,
// and helpers that put customers, articles, tables and quotes straight into the files.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/quote_archive.h"
#include "common/layouts/layout_file.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprem.h"
#include "sales/ambpre/ambprex.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class QuoteProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    ambpre::Ambpre& list() { return program->ambpre(); }
    ambpre::Ambprex& newHeader() { return program->ambprex(); }
    ambpre::Ambprem& header() { return program->ambprem(); }
    ambpre::Ambprez& quote() { return program->ambprez(); }
    amb::docedit::RigaDoc& row(int r) { return quote().righe.righe[static_cast<size_t>(r)]; }

    // VAT code 1 at 22 % and code 2 at 10 %, and whatever `more` sets besides.
    void setVatRates(const std::function<void(amb::archives::CodeTables&)>& more = {})
    {
        writeTables([&](amb::archives::CodeTables& t) {
            amb::archives::VatCodeIssued v = t.vatCodeIssued(1);
            v.iva = "22";
            t.setVatCodeIssued(1, v);
            v.iva = "10";
            t.setVatCodeIssued(2, v);
            if (more)
                more(t);
        });
    }
    // Entry n of the barcode index: `code` names article `record`.
    void putBarcode(long n, const std::string& code, int16_t record)
    {
        amb::records::RecIndiceBar b;
        b.codicebarre = code;
        b.record = record;
        writeRecord("ambrelo.srb", n, b);
    }
    // Article n with its code, description, first price and VAT code.
    void putArticle(long n, const std::string& code, const std::string& description, double price,
                    int16_t vat = 1,
                    const std::function<void(amb::records::RecArticolo&)>& change = {})
    {
        amb::records::RecArticolo a;
        a.codice = code;
        a.descrizione = description;
        a.prezzo1 = price;
        a.prezzo2 = price * 2;
        a.codiceiva = vat;
        a.um = "PZ";
        if (change)
            change(a);
        writeRecord("ambrelo.art", n, a);
        setCount(Slot::Articoli, n);
    }
    // The quote layout: heading field f at 100 mm across, f mm down; the rows area from 128
    // to 235 mm (26 rows); row column c (1 .. 9) at 10 c mm across.
    void writeQuoteLayout()
    {
        amb::layouts::Layout l = amb::layouts::defaultLayout(68, 9);
        auto at = [](int x, int y) {
            auto three = [](int v) {
                std::string t = std::to_string(v);
                return std::string(3 - t.size(), '0') + t;
            };
            return three(x) + three(y);
        };
        for (int f = 1; f <= 68; ++f)
            l.record(f)[0] = at(100, f);
        l.record(69)[0] = "128";
        l.record(70)[0] = "235";
        for (int c = 1; c <= 9; ++c)
            l.record(70 + c)[0] = at(10 * c, 0).substr(0, 3);
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyv"), l));
    }
    // The DDT layout: its number, transport reason and name placed, the rows area from 128
    // to 235 mm, the code, description and quantity columns.
    void writeDdtLayout()
    {
        amb::layouts::Layout l = amb::layouts::defaultLayout(50, 8);
        l.record(33)[0] = "150020";
        l.record(36)[0] = "020060";
        l.record(48)[0] = "020015";
        l.record(51)[0] = "128";
        l.record(52)[0] = "235";
        l.record(53)[0] = "010";
        l.record(54)[0] = "030";
        l.record(55)[0] = "110";
        vb::Err err;
        ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyb"), l));
    }
    // A new quote stored through the archive's writer; its block number.
    long storeQuote(const amb::archives::Preventivo& p)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        prv.open(companyFile("ambrelo.prv"));
        auto added = amb::archives::nuovopreventivo(tot, prv, p, 45000);
        if (added.numeroUsato) {
            // Several quotes of the test data share a number: a repeated one takes the number
            // proposed in its place, as the person confirming the proposal does.
            amb::archives::Preventivo next = p;
            next.numero = std::to_string(added.numeroUsato->proposed);
            added = amb::archives::nuovopreventivo(tot, prv, next, 45000);
        }
        EXPECT_EQ(added.messaggio, "");
        return added.block;
    }
    amb::archives::Preventivo readQuote(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        prv.open(companyFile("ambrelo.prv"));
        return amb::archives::leggipreventivo(prv, block);
    }
    // Opens quote `block` as its "Modifica" cell would (list row `block`).
    void openQuote(long block)
    {
        list().elenco.userClickCell(static_cast<int>(block), ambpre::colonnaModifica);
    }

    Host host;
    std::unique_ptr<ambpre::Program> program;
};

using QuoteProgram = QuoteProgramOn<ambtest::HeadlessHost>;
