// Each record type against a hand-made byte image: the bytes placed at the offsets of the
// stored layout must decode into the named fields, and encoding gives the same bytes back.

#include "common/records/account.h"
#include "common/records/agent.h"
#include "common/records/analysis.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/general.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "common/records/subject.h"
#include "common/records/supplier.h"
#include "common/records/takings.h"
#include "platform/testing/cent_amounts.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace amb::records;

// A record image of `length` bytes filled with `fill`, with bytes put at given offsets.
class Image
{
public:
    // The parentheses pick the constructor taking a count and a character; braces would be read as
    // a list of characters. The fill matters for numbers a test doesn't set: two blanks read as
    // the integer 0x2020, or 8224, while zero bytes read as 0.
    Image(int length, char fill) : bytes(static_cast<size_t>(length), fill) {}
    // Overwrites exactly as many bytes as `s` has, so the image keeps its length as long as the
    // text ends inside it. Nothing is padded: after a short text the fill shows through, which in
    // a blank image gives the stored padding. Returning the image lets the calls be chained.
    Image& text(int offset, const std::string& s)
    {
        bytes.replace(static_cast<size_t>(offset), s.size(), s);
        return *this;
    }
    // Low byte first: 517 is 0x0205 and is stored as 05 02, and -2 as FE FF. Both bytes must lie
    // inside the image, since the indexing isn't checked.
    Image& i16(int offset, int16_t v)
    {
        bytes[static_cast<size_t>(offset)] = static_cast<char>(v & 0xFF);
        bytes[static_cast<size_t>(offset) + 1] = static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    // Copies the bit pattern instead of writing through a double pointer, because stored offsets
    // such as 75 aren't aligned for a double. The eight bytes must fit before the end of the
    // image.
    Image& f64(int offset, double v)
    {
        std::memcpy(&bytes[static_cast<size_t>(offset)], &v, 8); // the build host is little-endian
        return *this;
    }
    // For four-byte fields. The parameter is a float, so the value is already in single precision
    // when its bytes are copied.
    Image& f32(int offset, float v)
    {
        std::memcpy(&bytes[static_cast<size_t>(offset)], &v, 4);
        return *this;
    }
    // Public so that a test can overwrite a run of bytes directly and compare the whole image with
    // the result of encoding.
    std::string bytes;
};

TEST(CustomerRecord, FieldsSitAtTheirStoredOffsets)
{
    Image img(752, ' ');
    // The hex escape ends at the R because R isn't a hex digit. A name starting with a letter from
    // A to F would be swallowed by the escape and would have to be written as a separate literal.
    img.text(0, "\xFFROSSI MARIO")
        .text(160, "00100")
        .text(375, "01234567890")
        .i16(584, 3)
        .i16(586, 12)
        .text(594, "02020001")
        .text(626, "IT")
        .text(670, "0")
        .i16(671, 21)
        .text(714, "mario@esempio.it")
        .i16(750, 1);
    RecCliente c = vb::decodeRecord<RecCliente>(img.bytes);
    // The stored byte 255 is decoded to the character U+00FF, which takes two bytes in UTF-8. A
    // decoded name can thus be longer in bytes than its stored width.
    EXPECT_EQ(vb::rtrim(c.ragsoc1), "\u00FFROSSI MARIO");
    EXPECT_EQ(c.cap, "00100");
    EXPECT_EQ(c.partitaiva, "01234567890");
    EXPECT_EQ(c.pagamento, 3);
    EXPECT_EQ(c.agente, 12);
    EXPECT_EQ(c.contocliente, "02020001");
    EXPECT_EQ(c.suffissoiva, "IT");
    EXPECT_EQ(c.soggiva, "0");
    // The region is stored as a binary number, here 21, so it is cast directly, unlike the codes
    // kept as a digit character.
    EXPECT_EQ(static_cast<Regione>(c.regione), Regione::StatoEstero);
    EXPECT_EQ(vb::rtrim(c.email), "mario@esempio.it");
    EXPECT_EQ(c.eliminato, 1);
    // Encoding undoes decoding in the same table order, so this comparison would pass even with
    // two fields of equal width swapped. The checks by name above tie members to offsets; this one
    // shows that no byte of the 752 is lost or altered, including those of fields not checked by
    // name.
    EXPECT_EQ(vb::encodeRecord(c), img.bytes);
}

TEST(NameIndexEntries, KeyAndRecordNumber)
{
    Image src(42, ' ');
    // 517 has two different bytes, 05 and 02, so reading them in the wrong order would give 1282
    // and fail.
    src.text(0, "BIANCHI").i16(40, 517);
    RecIndice e = vb::decodeRecord<RecIndice>(src.bytes);
    EXPECT_EQ(vb::rtrim(e.chiave), "BIANCHI");
    EXPECT_EQ(e.numrec, 517);
    EXPECT_EQ(vb::encodeRecord(e), src.bytes);

    // The subject index has a 60-character key, so its number stands at 60, where the general
    // index has it at 40.
    Image srs(62, ' ');
    srs.text(0, "VERDI SRL").i16(60, 4);
    RecIndiceSog s = vb::decodeRecord<RecIndiceSog>(srs.bytes);
    EXPECT_EQ(vb::rtrim(s.chiave), "VERDI SRL");
    EXPECT_EQ(s.numero, 4);
    EXPECT_EQ(vb::encodeRecord(s), srs.bytes);
}

TEST(SupplierRecord, FieldsSitAtTheirStoredOffsets)
{
    Image img(600, ' ');
    // The nine zero bytes need the count constructor: a literal made of zeros would end at the
    // first one and give an empty string. The payment term "12" is put as text, as the record
    // stores it.
    img.text(0, "FORNITORE SPA")
        .text(402, "12")
        .text(442, "28020015")
        .text(450, "6 1 15  ")
        .text(458, "02030001")
        .text(474, "IT")
        .text(577, "IT60")
        .i16(581, 77)
        .i16(584, 5)
        .i16(586, -2)
        .text(588, "2")
        .text(589, std::string(9, '\0'))
        .i16(598, 1);
    RecFornitore f = vb::decodeRecord<RecFornitore>(img.bytes);
    EXPECT_EQ(vb::rtrim(f.pagamento), "12");
    EXPECT_EQ(f.contofornitore, "28020015");
    EXPECT_EQ(f.contocosti, "6 1 15  ");
    EXPECT_EQ(f.contoiva, "02030001");
    EXPECT_EQ(f.iban, "IT60");
    EXPECT_EQ(f.clientecopia, 77);
    EXPECT_EQ(f.sconto1, 5);
    // A negative discount checks that the two bytes are read as a signed number; unsigned they
    // would give 65534.
    EXPECT_EQ(f.sconto2, -2);
    EXPECT_EQ(f.tipoprezzo, "2");
    EXPECT_EQ(f.eliminato, 1);
    // The zero bytes at 589 must return as zeros, not as the blanks that pad a text.
    EXPECT_EQ(vb::encodeRecord(f), img.bytes);
}

TEST(AgentRecord, SharesTheSupplierLayoutAndKeepsUnusedBytes)
{
    Image img(600, ' ');
    // 0x1234 goes into two bytes at 581 where a supplier has its customer record number. The agent
    // type must carry them through unchanged, and the round trip below proves it.
    img.text(0, "AGENTE UNO")
        .text(402, "7.5")
        .text(478, "12")
        .text(535, "a@b.it")
        .i16(581, 0x1234)
        .i16(598, 0);
    RecAgente a = vb::decodeRecord<RecAgente>(img.bytes);
    EXPECT_EQ(vb::rtrim(a.commissionPercent), "7.5");
    EXPECT_EQ(vb::rtrim(a.linkCode), "12");
    EXPECT_EQ(vb::rtrim(a.email), "a@b.it");
    EXPECT_EQ(vb::encodeRecord(a), img.bytes);

    // The same bytes read as a supplier give the same name, e-mail and deletion flag.
    RecFornitore f = vb::decodeRecord<RecFornitore>(img.bytes);
    // Compared without trimming, so the names must agree in their padding too, which also fixes
    // the width at 40 in both layouts.
    EXPECT_EQ(f.nome, a.nome);
    EXPECT_EQ(f.email, a.email);
    EXPECT_EQ(f.clientecopia, 0x1234);
}

TEST(ArticleRecords, FieldsSitAtTheirStoredOffsets)
{
    Image img(327, ' ');
    // The prices and quantities start at odd offsets such as 75 and 123, straight after shorter
    // fields. The negative quantity shows that an article can be stored with less than nothing
    // available.
    img.text(0, "ART-001")
        .text(55, "8001234567890")
        .i16(73, 13)
        .f64(75, 12.5)
        .f64(123, -3.0)
        .text(215, "30")
        .f64(227, 4.25)
        .f64(295, 0.75)
        .i16(323, 1)
        .i16(325, 0);
    RecArticolo a = vb::decodeRecord<RecArticolo>(img.bytes);
    EXPECT_EQ(vb::rtrim(a.codice), "ART-001");
    EXPECT_EQ(a.codicebarre, "8001234567890");
    EXPECT_EQ(a.codiceiva, 13);
    EXPECT_EQ(a.prezzo1, 12.5);
    EXPECT_EQ(a.disponibile, -3.0);
    EXPECT_EQ(vb::rtrim(a.ricarico1), "30");
    EXPECT_EQ(a.giacenzaperiodo, 4.25);
    EXPECT_EQ(a.peso, 0.75);
    EXPECT_EQ(a.prodotto, 1);
    EXPECT_EQ(vb::encodeRecord(a), img.bytes);

    Image sra(17, ' ');
    // The code takes 15 characters and the record number follows at 15; in the bar code index
    // below, the key takes 13 and the number stands at 13.
    sra.text(0, "ART-001").i16(15, 9);
    EXPECT_EQ(vb::decodeRecord<RecIndiceCod>(sra.bytes).record, 9);
    Image srb(15, ' ');
    srb.text(0, "8001234567890").i16(13, 9);
    RecIndiceBar b = vb::decodeRecord<RecIndiceBar>(srb.bytes);
    EXPECT_EQ(b.codicebarre, "8001234567890");
    EXPECT_EQ(b.record, 9);

    Image prx(502, ' ');
    prx.text(50, "seconda riga").text(450, "decima riga").i16(500, 123);
    RecDescrizione d = vb::decodeRecord<RecDescrizione>(prx.bytes);
    EXPECT_EQ(vb::rtrim(d.riga2), "seconda riga");
    EXPECT_EQ(vb::rtrim(d.riga10), "decima riga");
    EXPECT_EQ(d.marcatore, RecDescrizione::present);
}

TEST(SubjectRecords, FieldsSitAtTheirStoredOffsets)
{
    Image img(521, ' ');
    // `qualifica` is two characters wide, so a single digit is stored with a blank and has to be
    // trimmed before use.
    img.text(0, "ROSSI")
        .text(84, "0")
        .text(127, "01/02/1970")
        .text(183, "4 ")
        .text(186, "RSSMRA70B01H501Z")
        .text(218, "1")
        .i16(519, 1);
    RecSoggetto s = vb::decodeRecord<RecSoggetto>(img.bytes);
    EXPECT_EQ(s.datanascita, "01/02/1970");
    EXPECT_EQ(vb::trim(s.qualifica), "4");
    EXPECT_EQ(s.codicefiscale, "RSSMRA70B01H501Z");
    EXPECT_EQ(s.elencasoggetto, "1");
    EXPECT_EQ(s.eliminato, 1);
    EXPECT_EQ(vb::encodeRecord(s), img.bytes);

    Image ben(513, ' ');
    // The chassis number fills its 17 characters exactly, from 130 to 146. The four digits at 209
    // to 212 differ in neighbouring places, so a shift by one position would show in the three
    // casts below.
    ben.text(130, "ZFA12345678901234").text(209, "1").text(210, "4").text(211, "2").text(212, "3");
    RecBene b = vb::decodeRecord<RecBene>(ben.bytes);
    EXPECT_EQ(b.telaio, "ZFA12345678901234");
    EXPECT_EQ(static_cast<TipoBene>(b.tipobene[0]), TipoBene::Immobile);
    EXPECT_EQ(static_cast<Utilizzo>(b.utilizzo[0]), Utilizzo::NonEsclusivo);
    EXPECT_EQ(static_cast<Contratto>(b.contratto[0]), Contratto::Finanziamento);
}

TEST(CountersRecord, FieldsAndSerial)
{
    Image img(12, '\0');
    // 32767 is the largest count a signed 16-bit field can hold. The serial is a four-byte float,
    // and 1000000000 is one of the large whole numbers it represents exactly, so the equality
    // below is sound.
    img.i16(0, 32767).i16(2, 1).i16(4, 1).i16(6, 245).f32(8, 1000000000.0f);
    RecContatore c = vb::decodeRecord<RecContatore>(img.bytes);
    EXPECT_EQ(c.count, 32767);
    EXPECT_EQ(c.changed, 1);
    EXPECT_EQ(c.deleted, 1);
    EXPECT_EQ(c.lastNumber, 245);
    EXPECT_EQ(c.serial, 1000000000.0f);
    EXPECT_EQ(vb::encodeRecord(c), img.bytes);
}

TEST(GeneralRecord, FieldsSitAtTheirStoredOffsetsAndReservedBytesStay)
{
    Image img(346, '\0');
    // The bytes 01 02 at 203 and 7F at 300 have no check by name: the final round trip is what
    // shows that they are kept. The image is filled with zeros, so numbers not set here read as 0.
    img.i16(0, 10)
        .i16(10, 12)
        .text(183, "9")
        .text(184, "1")
        .f64(185, 16579315.0)
        .f64(193, 16777215.0)
        .text(201, "1")
        .text(202, "1")
        .text(203, "\x01\x02")
        .i16(242, 1)
        .i16(244, 1)
        .text(248, "24")
        .i16(250, 1)
        .text(252, "1")
        .text(253, "007")
        .text(300, "\x7F");
    RecGenerale g = vb::decodeRecord<RecGenerale>(img.bytes);
    EXPECT_EQ(g.vistafatture, 10);
    EXPECT_EQ(static_cast<CodiceVista>(g.vistapreventivi), CodiceVista::DallUltimaUltime5000);
    EXPECT_EQ(g.livello, "9");
    EXPECT_EQ(g.colore1, 16579315.0);
    EXPECT_EQ(g.colore2, 16777215.0);
    EXPECT_EQ(g.ivadefault, "24");
    EXPECT_EQ(g.autopeso, 1);
    // The company code is text: as a number, "007" would become 7.
    EXPECT_EQ(g.aziendaprec, "007");
    EXPECT_EQ(vb::encodeRecord(g), img.bytes);
}

TEST(InvoiceRecords, HeaderAndSecondRecordFieldsSitAtTheirStoredOffsets)
{
    Image img(522, ' ');
    // The amounts are arrays of doubles back to back: eight taxable amounts from 94, eight of tax
    // from 158, eight exempt from 222, four instalments from 286 and four payments from 318. So
    // 158 + 8 * 7 = 214 is the eighth tax amount and 286 + 24 = 310 the fourth instalment. Note
    // the two date forms: registration is yyyymmdd, due dates are ddmmyyyy.
    img.i16(0, 17)
        .text(2, "A/12")
        .text(14, "20240131")
        .text(38, "28022024")
        .f64(94, 100.5)
        .f64(158 + 8 * 7, 22.0)
        .f64(222 + 8, 3.25)
        .f64(286 + 24, 40.0)
        .f64(318, 12.0)
        .i16(350, 1)
        .i16(354, 1)
        .i16(396, 2)
        .f32(455, 314.0f)
        .i16(520, 1);
    // Bytes of code 7 are neither blanks nor zeros, so a field that cleaned or padded this
    // stretch, 496 to 519, would fail the round trip.
    img.bytes.replace(496, 24, std::string(24, '\x07'));
    RecFattura f = vb::decodeRecord<RecFattura>(img.bytes);
    EXPECT_EQ(f.numcli, 17);
    EXPECT_EQ(vb::trim(f.numero), "A/12");
    EXPECT_EQ(f.dataregistrazione, "20240131");
    EXPECT_EQ(f.scadenza[1], "28022024");
    EXPECT_EQ(f.imponibile[0], 100.5);
    EXPECT_EQ(f.imposta[7], 22.0);
    EXPECT_EQ(f.esente[1], 3.25);
    EXPECT_EQ(f.rata[3], 40.0);
    EXPECT_EQ(f.pagato[0], 12.0);
    EXPECT_EQ(static_cast<TipoFattura>(f.notacredito), TipoFattura::NotaCredito);
    EXPECT_EQ(f.saldata, 1);
    EXPECT_EQ(f.flagparcella, 2);
    EXPECT_EQ(f.link, 314.0f);
    EXPECT_EQ(f.eliminata, 1);
    EXPECT_EQ(vb::encodeRecord(f), img.bytes);

    Image img2(838, ' ');
    // The second record begins with its marker, so its arrays start at 2: element 3 stands at 2 +
    // 24 = 26. The due dates start at 98, which puts the second at 106.
    img2.i16(0, 999)
        .f64(2 + 8 * 3, 9.0)
        .text(106, "31122024")
        .f64(154, 5.5)
        .text(338, "C:\\pdf\\f.pdf");
    RecFattura2 g = vb::decodeRecord<RecFattura2>(img2.bytes);
    EXPECT_EQ(g.marcatore, marcatoreFattura2);
    EXPECT_EQ(g.imponibile[3], 9.0);
    EXPECT_EQ(g.scadenza[1], "31122024");
    EXPECT_EQ(g.pagato[1], 5.5);
    EXPECT_EQ(vb::trim(g.percorsopdf), "C:\\pdf\\f.pdf");
    EXPECT_EQ(vb::encodeRecord(g), img2.bytes);
}

// An older second record full of leftovers: the initialisation zeroes and blanks the areas of
// the layout, sets marker 999 and tribute code 1, and keeps the PDF path, the purchase stamp's
// neighbours and the FatturaPA progressive byte for byte.
TEST(InvoiceRecords, SecondRecordInitialisationClearsItsAreasAndKeepsTheRest)
{
    // The fill 0x5A is neither a blank nor a zero byte, so a byte that the initialisation touches
    // or misses by mistake stands out. Marker 0 makes the record count as not yet initialised.
    Image old(838, '\x5A');
    old.i16(0, 0).text(338, "C:\\pdf\\f12.pdf").f64(564, 45123.5).f64(579, 77.0);
    // Starts from the old bytes and lists the changes alone, so whatever isn't named below is
    // required to stay as it was.
    Image expected = old;
    expected.i16(0, 999);
    // Eight zero bytes are the double 0.0, so this text can be put wherever an amount is to be
    // cleared.
    const std::string zeros8(8, '\0');
    // Twelve doubles in a row, three groups of four, covering bytes 2 to 97.
    for (int offset : {2, 10, 18, 26, 34, 42, 50, 58, 66, 74, 82, 90}) // VAT lines 9 .. 12
        expected.text(offset, zeros8);
    expected.text(98, std::string(32, ' '));                       // due and collection dates
    // Twenty doubles, from 130 to 289: the two instalments and their two payments come first, up
    // to 161, then the deferred VAT.
    for (int offset = 130; offset < 290; offset += 8)              // instalments, deferred VAT
        expected.text(offset, zeros8);
    expected.text(290, std::string(48, ' '));                      // periods
    for (int offset = 398; offset < 430; offset += 8)              // withholding amounts
        expected.text(offset, zeros8);
    expected.text(430, std::string(64, ' '));                      // withholding dates
    for (int offset = 494; offset < 526; offset += 8)              // withholding bases
        expected.text(offset, zeros8);
    // The blanks run from 587 to the end, 587 + 251 = 838. The progressive at 579 ends just before
    // them and must survive, while the amount at 564 is cleared.
    expected.i16(526, 1).text(564, zeros8).text(587, std::string(251, ' '));

    RecFattura2 r = vb::decodeRecord<RecFattura2>(old.bytes);
    // True tells the caller that the record was changed by this call; the second call below
    // returns false.
    EXPECT_TRUE(inizializzaest(r));
    EXPECT_EQ(vb::encodeRecord(r), expected.bytes);
    EXPECT_EQ(r.numeropa, 77.0);

    // Once initialised it is left alone, whatever it holds.
    r.ritenuta[0] = 12.5;
    EXPECT_FALSE(inizializzaest(r));
    EXPECT_EQ(r.ritenuta[0], 12.5);
    // Clears the amounts even though the marker is already 999: the test of the marker belongs to
    // `inizializzaest`, so calling this on a record in use wipes its data.
    pulisciest(r);
    EXPECT_EQ(r.ritenuta[0], 0.0);
}

// Six instalments of distinct amounts, each paid in part and the fourth in full: the sums count
// every one of the header and those of the second record only in its layout, as the instalments
// read one by one give them.
TEST(InvoiceRecords, InstalmentsAndTheirSumsReadTheSameSix)
{
    RecFattura f;
    f.rata = {100.10, 200.20, 300.30, 400.40};
    f.pagato = {1.01, 2.02, 3.03, 400.40};
    f.scadenza = {"31012024", "29022024", "31032024", "30042024"};
    f.datapagamento = {"", "", "", "02052024"};
    RecFattura2 f2;
    f2.rata = {50.05, 60.06};
    f2.pagato = {5.05, 6.06};
    f2.scadenza = {"31052024", "30062024"};
    f2.datapagamento = {"01062024", "01072024"};
    struct Case
    {
        int16_t marker;
        // Whole cents, because sums of doubles such as 100.10 and 200.20 needn't equal the decimal
        // total exactly.
        long long due, paid; // cents
    };
    // The header gives 1001.00 due and 406.46 paid. With marker 999 the second record adds 110.11
    // and 11.11, making 1111.11 and 417.57. With marker 0 its amounts are still in memory but must
    // not count.
    for (const Case& c : {Case{marcatoreFattura2, 111111, 41757}, Case{0, 100100, 40646}}) {
        SCOPED_TRACE(c.marker);
        f2.marcatore = c.marker;
        const InstalmentSums sums = instalmentSums(f, f2);
        EXPECT_EQ(ambtest::inCents(sums.due), c.due);
        EXPECT_EQ(ambtest::inCents(sums.paid), c.paid);
        double due = 0, paid = 0;
        for (size_t n = 0; n < instalmentCount; ++n) {
            // The index starts at 0. For 4 and 5 the data come from the second record, and with
            // marker 0 they must read as zero, or these sums would differ from the expected ones.
            const Instalment i = instalment(f, f2, n);
            due += i.due;
            paid += i.paid;
        }
        EXPECT_EQ(ambtest::inCents(due), c.due);
        EXPECT_EQ(ambtest::inCents(paid), c.paid);
    }
    EXPECT_EQ(instalment(f, f2, 3).paidDate, "02052024");
    f2.marcatore = marcatoreFattura2;
    // Index 5 is the second instalment of the second record, as the header holds the first four.
    EXPECT_EQ(instalment(f, f2, 5).dueDate, "30062024");
    f2.marcatore = 0;
    // Without the marker the dates are withheld as well as the amounts.
    EXPECT_EQ(instalment(f, f2, 5).dueDate, "");
}

TEST(DocumentRecords, MovementOrderQuoteAndDdtFieldsSitAtTheirStoredOffsets)
{
    Image mag(94, ' ');
    mag.text(0, "20240105").i16(72, 9).f64(74, 2.5).i16(90, 1).i16(92, 1);
    RecMovMag m = vb::decodeRecord<RecMovMag>(mag.bytes);
    EXPECT_EQ(m.anagrafica, 9);
    EXPECT_EQ(m.quantita, 2.5);
    EXPECT_EQ(static_cast<TipoMovimento>(m.tipo), TipoMovimento::Scarico);
    EXPECT_EQ(m.annullato, 1);
    EXPECT_EQ(vb::encodeRecord(m), mag.bytes);

    Image orc(284, '\0');
    // Orders and quotes both have 284 bytes but differ inside: the quantity stands at 184 here and
    // at 182 in a quote. The length alone can't tell which type a record needs.
    orc.text(0, "ORD1      ").text(10, "20240301").i16(18, 4).f64(184, 3.0).i16(282, 1);
    RecRigaOrd o = vb::decodeRecord<RecRigaOrd>(orc.bytes);
    EXPECT_EQ(o.cliente, 4);
    EXPECT_EQ(o.quantita, 3.0);
    EXPECT_EQ(o.eliminato, 1);
    // Document 2 starts after the 200 records of document 1: (2 - 1) * 200 + 1 = 201.
    EXPECT_EQ(firstRecordOfDocument(2), 201);

    Image prv(284, '\0');
    prv.i16(18, 6).f64(190, 7.5).i16(204, 13).i16(260, 45);
    RecRigaPrev q = vb::decodeRecord<RecRigaPrev>(prv.bytes);
    EXPECT_EQ(q.cliente, 6);
    EXPECT_EQ(q.prezzo, 7.5);
    EXPECT_EQ(q.codiceiva, 13);
    EXPECT_EQ(q.pagamento, 45);

    Image bol(97, ' ');
    bol.i16(0, 31)
        .text(2, "20240410")
        .text(27, "R")
        .f32(63, 77.0f)
        .i16(83, 1)
        .i16(87, 3)
        .i16(93, 1)
        .i16(95, 0);
    RecDdt d = vb::decodeRecord<RecDdt>(bol.bytes);
    EXPECT_EQ(d.numero, 31);
    // The type field is wider than one character, so its first character is compared and the
    // padding ignored.
    EXPECT_EQ(d.tipo.substr(0, 1), "R");
    EXPECT_EQ(d.serial, 77.0f);
    EXPECT_EQ(static_cast<StatoFatturazione>(d.fatturare), StatoFatturazione::Fatturare);
    EXPECT_EQ(d.cliente, 3);
    EXPECT_EQ(d.fatturato, 1);
    EXPECT_EQ(vb::encodeRecord(d), bol.bytes);
}

TEST(LedgerRecords, JournalRowsAndAccountFieldsSitAtTheirStoredOffsets)
{
    Image gio(296, ' ');
    // A row takes 18 bytes: sign 2, account 8, amount 8. Row 1 starts at 70, so row 10 starts at
    // 70 + 9 * 18 = 232, with its account at 234 and its amount at 242.
    gio.text(0, "20240215")
        .text(8, "INCASSO")
        .i16(48, 99)
        .i16(70, 0)
        .text(72, "05030007")
        .f64(80, 120.0);
    gio.i16(232, 1).text(234, "20010001").f64(242, 120.0).i16(294, 1);
    gio.bytes.replace(250, 4, std::string(4, '\0'));
    gio.f64(254, 0);
    RecMovimento e = vb::decodeRecord<RecMovimento>(gio.bytes);
    EXPECT_EQ(e.data, "20240215");
    EXPECT_EQ(static_cast<TipoMovimentoContabile>(e.tipo),
              TipoMovimentoContabile::IncassoPagamento);
    // Rows are numbered from 1 to 10, not from 0.
    EXPECT_EQ(e.riga(1).conto, "05030007");
    EXPECT_EQ(e.riga(1).importo, 120.0);
    EXPECT_EQ(static_cast<Segno>(e.riga(10).segno), Segno::Avere);
    EXPECT_EQ(e.riga(10).conto, "20010001");
    EXPECT_EQ(e.riga(10).importo, 120.0);
    EXPECT_EQ(e.annullato, 1);
    EXPECT_EQ(vb::encodeRecord(e), gio.bytes);

    Image con(150, ' ');
    con.text(0, "05030007  ")
        .text(10, "ROSSI MARIO")
        .f64(50, 0)
        .f64(58, 10.0)
        .f64(66, 0)
        .f64(74, 1.5)
        .f64(82, 2.5);
    // In a blank image the numeric fields are given explicit zeros; left as blanks they would read
    // as meaningless numbers.
    con.f64(90, 0).f64(98, 0).i16(106, 0).i16(108, 12).i16(110, 0).i16(148, 0);
    RecConto c = vb::decodeRecord<RecConto>(con.bytes);
    EXPECT_EQ(c.codice, "05030007  ");
    EXPECT_EQ(c.progdare, 10.0);
    EXPECT_EQ(c.dareprec, 1.5);
    EXPECT_EQ(c.avereprec, 2.5);
    EXPECT_EQ(c.cliente, 12);
    EXPECT_EQ(vb::encodeRecord(c), con.bytes);
}

TEST(TakingsRecord, AmountsThenNoteAndTheRecordOfADay)
{
    Image cor(104, ' ');
    // Eight doubles fill bytes 0 to 63: the eighth starts at 7 * 8 = 56 and the note at 64.
    cor.f64(0, 12.5).f64(56, 7.25).text(64, "Chiusura anticipata");
    RecCorrispettivo r = vb::decodeRecord<RecCorrispettivo>(cor.bytes);
    EXPECT_EQ(r.importo[0], 12.5);
    EXPECT_EQ(r.importo[7], 7.25);
    EXPECT_EQ(vb::trim(r.annotazioni), "Chiusura anticipata");
    EXPECT_EQ(vb::encodeRecord(r), cor.bytes);
    // An empty record: eight zero amounts and a blank note.
    EXPECT_EQ(vb::encodeRecord(RecCorrispettivo{}), std::string(64, '\0') + std::string(40, ' '));
    // The three dates check the 31-record months: 1 January gives 1, 1 February (2 - 1) * 31 + 1 =
    // 32 and 31 December 11 * 31 + 31 = 372, the last record.
    EXPECT_EQ(takingsRecord(1, 1), 1);
    EXPECT_EQ(takingsRecord(2, 1), 32);
    EXPECT_EQ(takingsRecord(12, 31), RecCorrispettivo::recordsPerYear);
    const std::string year = emptyTakingsYear();
    // Must stop the test on failure: with a shorter string the substr below could start past the
    // end and throw.
    ASSERT_EQ(year.size(), 372u * 104u);
    EXPECT_EQ(year.substr(371 * 104), std::string(64, '\0') + std::string(40, ' '));
}

TEST(AnalysisRecord, ElevenDoublesBackToBack)
{
    Image tmp(88, '\0');
    // Four named amounts take bytes 0 to 31 and the seven free ones follow, from 32 to 87; the
    // last starts at 32 + 6 * 8 = 80. Together they are 11 * 8 = 88 bytes.
    tmp.f64(0, 2.5).f64(8, -20.25).f64(16, 3).f64(24, 4).f64(32, 5).f64(80, 11);
    RecAnalisi r = vb::decodeRecord<RecAnalisi>(tmp.bytes);
    EXPECT_EQ(r.quantita, 2.5);
    EXPECT_EQ(r.valore, -20.25);
    EXPECT_EQ(r.esente, 3);
    EXPECT_EQ(r.riservato, 4);
    EXPECT_EQ(r.liberi[0], 5);
    EXPECT_EQ(r.liberi[6], 11);
    EXPECT_EQ(vb::encodeRecord(r), tmp.bytes);
    EXPECT_EQ(vb::encodeRecord(RecAnalisi{}), std::string(88, '\0'));
}

} // namespace

