#pragma once
// A test installation with the bill-of-materials program started on company 000 over the
// headless host (or the desktop host), and helpers that put articles and composition sheets
// straight into the archives through their writers.

#include "common/archives/counters_file.h"
#include "common/archives/product_sheets.h"
#include "common/records/article.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct TestArticle
{
    std::string code;
    double stock = 0;
    double perPack = 1;
    int16_t deleted = 0;
};

template <class Host> class DisProgramOn : public ambtest::ArchivesTest
{
public:
    using RecArticolo = amb::records::RecArticolo;
    using SheetLine = amb::archives::SheetLine;

    // Information and refusals are answered OK; the tests read them in messages().
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambdis::Ambdis& form() { return program->ambdis(); }

    // Article n at index position n (codes given in code order), count n.
    void putArticle(long n, const TestArticle& t)
    {
        RecArticolo a;
        a.codice = t.deleted ? "\xc3\xbf" + t.code : t.code;
        a.descrizione = "Articolo " + t.code;
        a.um = "PZ";
        a.disponibile = t.stock;
        a.pezziconfezione = t.perPack;
        a.eliminato = t.deleted;
        writeRecord("ambrelo.art", n, a);
        amb::records::RecIndiceCod e;
        e.codice = vb::ucase(t.code);
        e.record = static_cast<int16_t>(n);
        writeRecord("ambrelo.sra", n, e);
        setCount(Slot::Articoli, n);
    }
    void putArticles(const std::vector<TestArticle>& list)
    {
        for (size_t i = 0; i < list.size(); ++i)
            putArticle(static_cast<long>(i + 1), list[i]);
    }
    RecArticolo article(long n) { return readRecord<RecArticolo>("ambrelo.art", n); }

    // Runs `use` on the company's sheets, their writer over freshly opened archives.
    template <class F> void withSheets(F use)
    {
        vb::Err err;
        vb::Archive<RecArticolo> art(err);
        vb::Archive<amb::records::RecProdotto> pro(err);
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")) && pro.open(companyFile("ambrelo.pro")) &&
                    tot.open(companyFile("ambrelo.tot")));
        amb::archives::ProductSheets sheets(pro, art, tot);
        use(sheets);
    }
    // A new sheet for `product` stored through the sheets' writer (the product mark set).
    int32_t sheet(int16_t product, const std::vector<SheetLine>& lines,
                  amb::archives::SheetParameter labour = {},
                  amb::archives::SheetParameter revenue = {})
    {
        int32_t n = 0;
        withSheets([&](amb::archives::ProductSheets& sheets) {
            amb::archives::ProductSheet s;
            for (size_t i = 0; i < lines.size(); ++i)
                s.righe[i] = lines[i];
            s.manodopera = labour;
            s.ricavo = revenue;
            n = sheets.allocate();
            ASSERT_GT(n, 0);
            EXPECT_TRUE(sheets.store(n, product, s));
        });
        return n;
    }

    // Clicks the main window's row of sheet `s` (its column 4).
    void select(int32_t s)
    {
        auto& g = form().elenco;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 4) == std::to_string(s)) {
                g.userClickCell(r, 0);
                return;
            }
        ADD_FAILURE() << "sheet " << s << " not listed";
    }

    Host host;
    std::unique_ptr<ambdis::Program> program;
};

using DisProgram = DisProgramOn<ambtest::HeadlessHost>;

// The cells of grid row r, columns 0 .. n-1.
inline std::vector<std::string> cells(const forms::FlexGrid& g, int r, int n)
{
    std::vector<std::string> out;
    for (int c = 0; c < n; ++c)
        out.push_back(g.textMatrix(r, c));
    return out;
}
