// The custody saves killed at each of their writes, as a crash or a power cut would stop them:
// a new deposit or processing document and a deposit's extinction. What each kill leaves, and
// what the suite's next step makes of it (the next new document, the check of the returns).

#include "common/archives/custody_documents.h"
#include "common/archives/deposit_returns.h"
#include "common/archives/tests/company_folder.h"
#include "common/archives/tests/custody_stock.h"
#include "platform/testing/kill_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::archives::ArchiviCustodia;
using amb::archives::CountersFile;
using amb::archives::DocumentoCustodia;
using amb::archives::Estinzione;
using amb::archives::VarianteCustodia;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;

constexpr double adesso = 45366.5; // 15/03/2024 12:00

// The files of a custody save, opened afresh: a crash test puts the files back whole, so that a
// file opened before is not the one there any more.
struct Aperti
{
    Aperti(const std::function<std::string(const std::string&)>& path, const std::string& archive)
        : pathOf(path)
    {
        ok = tot.open(path("ambrelo.tot")) && arc.open(path(archive)) &&
             mag.open(path("ambrelo.mag")) && art.open(path("ambrelo.art"));
    }
    ArchiviCustodia archivi() { return {tot, arc, mag, art, pathOf}; }
    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecRigaOrd> arc{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecArticolo> art{err};
    std::function<std::string(const std::string&)> pathOf;
    bool ok = false;
};

class CustodyKill : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        vb::Err err;
        CountersFile tot(err);
        vb::Archive<RecArticolo> art(err);
        ASSERT_TRUE(tot.open(path("ambrelo.tot")) && art.open(path("ambrelo.art")));
        ASSERT_NO_FATAL_FAILURE(amb::archives::testing::putCustodyArticle(tot, art));
    }
    std::unique_ptr<Aperti> aperti(const std::string& archive)
    {
        auto a =
            std::make_unique<Aperti>([this](const std::string& n) { return path(n); }, archive);
        EXPECT_TRUE(a->ok);
        return a;
    }
    std::string folder() const
    {
        return std::filesystem::path(path("ambrelo.tot")).parent_path().string();
    }
    // Document `numero` of customer 2: `quantita` of article 1 and a line of text.
    static DocumentoCustodia documento(const char* numero, double quantita)
    {
        DocumentoCustodia d;
        d.documento.numero = numero;
        d.documento.data = "20240315";
        d.documento.dataevasione = "20240615";
        d.documento.cliente = 2;
        d.documento.righe[1] = {1, "VITE", "PZ", quantita, 100};
        d.documento.righe[2].descrizione = "RIGA DI TESTO";
        d.riferimento = std::string("DDT ") + numero;
        return d;
    }
    bool store(const VarianteCustodia& v, const std::string& archive, const char* numero,
               double quantita)
    {
        const auto a = aperti(archive);
        auto arch = a->archivi();
        const auto e =
            amb::archives::nuovodocumentocustodia(arch, v, documento(numero, quantita), 1, adesso);
        EXPECT_TRUE(e) << e.messaggio;
        return e && !a->err;
    }
};

