/*
 * Drives the deposit program through its windows and checks the outcome in the company's files.
 * `SetUp` prepares the data, `startProgram` starts the program on it, then `toRows` and
 * `typeTenScrews` bring a new deposit to the point where it can be created. `storeDeposit` takes
 * the other way and writes a deposit with no window involved. The readers open the archives anew
 * at each call, so they report what reached the files and not what the program holds in memory.
 */
#pragma once
// A test installation with the deposit program started on company 000 over the headless host:
// two customers, article 1 with 50 in stock, and helpers that read the deposit archive and the
// movements the program wrote.

#include "common/archives/custody_documents.h"
#include "common/archives/order_archive.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcs.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/amborcz.h"
#include "purchases/ambdep/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class Host> class DepositProgramOn : public ambtest::ArchivesTest
{
public:
    void SetUp() override
    {
        // The base goes first, since the records below are put into the installation it prepares.
        ambtest::ArchivesTest::SetUp();
        putCustomer(1, "ROSSI MARIO");
        // Only customer 2 gets these extra fields here, and it is the one `toRows` chooses.
        putCustomer(2, "VERDI LUCA", [](amb::records::RecCliente& c) {
            c.nomesec1 = "VERDI MAGAZZINO";
            c.capsec = "50100";
            c.cittasec = "FIRENZE";
            c.vettore1 = "CORRIERE";
        });
        putArticle(1, "VITE", 50);
    }
    void startProgram(const std::string& arguments = {})
    {
        // Kept apart from `SetUp` so that a test can store deposits or change records before the
        // program reads them.
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Scripted);
    }
    ambdep::Ambdep& list() { return program->ambdep(); }
    ambdep::Amborcx& header() { return program->amborcx(); }
    ambdep::Amborcs& rows() { return program->amborcs(); }
    ambdep::Amborcz& editor() { return program->amborcz(); }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }

    // The header opened from the register, customer 2 chosen and the dates confirmed.
    void toRows()
    {
        list().bottone[ambdep::bottoneNuovo].click();
        // ROSSI sorts before VERDI, so position 2 is customer 2 by name as well as by number.
        header().HScroll1.setValue(2);
        // Fixed dates replace the proposed working date, so the results do not depend on the day
        // of the run. The confirmation wants them exactly as dd/mm/yyyy.
        header().Text3[1].setText("15/03/2024");
        header().Text3[2].setText("15/06/2024");
        header().Text3[3].setText("CONTO VISIONE");
        header().Text3[7].setText("15/03/2024");
        header().bottone[1].click();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(rows().visible());
        ASSERT_FALSE(header().visible());
    }
    // Ten of article 1 on line 1.
    void typeTenScrews()
    {
        // Fills the line directly, without the cells or the article lookup, so each value needed
        // is set here. Unloading these ten from the 50 in stock leaves 40.
        auto& l = rows().righe.righe[1];
        l.numart = 1;
        l.codice = "VITE";
        l.descrizione = "VITE";
        l.um = "PZ";
        l.quantita = 10;
        l.prezzo = 100;
    }
    // Deposit 7 of customer 2 of 15/03/2024, due 15/06/2024, "CONTO VISIONE", ten of article 1
    // on row 1, its unloads named "DDT 12".
    static amb::archives::DocumentoCustodia deposit7()
    {
        amb::archives::DocumentoCustodia d;
        d.documento.numero = "7";
        // The archive keeps dates as yyyymmdd: 15/03/2024 in a header box is "20240315" here.
        d.documento.data = "20240315";
        d.documento.dataevasione = "20240615";
        d.documento.cliente = 2;
        d.documento.testi[0][0] = "CONTO VISIONE";
        d.documento.righe[1].articolo = 1;
        d.documento.righe[1].descrizione = "VITE";
        d.documento.righe[1].quantita = 10;
        d.riferimento = "DDT 12";
        return d;
    }
    // Stores `d` through the deposit writer under key `chiave`, as a creation would.
    void storeDeposit(const amb::archives::DocumentoCustodia& d, double chiave)
    {
        // Declared before the archives that are built on it, so it is destroyed after them.
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaOrd> dep(err);
        vb::Archive<amb::records::RecMovMag> mag(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")) && dep.open(companyFile("ambrelo.dep")) &&
                    mag.open(companyFile("ambrelo.mag")) && art.open(companyFile("ambrelo.art")));
        // Same order as in `Program::archivi`: counters, deposits, movements, articles.
        amb::archives::ArchiviCustodia a{tot, dep, mag, art,
                                         [this](const std::string& n) { return companyFile(n); }};
        // The key comes from the test instead of the clock, so it is known in advance.
        const auto e = amb::archives::nuovodocumentocustodia(
            a, amb::archives::varianteDeposito, d,
            tot.read(amb::records::CounterSlot::Articoli).count, chiave);
        ASSERT_TRUE(e) << e.messaggio;
    }
    amb::archives::Ordine readDeposit(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> dep(err);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value; after a
        // failed open the read below still runs. The same holds for the other readers.
        EXPECT_TRUE(dep.open(companyFile("ambrelo.dep")));
        return amb::archives::leggiordine(dep, block);
    }
    amb::records::RecMovMag movement(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovMag> mag(err);
        EXPECT_TRUE(mag.open(companyFile("ambrelo.mag")));
        return mag.get(n);
    }
    amb::records::RecDdt ddt(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecDdt> bol(err);
        EXPECT_TRUE(bol.open(companyFile("ambrelo.bol")));
        return bol.get(n);
    }
    double stock()
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        // Article 1 is the only one `SetUp` creates.
        return art.get(1).disponibile;
    }

    // Declared before `program`, so that the program is destroyed first, while the host it runs on
    // still exists.
    Host host;
    std::unique_ptr<ambdep::Program> program;
};

using DepositProgram = DepositProgramOn<ambtest::HeadlessHost>;