namespace {

TEST(JournalRows, StoredRowsGiveEachRowAsTheRecordDoesWithItsCodeParsed)
{
    using amb::records::RecMovimento;
    // The same entry is read in two ways, decoded as a whole record and through `RigheMovimento`
    // straight from the stored bytes, and the two must agree row by row.
    RecMovimento m;
    m.setRiga(1, {0, "02010001", 10.5});
    m.setRiga(2, {1, " 7 caffè", -3.25}); // a code read as 7, a text beyond it
    m.setRiga(10, {1, "00000000", 2});
    // Codes next to eight digits: the characters around the digits, blanks before and after
    // them, a sign, the largest.
    const char* near[] = {"1234/678", "12345:78", "1234567 ", "  123456",
                          "-1234567", "99999999", "0000000è"};
    // Rows 3 to 9 take the seven codes in turn, so row 3 gets near[0] and row 9 near[6].
    for (int k = 3; k <= 9; ++k)
        m.setRiga(k, {0, near[k - 3], 1});
    const std::string bytes = vb::encodeRecord(m);
    // Whole, and cut inside row 2's amount (the missing bytes read as zero, as the record's).
    for (const size_t size : {bytes.size(), size_t{100}}) {
        // Row 2 starts at 70 + 18 = 88 and its amount at 98, so cutting at 100 leaves two of the
        // amount's eight bytes and nothing of rows 3 to 10.
        const std::string stored = bytes.substr(0, size);
        const RecMovimento decoded = vb::decodeRecord<RecMovimento>(stored);
        const amb::records::RigheMovimento rows(stored);
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const auto r = decoded.riga(k);
            EXPECT_EQ(rows.riga(k).segno, r.segno) << size << " " << k;
            EXPECT_EQ(rows.riga(k).importo, r.importo) << size << " " << k;
            // The direct reader gives the account in its stored Windows-1252 bytes, while the
            // decoded record has it in UTF-8; the conversion makes them comparable.
            EXPECT_EQ(vb::fromCp1252(rows.riga(k).conto), r.conto) << size << " " << k;
            EXPECT_EQ(rows.riga(k).codice, vb::val(r.conto)) << size << " " << k;
            // The calls that read a single row are compared for a whole 296-byte entry alone, so
            // the entry cut at 100 bytes skips them.
            if (stored.size() < static_cast<size_t>(RecMovimento::length))
                continue;
            // A whole entry's row read alone is the same row.
            const auto alone = amb::records::RigheMovimento::rigaDi(stored, k);
            EXPECT_EQ(alone.segno, rows.riga(k).segno) << k;
            EXPECT_EQ(alone.importo, rows.riga(k).importo) << k;
            EXPECT_EQ(alone.conto, rows.riga(k).conto) << k;
            EXPECT_EQ(alone.codice, rows.riga(k).codice) << k;
            EXPECT_EQ(amb::records::RigheMovimento::importoDi(stored, k), r.importo) << k;
        }
    }
    const amb::records::RigheMovimento rows(bytes);
    // The leading zero disappears in the numeric code, so "02010001" gives 2010001.
    EXPECT_EQ(rows.riga(1).codice, 2010001);
    EXPECT_EQ(rows.riga(2).codice, 7);
    // The è is the single byte E8 as stored, which makes the code exactly 8 bytes long.
    EXPECT_EQ(rows.riga(2).conto, std::string_view(" 7 caff\xE8", 8)) << "as stored";
    EXPECT_EQ(rows.riga(10).codice, 0);
}

} // namespace
