// The extinction of deposits: what comes back raises the stock, the rows' returned quantities
// and, for a deposit that holds nothing any more, its fulfilled flag, with one load per row
// under that deposit's own key; what cannot be taken back is refused before any write.

#include "common/archives/custody_documents.h"
#include "common/archives/tests/company_folder.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::archives::ArchiviCustodia;
using amb::archives::CountersFile;
using amb::archives::DocumentoCustodia;
using amb::archives::Estinzione;
using amb::archives::varianteDeposito;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

constexpr size_t L = 284;
constexpr double chiave7 = 45366.5;  // 15/03/2024 12:00
constexpr double chiave8 = 45367.25; // 16/03/2024 06:00

class DepositExtinction : public amb::archives::testing::CompanyFolder
{
protected:
    // Customer 2 holds deposit 7 (ten of article 1 and a line of text) and deposit 8 (six of
    // article 1): stock 50 - 16 = 34.
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(tot.open(path("ambrelo.tot")) && dep.open(path("ambrelo.dep")) &&
                    mag.open(path("ambrelo.mag")) && art.open(path("ambrelo.art")));
        RecArticolo a;
        a.codice = "A1";
        a.disponibile = 50;
        ASSERT_TRUE(art.put(1, a));
        RecContatore articles;
        articles.count = 1;
        ASSERT_TRUE(tot.write(CounterSlot::Articoli, articles));
        auto arch = archivi();
        DocumentoCustodia d;
        d.documento.numero = "7";
        d.documento.data = "20240315";
        d.documento.dataevasione = "20240615";
        d.documento.cliente = 2;
        d.documento.righe[1] = {1, "VITE", "PZ", 10, 100};
        d.documento.righe[2].descrizione = "CONSEGNA CON RIGA DI TESTO";
        d.riferimento = "DDT 12";
        ASSERT_TRUE(amb::archives::nuovodocumentocustodia(arch, varianteDeposito, d, 1, chiave7));
        d.documento.numero = "8";
        d.documento.righe[1].quantita = 6;
        d.documento.righe[2] = {};
        d.riferimento = "DDT 13";
        ASSERT_TRUE(amb::archives::nuovodocumentocustodia(arch, varianteDeposito, d, 1, chiave8));
        ASSERT_EQ(art.get(1).disponibile, 34);
    }
    void TearDown() override
    {
        dep.close();
        mag.close();
        art.close();
        tot.close();
        EXPECT_EQ(err.code(), vb::ErrorCode::None) << err.description();
        CompanyFolder::TearDown();
    }
    ArchiviCustodia archivi()
    {
        return {tot, dep, mag, art, [this](const std::string& name) { return path(name); }};
    }
    // The extinction of customer 2's two deposits with the returns given.
    static Estinzione estinzione(std::vector<Estinzione::Reso> resi)
    {
        Estinzione e;
        e.data = "20240410";
        e.descrizione = "RESO MERCE IN DEPOSITO";
        e.documento = "BOLLA 5";
        e.cliente = 2;
        e.resi = std::move(resi);
        e.depositi = {1, 2};
        return e;
    }
    static std::string load(double chiave, double quantita)
    {
        return "20240410" + pad("RESO MERCE IN DEPOSITO", 40) + i16(99) + pad("BOLLA 5", 12) +
               f64(chiave) + i16(1) + i16(2) + f64(quantita) + f64(0) + i16(0) + i16(0);
    }
    // The whole company folder's files the extinction may write.
    std::string all()
    {
        return bytes("ambrelo.dep") + "|" + bytes("ambrelo.mag") + "|" + bytes("ambrelo.art") +
               "|" + bytes("ambrelo.tot");
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecRigaOrd> dep{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecArticolo> art{err};
};

// Four of deposit 7 and all six of deposit 8 in one confirmation: each load carries its own
// deposit's key, deposit 8 is extinguished and deposit 7 stays open; nothing else changes.
TEST_F(DepositExtinction, TwoDepositsInOneConfirmWriteTheHandMadeBytes)
{
    std::string deposits = bytes("ambrelo.dep");
    const std::string movements = bytes("ambrelo.mag");
    auto a = archivi();
    const auto e = amb::archives::estinguideposito(a, estinzione({{1, 4}, {201, 6}}), 1);
    ASSERT_TRUE(e) << e.messaggio;
    EXPECT_EQ(e.movimenti, 2);
    deposits.replace(200, 8, f64(4));           // deposit 7, row 1: returned 4
    deposits.replace(200 * L + 200, 8, f64(6)); // deposit 8, row 1: returned 6
    deposits.replace(200 * L + 240, 2, i16(1)); // deposit 8 extinguished
    EXPECT_EQ(bytes("ambrelo.dep"), deposits);
    EXPECT_EQ(bytes("ambrelo.mag"), movements + load(chiave7, 4) + load(chiave8, 6));
    EXPECT_EQ(art.get(1).disponibile, 44);
    EXPECT_EQ(art.get(1).qtaacquistata, 0); // kind 99 counts in no purchase figure
    const RecContatore s11 = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(s11.count, 4);
    EXPECT_EQ(s11.changed, 1);
}

// Stock 50, deposits of 10 and 6 -> 34; 4 back -> 38 (returned 4), the other 6 -> 44 and the
// deposit extinguished while the other one, listed too, stays open; a row with nothing returned
// gets no movement; the deletion of the extinguished deposit is refused.
TEST_F(DepositExtinction, TheRestExtinguishesAndDeletionIsThenRefused)
{
    auto a = archivi();
    ASSERT_TRUE(amb::archives::estinguideposito(a, estinzione({{1, 4}}), 1));
    EXPECT_EQ(art.get(1).disponibile, 38);
    EXPECT_EQ(dep.get(1).evaso, 4);
    EXPECT_EQ(dep.get(1).ordineevaso, 0);
    const auto rest = amb::archives::estinguideposito(a, estinzione({{1, 6}, {2, 0}}), 1);
    ASSERT_TRUE(rest) << rest.messaggio;
    EXPECT_EQ(rest.movimenti, 1);
    EXPECT_EQ(dep.get(1).evaso, 10);
    EXPECT_EQ(dep.get(1).ordineevaso, 1);
    EXPECT_EQ(dep.get(201).ordineevaso, 0); // deposit 8 still holds its six
    EXPECT_EQ(art.get(1).disponibile, 38 + 6);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 4);
    const auto refused = amb::archives::eliminadocumentocustodia(a, varianteDeposito, 1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.messaggio, varianteDeposito.nonEliminabile);
    EXPECT_EQ(art.get(1).disponibile, 44);
}

