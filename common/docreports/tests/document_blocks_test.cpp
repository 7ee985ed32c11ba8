// The block readers the reports read their documents through: a block that cannot be read is
// never taken for an empty or a missing document.

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/document_blocks.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using amb::docreports::Blocco;
using amb::docreports::LettoreBlocchi;

class DocumentBlocks : public ambtest::ArchivesTest
{
};

// Block 1 of an archive: its 200 records carry the number and a description.
template <class R> void putBlock(vb::Archive<R>& archive, long first, const std::string& numero)
{
    for (long k = 0; k < amb::docreports::righeBlocco; ++k) {
        R r;
        r.numero = numero;
        r.descrizione = "RIGA " + std::to_string(k + 1);
        ASSERT_TRUE(archive.put(first + k, r));
    }
}

} // namespace

TEST_F(DocumentBlocks, ABlockThatCannotBeReadHoldsNothingAndNamesItsFile)
{
    setCount(Slot::Preventivi, 1);
    setCount(Slot::OrdiniClienti, 1);
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    vb::Archive<amb::records::RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    putBlock(prv, amb::archives::primorecordpreventivo(1), "7");
    putBlock(orc, amb::archives::primorecordordine(1), "7");
    struct Case
    {
        const char* file;
        vb::RandomFile& archive;
        LettoreBlocchi leggi;
    } cases[] = {
        {"ambrelo.prv", prv.file(), amb::docreports::lettorePreventivi(prv, tot)},
        {"ambrelo.orc", orc.file(), amb::docreports::lettoreOrdini(orc, tot)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Blocco letto = c.leggi(1);
        EXPECT_TRUE(letto.letto);
        EXPECT_EQ(letto.illeggibile, "");
        ASSERT_EQ(letto.righe.size(), amb::docreports::righeBlocco + 1u);
        EXPECT_EQ(vb::trim(letto.righe[200].descrizione), "RIGA 200");

        ambtest::failReads(c.archive);
        const Blocco b = c.leggi(1);
        EXPECT_FALSE(b.letto);
        EXPECT_NE(b.illeggibile.find(companyFile(c.file)), std::string::npos) << b.illeggibile;
        EXPECT_TRUE(b.righe.empty());
        // Past the stored documents there is no block and nothing to say.
        const Blocco oltre = c.leggi(2);
        EXPECT_FALSE(oltre.letto);
        EXPECT_EQ(oltre.illeggibile, "");
        ASSERT_TRUE(c.archive.open(c.archive.path()));
        EXPECT_TRUE(c.leggi(1).letto);
    }
}

namespace {

// The first three records of block 1 of an archive, the file ending there: the first carries
// every member a line takes and the block's marks; `proprio` sets what the archive names its
// own way.
template <class R, class P>
void putShortBlock(vb::Archive<R>& archive, long first, std::string R::*data, P proprio)
{
    for (long k = 0; k < 3; ++k) {
        R r;
        r.numero = "12";
        r.*data = "20240315";
        r.cliente = 5;
        r.testo1 = k == 0 ? "TESTATA" : "ALTRO";
        r.descrizione = "RIGA " + std::to_string(k + 1);
        if (k == 0) {
            r.articolo = 9;
            r.descrizione2 = "INOX";
            r.quantita = 2.5;
            r.prezzo = 3.25;
            r.sconto1 = 10;
            r.sconto2 = 5;
            r.eliminato = 1;
            proprio(r);
        }
        ASSERT_TRUE(archive.put(first + k, r));
    }
}

} // namespace

TEST_F(DocumentBlocks, ABlockTakesEachMemberOfItsRecordsAndEndsWithTheFile)
{
    using amb::records::RecRigaOrd;
    using amb::records::RecRigaPrev;
    setCount(Slot::Preventivi, 1);
    setCount(Slot::OrdiniClienti, 1);
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    vb::Archive<RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
    vb::Archive<RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    putShortBlock(prv, amb::archives::primorecordpreventivo(1), &RecRigaPrev::datapreventivo,
                  [](RecRigaPrev& r) {
                      r.codiceiva = 3;
                      r.datascadenza = "20240415";
                      r.evaso = 1;
                  });
    putShortBlock(orc, amb::archives::primorecordordine(1), &RecRigaOrd::data, [](RecRigaOrd& r) {
        r.iva = 3;
        r.dataevasione = "20240415";
        r.evaso = 1.5;
        r.ordineevaso = 1;
    });
    struct Case
    {
        const char* file;
        LettoreBlocchi leggi;
        double evaso;
    } cases[] = {
        {"ambrelo.prv", amb::docreports::lettorePreventivi(prv, tot), 0},
        {"ambrelo.orc", amb::docreports::lettoreOrdini(orc, tot), 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Blocco b = c.leggi(1);
        ASSERT_TRUE(b.letto);
        ASSERT_EQ(b.righe.size(), amb::docreports::righeBlocco + 1u);
        EXPECT_EQ(vb::trim(b.descrizione), "TESTATA");
        EXPECT_EQ(b.eliminato, 1);
        EXPECT_EQ(b.chiuso, 1);
        EXPECT_EQ(b.scorporo, 0);
        const amb::docreports::RigaBlocco& l = b.righe[1];
        EXPECT_EQ(vb::trim(l.numero), "12");
        EXPECT_EQ(l.data, "20240315");
        EXPECT_EQ(l.controparte, 5);
        EXPECT_EQ(l.articolo, 9);
        EXPECT_EQ(vb::trim(l.descrizione), "RIGA 1");
        EXPECT_EQ(vb::trim(l.descrizione2), "INOX");
        EXPECT_EQ(l.quantita, 2.5);
        EXPECT_EQ(l.prezzo, 3.25);
        EXPECT_EQ(l.evaso, c.evaso);
        EXPECT_EQ(l.sconto1, 10);
        EXPECT_EQ(l.sconto2, 5);
        EXPECT_EQ(l.codiceiva, 3);
        EXPECT_EQ(l.scadenza, "20240415");
        EXPECT_EQ(vb::trim(l.testo), "TESTATA");
        EXPECT_EQ(vb::trim(b.righe[3].descrizione), "RIGA 3");
        EXPECT_EQ(vb::trim(b.righe[3].testo), "ALTRO");
        // Past the end of the file the lines are empty.
        for (size_t k : {4u, 200u}) {
            EXPECT_EQ(b.righe[k].numero, "");
            EXPECT_EQ(b.righe[k].descrizione, "");
            EXPECT_EQ(b.righe[k].articolo, 0);
        }
    }
    // A quote's prices including VAT are marked in its last record, not its first.
    RecRigaPrev ultimo;
    ultimo.scorporo = 1;
    ASSERT_TRUE(prv.put(amb::archives::primorecordpreventivo(1) + 199, ultimo));
    RecRigaPrev primo = prv.get(amb::archives::primorecordpreventivo(1));
    primo.scorporo = 0;
    ASSERT_TRUE(prv.put(amb::archives::primorecordpreventivo(1), primo));
    EXPECT_EQ(cases[0].leggi(1).scorporo, 1);
}

// An order block gives each record's members as the record holds them: the header's marks on
// the block, a record cut short by the end of the file read with its missing bytes as zero and
// the records past the end as empty lines.
TEST_F(DocumentBlocks, AnOrderBlockGivesEachRecordsMembersUpToTheEndOfTheFile)
{
    using amb::records::RecRigaOrd;
    setCount(Slot::OrdiniClienti, 1);
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    std::string bytes;
    for (int k = 1; k <= 3; ++k) {
        RecRigaOrd r;
        r.numero = "N" + std::to_string(k);
        r.data = "2024030" + std::to_string(k);
        r.cliente = static_cast<int16_t>(10 + k);
        r.testo1 = "TESTO " + std::to_string(k);
        r.articolo = static_cast<int16_t>(20 + k);
        r.descrizione = "DESCRIZIONE " + std::to_string(k);
        r.descrizione2 = "SEGUE " + std::to_string(k);
        r.quantita = 1.5 * k;
        r.prezzo = 2.25 * k;
        r.evaso = 0.5 * k;
        r.sconto1 = static_cast<int16_t>(k);
        r.sconto2 = static_cast<int16_t>(2 * k);
        r.iva = static_cast<int16_t>(3 * k);
        r.dataevasione = "2024060" + std::to_string(k);
        r.ordineevaso = k == 1 ? 1 : 0;
        r.eliminato = k == 1 ? 1 : 0;
        bytes += vb::encodeRecord(r);
    }
    // Record 3 ends after its first text.
    bytes.resize(2 * RecRigaOrd::length + 60);
    writeBytes(companyFile("ambrelo.orc"), bytes);
    vb::Archive<RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    const Blocco b = amb::docreports::lettoreOrdini(orc, tot)(1);
    ASSERT_TRUE(b.letto);
    EXPECT_EQ(b.descrizione, vb::padRight("TESTO 1", 40));
    EXPECT_EQ(b.chiuso, 1);
    EXPECT_EQ(b.eliminato, 1);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const amb::docreports::RigaBlocco& l = b.righe[static_cast<size_t>(k)];
        EXPECT_EQ(l.numero, vb::padRight("N" + std::to_string(k), 10));
        EXPECT_EQ(l.data, "2024030" + std::to_string(k));
        EXPECT_EQ(l.controparte, 10 + k);
        EXPECT_EQ(l.testo, vb::padRight("TESTO " + std::to_string(k), 40));
        EXPECT_EQ(l.articolo, 20 + k);
        EXPECT_EQ(l.descrizione, vb::padRight("DESCRIZIONE " + std::to_string(k), 40));
        EXPECT_EQ(l.descrizione2, vb::padRight("SEGUE " + std::to_string(k), 10));
        EXPECT_EQ(l.quantita, 1.5 * k);
        EXPECT_EQ(l.prezzo, 2.25 * k);
        EXPECT_EQ(l.evaso, 0.5 * k);
        EXPECT_EQ(l.sconto1, k);
        EXPECT_EQ(l.sconto2, 2 * k);
        EXPECT_EQ(l.codiceiva, 3 * k);
        EXPECT_EQ(l.scadenza, "2024060" + std::to_string(k));
    }
    const amb::docreports::RigaBlocco& corto = b.righe[3];
    EXPECT_EQ(corto.numero, vb::padRight("N3", 10));
    EXPECT_EQ(corto.controparte, 13);
    EXPECT_EQ(corto.testo, vb::padRight("TESTO 3", 40));
    EXPECT_EQ(corto.articolo, 0);
    EXPECT_EQ(corto.descrizione, std::string(40, '\0'));
    EXPECT_EQ(corto.quantita, 0);
    for (size_t k = 4; k <= amb::docreports::righeBlocco; ++k) {
        const amb::docreports::RigaBlocco& l = b.righe[k];
        EXPECT_TRUE(l.numero.empty() && l.descrizione.empty() && l.quantita == 0) << k;
    }
}

// A report asking for a few members of some records gets those, into one block kept from
// document to document: the first record always, the others by the test asked for, and
// nothing left over from the block read before.
TEST_F(DocumentBlocks, AReadOfSomeMembersOfSomeRecordsLeavesTheRestEmpty)
{
    using amb::docreports::Lettura;
    using amb::docreports::Membri;
    using amb::docreports::Righe;
    using amb::records::RecRigaOrd;
    setCount(Slot::OrdiniClienti, 2);
    vb::Err err;
    amb::archives::CountersFile tot(err);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    vb::Archive<RecRigaOrd> orc(err);
    ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
    // Block 1: a header without price or article, then a record with a price, one with an
    // article only, one with a description only, a blank one, one with a quantity only and one
    // with a quantity fulfilled only.
    // Block 2: every record with all of them.
    for (long n = 1; n <= 2; ++n) {
        for (int k = 1; k <= amb::docreports::righeBlocco; ++k) {
            RecRigaOrd r;
            r.numero = "N" + std::to_string(n);
            r.testo1 = "TESTATA " + std::to_string(n);
            if (n == 2 || k == 2)
                r.prezzo = 5;
            if (n == 2 || k == 3)
                r.articolo = 7;
            if (n == 2 || k == 4)
                r.descrizione = "DESCRITTA";
            if (n == 2 || k == 6)
                r.quantita = 2;
            if (n == 2 || k == 7)
                r.evaso = 1;
            ASSERT_TRUE(orc.put(amb::archives::primorecordordine(n) + k - 1, r));
        }
    }
    const LettoreBlocchi leggi = amb::docreports::lettoreOrdini(orc, tot);
    const struct
    {
        Righe righe;
        std::vector<int> tenute; // of records 2 .. 7
    } cases[] = {
        {Righe::Tutte, {2, 3, 4, 5, 6, 7}},
        {Righe::ConArticolo, {3}},
        {Righe::ConPrezzo, {2}},
        {Righe::DiRiga, {2, 4, 6}},
        {Righe::DiOrdine, {4, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.righe));
        const Lettura cosa{Membri::numero | Membri::prezzo, c.righe};
        Blocco b;
        leggi(2, cosa, b);
        ASSERT_TRUE(b.letto);
        EXPECT_EQ(b.righe[9].prezzo, 5);
        leggi(1, cosa, b);
        ASSERT_TRUE(b.letto);
        EXPECT_EQ(vb::trim(b.descrizione), "TESTATA 1");
        EXPECT_EQ(vb::trim(b.righe[1].numero), "N1");
        for (int k = 2; k <= amb::docreports::righeBlocco; ++k) {
            const amb::docreports::RigaBlocco& l = b.righe[static_cast<size_t>(k)];
            const bool tenuta = std::find(c.tenute.begin(), c.tenute.end(), k) != c.tenute.end() ||
                                (c.righe == Righe::Tutte && k > 7);
            EXPECT_EQ(vb::trim(l.numero), tenuta ? "N1" : "") << k;
            EXPECT_EQ(l.prezzo, k == 2 && tenuta ? 5 : 0) << k;
            // Members not asked for are as an empty line has them, whatever the test read.
            EXPECT_EQ(l.descrizione, "") << k;
            EXPECT_EQ(l.testo, "") << k;
            if (c.righe != Righe::ConArticolo) {
                EXPECT_EQ(l.articolo, 0) << k;
            }
        }
    }
    // Members asked of the first record only: the other records' are as an empty line has
    // them, the records kept giving the members asked of all of them.
    Blocco b;
    leggi(1, Lettura{Membri::prezzo, Righe::Tutte, Membri::numero}, b);
    ASSERT_TRUE(b.letto);
    EXPECT_EQ(vb::trim(b.righe[1].numero), "N1");
    EXPECT_EQ(b.righe[2].prezzo, 5);
    for (int k = 2; k <= amb::docreports::righeBlocco; ++k)
        EXPECT_EQ(b.righe[static_cast<size_t>(k)].numero, "") << k;
}