// A new document killed at each of its writes, in either program: no document counts without
// its movement. The next new document of the archive, saved in the same second, undoes what a
// document killed between the movements' count and its own left: after it, every counted
// document has its movement in force and every movement in force of the program's kind is a
// counted document's.
TEST_F(CustodyKill, ANewDocumentKilledAtAnyOfItsWritesIsStoredWholeOrLostWhole)
{
    struct Case
    {
        const VarianteCustodia& v;
        const char* archive;
    };
    const Case cases[] = {{amb::archives::varianteDeposito, "ambrelo.dep"},
                          {amb::archives::varianteLavorazione, "ambrelo.lav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const ambtest::FolderSnapshot before(folder());
        struct Stato
        {
            std::vector<double> documenti; // the keys of the counted documents
            std::vector<double> inForce;   // the keys of the own movements in force
        };
        const auto stato = [&] {
            Stato st;
            const auto a = aperti(c.archive);
            for (long n = 1; n <= a->tot.read(c.v.slot).count; ++n)
                st.documenti.push_back(a->arc.get(amb::archives::primorecordordine(n)).dataora);
            for (long n = 1; n <= a->tot.read(CounterSlot::MovimentiMagazzino).count; ++n)
                if (const RecMovMag m = a->mag.get(n); m.annullato == 0 &&
                                                       m.progressivi == amb::archives::tipoPropri &&
                                                       m.tipo == c.v.direzione)
                    st.inForce.push_back(m.marcatempo);
            return st;
        };
        // Each counted document has its one movement in force.
        const auto whole = [](const Stato& st) {
            for (const double k : st.documenti)
                EXPECT_EQ(std::count(st.inForce.begin(), st.inForce.end(), k), 1) << "key " << k;
        };
        bool orphans = false;
        const int changes = ambtest::killedAtEachChange(
            before, {}, [&] { return store(c.v, c.archive, "7", 10); },
            [&] {
                const Stato killed = stato();
                whole(killed);
                orphans = orphans || killed.inForce.size() > killed.documenti.size();
                ASSERT_TRUE(store(c.v, c.archive, "8", 6));
                const Stato after = stato();
                EXPECT_EQ(after.documenti.size(), killed.documenti.size() + 1);
                whole(after);
                for (const double k : after.inForce)
                    EXPECT_NE(std::find(after.documenti.begin(), after.documenti.end(), k),
                              after.documenti.end())
                        << "movement of " << k;
            });
        // The block, the movement, its article, the two counts.
        EXPECT_GE(changes, 5);
        EXPECT_TRUE(orphans);
    }
}

// An extinction of two deposits killed at each of its writes: no return is recorded without its
// load. Killed once the loads count, before each deposit holds its returns, it leaves loads
// whose returns are missing, and the check of the returns (the accounting check and the stock
// recalculation run it) names each such deposit with its two quantities; every deposit it does
// not name holds the returns its loads put back.
TEST_F(CustodyKill, AnExtinctionKilledAtAnyOfItsWritesNeverRecordsAReturnWithoutItsLoad)
{
    // Deposits 7 (ten of article 1) and 8 (six of it) of customer 2.
    ASSERT_TRUE(store(amb::archives::varianteDeposito, "ambrelo.dep", "7", 10));
    ASSERT_TRUE(store(amb::archives::varianteDeposito, "ambrelo.dep", "8", 6));
    const ambtest::FolderSnapshot before(folder());
    const auto extinguish = [&] {
        const auto a = aperti("ambrelo.dep");
        Estinzione e;
        e.data = "20240410";
        e.descrizione = "RESO MERCE IN DEPOSITO";
        e.documento = "BOLLA 5";
        e.cliente = 2;
        e.resi = {{1, 4, std::nullopt}, {201, 6, std::nullopt}};
        e.depositi = {1, 2};
        auto arch = a->archivi();
        return static_cast<bool>(amb::archives::estinguideposito(arch, e, 1)) && !a->err;
    };
    bool named = false;
    const int changes = ambtest::killedAtEachChange(before, {}, extinguish, [&] {
        const auto a = aperti("ambrelo.dep");
        // Per deposit: returned on its article rows, and loaded by the loads that carry its key.
        std::map<long, std::pair<double, double>> quantita;
        for (const long block : {1L, 2L}) {
            const amb::archives::Ordine o = amb::archives::leggiordine(a->arc, block);
            double caricati = 0;
            for (long n = 1; n <= a->tot.read(CounterSlot::MovimentiMagazzino).count; ++n)
                if (const RecMovMag m = a->mag.get(n);
                    m.annullato == 0 && m.marcatempo == o.dataora &&
                    m.tipo == static_cast<int16_t>(amb::records::TipoMovimento::Carico))
                    caricati += m.quantita;
            quantita[block] = {o.righe[1].evaso, caricati};
            EXPECT_LE(o.righe[1].evaso, caricati) << "deposit " << o.numero;
        }
        const amb::archives::DepositReturnsCheck check =
            amb::archives::carichiSenzaResi(a->tot, a->arc, a->mag);
        EXPECT_EQ(check.unreadable, "");
        std::map<long, std::pair<double, double>> found;
        for (const amb::archives::DepositoDiscorde& d : check.found)
            found[d.block] = {d.resi, d.caricati};
        for (const auto& [block, q] : quantita) {
            if (q.first != q.second) {
                EXPECT_EQ(found[block], q) << "deposit block " << block;
            }
        }
        EXPECT_EQ(found.size(), static_cast<size_t>(std::count_if(
                                    quantita.begin(), quantita.end(), [](const auto& q) {
                                        return q.second.first != q.second.second;
                                    })));
        named = named || !found.empty();
    });
    // The loads and their article, the count, the two deposits.
    EXPECT_GE(changes, 5);
    EXPECT_TRUE(named);
}

} // namespace