TEST_F(DepositExtinction, WhatCannotComeBackIsRefusedBeforeAnyWrite)
{
    struct Case
    {
        const char* what;
        std::vector<Estinzione::Reso> resi;
        long movimenti; // slot 11's count before
        std::string messaggio;
    };
    const std::string nonEstinto = ": l'estinzione non è stata registrata";
    const std::string full =
        std::string(amb::archives::movementsFullMessage) + " (" + path("ambrelo.mag") + ")";
    const Case cases[] = {
        {"below 0",
         {{1, -1}},
         2,
         "La quantità resa non può essere negativa (deposito 7, riga 1)" + nonEstinto},
        {"above what is held",
         {{201, 6.5}},
         2,
         "La quantità resa supera la quantità ancora in giacenza (deposito 8, riga 1)" +
             nonEstinto},
        {"two returns of one row above what it holds",
         {{1, 6}, {1, 5}},
         2,
         "La quantità resa supera la quantità ancora in giacenza (deposito 7, riga 1)" +
             nonEstinto},
        {"a text row holds nothing",
         {{2, 1}},
         2,
         "La quantità resa supera la quantità ancora in giacenza (deposito 7, riga 2)" +
             nonEstinto},
        {"a row of a deposit not listed",
         {{401, 1}},
         2,
         "La riga 401 del file " + path("ambrelo.dep") + " non appartiene ai depositi elencati" +
             nonEstinto},
        {"movements full", {{1, 1}}, 32767, full},
        {"one movement too many", {{1, 1}, {201, 1}}, 32766, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecContatore s11 = tot.read(CounterSlot::MovimentiMagazzino);
        s11.count = c.movimenti;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, s11));
        const std::string before = all();
        auto a = archivi();
        const auto e = amb::archives::estinguideposito(a, estinzione(c.resi), 1);
        EXPECT_FALSE(e);
        EXPECT_EQ(e.messaggio, c.messaggio);
        EXPECT_EQ(all(), before);
    }
}

TEST_F(DepositExtinction, AFailedWriteNamesTheFileAndPutsEverythingBack)
{
    const std::string deposits = bytes("ambrelo.dep");
    const std::string articles = bytes("ambrelo.art");
    auto a = archivi();
    amb::archives::EsitoCustodia e;
    {
        // The first load cannot be written past the two unloads.
        ambtest::FileSizeLimit limit(2 * static_cast<long long>(RecMovMag::length) + 10);
        ASSERT_TRUE(limit.active());
        e = amb::archives::estinguideposito(a, estinzione({{1, 4}, {201, 6}}), 1);
    }
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio, "Impossibile scrivere il file " + path("ambrelo.mag") +
                               ": l'estinzione non è stata registrata");
    EXPECT_EQ(bytes("ambrelo.dep"), deposits);
    EXPECT_EQ(bytes("ambrelo.art"), articles);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
    // The archive's Err holds the write that failed.
    EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
    EXPECT_EQ(err.file(), path("ambrelo.mag"));
    err.clear();
}

} // namespace
