#include "common/fulfilment/fulfilment.h"

#include "common/archives/ddt_register.h"
#include "common/archives/order_archive.h"
#include "common/archives/warehouse_movements.h"
#include "common/invoices/invoice_store.h"
#include "platform/forms/application.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ambtest::f32;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

using namespace amb::fulfilment;
using amb::docedit::RigaDoc;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecDdt;
using amb::records::RecMovMag;
using forms::MsgIcon;
using forms::MsgResult;

constexpr const char* domandaDdt = "Stampare il documento di trasporto?";
constexpr const char* altraCopia = "Stampa altra copia?";
constexpr const char* dataErrata = "La data del movimento non è corretta";
// 16/03/2024 18:00.
constexpr double stamp = 45367.75;

class Conferma_ : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        ASSERT_TRUE(bol.open(companyFile("ambrelo.bol")));
        settings.config[1] = "1"; // euro
        article(1, "VITE", "Vite a legno", 5);
        article(2, "DADO", "Dado M6", 100);
        foot.data = "16/03/2024";
        foot.descrizione = "Accettazione preventivo";
        foot.documento = "DDT n.45";
        foot.clienteMovimenti = 4;
        foot.titolo = "Accettazione preventivo";
        foot.adesso = [] { return stamp; };
        transport.cliente = 9;
        transport.caselle = {"45", "16/03/2024", "3", "12,5", "16/03/2024", "10:30"};
        transport.causale = 2;
        transport.aspetto = 0;
        transport.porto = 1;
        transport.trasporto = 3;
        transport.coda = {"Rossi Srl", "Magazzino", "Via Roma 1", "20100",   "Milano",
                          "Vettore 1", "Vettore 2", "Vettore 3",  "Fragile", "Alto"};
        passi.dataErrata = [this] { ++focusToDate; };
        passi.stampaddt = [this] {
            ++copies;
            stampato = 1;
        };
        passi.generapdf = [this] { ++pdfSteps; };
        host.setAutoAcknowledge(true);
    }

    void article(long n, const char* codice, const char* descrizione, double disponibile)
    {
        RecArticolo a;
        a.codice = codice;
        a.descrizione = descrizione;
        a.um = "pz";
        a.disponibile = disponibile;
        a.impegnato = 7;
        ASSERT_TRUE(art.put(n, a));
    }
    RigaDoc& line(int r, int16_t numart, double quantita, double prezzo = 10, int16_t sc1 = 0,
                  int16_t sc2 = 0)
    {
        RigaDoc& g = righe[static_cast<size_t>(r)];
        g.numart = numart;
        g.codice = numart == 2 ? "DADO" : "VITE";
        g.descrizione = numart == 2 ? "Dado M6" : "Vite a legno";
        g.um = "pz";
        g.iva = 1;
        g.quantita = quantita;
        g.prezzo = prezzo;
        g.sconto1 = sc1;
        g.sconto2 = sc2;
        g.peso = 0.5;
        return g;
    }
    void slot(CounterSlot s, int16_t count, float serial = 0, int16_t last = 0)
    {
        RecContatore c;
        c.count = count;
        c.serial = serial;
        c.lastNumber = last;
        ASSERT_TRUE(tot.write(s, c));
    }
    Esito run() { return run(archives()); }
    Esito run(ArchiviEvasione a)
    {
        return conferma(app, settings, a, righe, articoli, foot, transport, dataoraregistrazione,
                        stampato, passi);
    }
    ArchiviEvasione archives()
    {
        return {tot, art, mag, bol, [this](const std::string& name) { return companyFile(name); }};
    }
    std::string bytes(const char* name) const
    {
        const std::string p = companyFile(name);
        return vb::fileExists(p) ? readBytes(p) : std::string();
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::printing::Settings settings{install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecDdt> bol{err};
    std::vector<RigaDoc> righe = std::vector<RigaDoc>(201);
    long articoli = 2; // the article count the form read
    Conferma foot;
    DatiTrasporto transport;
    PassiForm passi;
    double dataoraregistrazione = 0;
    int stampato = 0;
    int focusToDate = 0, copies = 0, pdfSteps = 0;
};

// The records and the body file of an acceptance with one issued line, byte for byte. The
// movement carries the quote's customer (4), the DDT the one picked in the dialog (9).
TEST_F(Conferma_, AnIssuedLineAndItsDdtAreWrittenByteForByte)
{
    slot(CounterSlot::MovimentiMagazzino, 0);
    slot(CounterSlot::DocumentiTrasporto, 0, 0, 44);
    line(1, 2, 2, 100, 10, 5);
    RigaDoc& text = righe[2];
    text.descrizione = "Consegna al piano";
    line(3, 3, -2.5, 1.25); // article 3 lies above the article count: no movement
    righe[3].codice2 = "ALT";
    host.answerNext(MsgResult::Yes, domandaDdt);
    host.answerNext(MsgResult::No, altraCopia);

    ASSERT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(dataoraregistrazione, stamp);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(pdfSteps, 1);
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].title, "Accettazione preventivo");
    EXPECT_EQ(host.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(host.messages()[1].title, "Stampa documento di trasporto");

    // 100 less 10 % is 90, less 5 % is 85.5; two pieces add 171 to the sales amount.
    const std::string movement = pad("20240316", 8) + pad("Accettazione preventivo", 40) + i16(1) +
                                 pad("DDT n.45", 12) + f64(stamp) + i16(2) + i16(4) + f64(2) +
                                 f64(85.5) + i16(1) + i16(0);
    EXPECT_EQ(bytes("ambrelo.mag"), movement);
    RecArticolo dado = art.get(2);
    EXPECT_EQ(dado.disponibile, 98);
    EXPECT_EQ(dado.qtavenduta, 2);
    EXPECT_EQ(dado.importovendite, 171);
    EXPECT_EQ(dado.impegnato, 7);
    EXPECT_EQ(art.get(1).disponibile, 5);
    const RecContatore movements = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(movements.count, 1);
    EXPECT_EQ(movements.changed, 1);

    const std::string ddt = i16(45) + "20240316" + i16(0) + std::string(15, ' ') +
                            std::string(36, ' ') + f32(1) + f64(0) + f64(stamp) + i16(1) + "  " +
                            i16(9) + i16(0) + i16(0) + i16(0) + i16(0);
    ASSERT_EQ(ddt.size(), 97u);
    EXPECT_EQ(bytes("ambrelo.bol"), ddt);
    const RecContatore ddts = tot.read(CounterSlot::DocumentiTrasporto);
    EXPECT_EQ(ddts.count, 1);
    EXPECT_EQ(ddts.lastNumber, 45);
    EXPECT_EQ(ddts.serial, 1);

    std::vector<std::string> body = {" 9 ",        "45",    "16/03/2024", "3",   "12,5",
                                     "16/03/2024", "10:30", " 2 ",        " 0 ", "13"};
    const std::vector<std::vector<std::string>> rows = {
        {" 2 ", pad("", 15), pad("DADO", 15), pad("Dado M6", 60), "pz", " 10 ", " 5 ", " 1 ", " 2 ",
         " 100 "},
        {" 0 ", pad("", 15), pad("", 15), pad("Consegna al piano", 60), "  ", " 0 ", " 0 ", " 0 ",
         " 0 ", " 0 "},
        {" 3 ", pad("ALT", 15), pad("VITE", 15), pad("Vite a legno", 60), "pz", " 0 ", " 0 ", " 1 ",
         "-2,5 ", " 1,25 "},
    };
    for (const auto& row : rows)
        body.insert(body.end(), row.begin(), row.end());
    for (int r = 4; r <= 200; ++r) {
        const std::vector<std::string> empty = {
            " 0 ", pad("", 15), pad("", 15), pad("", 60), "  ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};
        body.insert(body.end(), empty.begin(), empty.end());
    }
    body.insert(body.end(), transport.coda.begin(), transport.coda.end());
    ASSERT_EQ(body.size(), 2020u);
    std::string expected;
    for (const std::string& l : body)
        expected += l + "\r\n";
    EXPECT_EQ(bytes("b1"), expected);
}

// Line 10 of the body file holds one digit for the carriage terms and one for the transport
// by; a list with nothing chosen counts as its empty last entry, never as "-1".
TEST_F(Conferma_, BodyLineTenIsTwoDigitsCarriageThenTransport)
{
    struct Case
    {
        int porto, trasporto;
        const char* line;
    } cases[] = {{0, 2, "02"}, {1, 3, "13"}, {-1, -1, "33"}, {2, -1, "23"}, {7, 0, "30"}};
    slot(CounterSlot::MovimentiMagazzino, 0);
    slot(CounterSlot::DocumentiTrasporto, 0, 0, 44);
    line(1, 2, 2, 100, 10, 5);
    host.answerWhenShown(domandaDdt, MsgResult::Yes);
    host.answerWhenShown(altraCopia, MsgResult::No);
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        transport.porto = c.porto;
        transport.trasporto = c.trasporto;
        // Each DDT takes the next number.
        transport.caselle[0] = std::to_string(45 + serial);
        ASSERT_EQ(run(), Esito::Fatto);
        const std::string name = "b" + std::to_string(++serial);
        ASSERT_EQ(bol.get(serial).serial, static_cast<float>(serial));
        const std::string body = bytes(name.c_str());
        size_t at = 0;
        for (int line = 1; line < 10; ++line)
            at = body.find("\r\n", at) + 2;
        EXPECT_EQ(body.substr(at, body.find("\r\n", at) - at), c.line);
    }
}

TEST_F(Conferma_, AMovementDateThatIsNotAWholeValidDateStopsBeforeAnyWrite)
{
    slot(CounterSlot::MovimentiMagazzino, 3);
    line(1, 2, 2);
    dataoraregistrazione = 123.5;
    const std::string before = bytes("ambrelo.tot") + bytes("ambrelo.art");
    for (const char* date : {"30/02/2024", "1/2/2024", "", "16/03/24", "16/13/2024"}) {
        SCOPED_TRACE(date);
        host.clearMessages();
        foot.data = date;
        focusToDate = 0;
        EXPECT_EQ(run(), Esito::DataErrata);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, dataErrata);
        EXPECT_EQ(host.messages()[0].title, "Attenzione");
        EXPECT_EQ(host.messages()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(focusToDate, 1);
        EXPECT_EQ(dataoraregistrazione, 123.5);
        EXPECT_EQ(bytes("ambrelo.tot") + bytes("ambrelo.art"), before);
        EXPECT_EQ(bytes("ambrelo.mag"), "");
    }
}

// Each line is tested against the stock its article has at that moment, left by the lines
// before it; No to the question drops the line from the operation and clears it.
TEST_F(Conferma_, ALineAboveTheAvailableQuantityIsIssuedOnlyWhenTheUserSaysSo)
{
    const std::string question = "La giacenza dell' articolo VITE Vite a legno è insufficiente. "
                                 "Lo si deve scaricare ugualmente?";
    struct Case
    {
        const char* what;
        std::vector<double> quantities; // lines 1, 2 ... of article 1, which has 5
        std::vector<MsgResult> answers;
        double available;
        int16_t movements;
        size_t cleared; // the line refused, 0 none
    };
    const Case cases[] = {
        {"8 of 5, Yes", {8}, {MsgResult::Yes}, -3, 1, 0},
        {"8 of 5, No", {8}, {MsgResult::No}, 5, 0, 1},
        {"3 then 3 of 5, Yes", {3, 3}, {MsgResult::Yes}, -1, 2, 0},
        {"3 then 3 of 5, No", {3, 3}, {MsgResult::No}, 2, 1, 2},
        {"5 of 5 asks nothing", {5}, {}, 0, 1, 0},
    };
    int numero = 45;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        article(1, "VITE", "Vite a legno", 5);
        host.clearMessages();
        // Each DDT takes its own number.
        transport.caselle[0] = std::to_string(numero++);
        righe.assign(201, RigaDoc{});
        slot(CounterSlot::MovimentiMagazzino, 0);
        for (size_t i = 0; i < c.quantities.size(); ++i)
            line(static_cast<int>(i) + 1, 1, c.quantities[i], 10, 5, 0);
        for (MsgResult a : c.answers)
            host.answerNext(a, question);
        host.answerNext(MsgResult::No, domandaDdt);
        ASSERT_EQ(run(), Esito::Fatto);
        EXPECT_EQ(host.messages().size(), c.answers.size() + 1);
        EXPECT_EQ(art.get(1).disponibile, c.available);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, c.movements);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).changed, 1);
        for (size_t r = 1; r <= c.quantities.size(); ++r) {
            if (r != c.cleared) {
                EXPECT_EQ(righe[r].numart, 1) << r;
                continue;
            }
            // Article, code, description, unit, VAT code, quantity, price and weight go;
            // the discounts stay.
            RigaDoc expected;
            expected.sconto1 = 5;
            EXPECT_EQ(righe[r], expected);
        }
    }
}

// Goods that leave the stock have their DDT registered though it is not printed.
TEST_F(Conferma_, IssuedLinesNotPrintedStillRegisterTheirDdt)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int16_t, double>> lines; // article, quantity
        int16_t movements;
    };
    const Case cases[] = {
        {"three lines", {{1, 1}, {2, 4}, {1, 2}}, 3},
        // No quantity, no article, an article above the count: no movement, slot marked.
        {"nothing to issue", {{1, 0}, {0, 3}, {3, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        righe.assign(201, RigaDoc{});
        slot(CounterSlot::MovimentiMagazzino, 6);
        slot(CounterSlot::DocumentiTrasporto, 2, 8, 44);
        const std::string movementsBefore = bytes("ambrelo.mag");
        int r = 1;
        for (auto [numart, q] : c.lines)
            line(r++, numart, q);
        host.answerNext(MsgResult::No, domandaDdt);
        ASSERT_EQ(run(), Esito::Fatto);
        const RecContatore movements = tot.read(CounterSlot::MovimentiMagazzino);
        EXPECT_EQ(movements.count, 6 + c.movements);
        EXPECT_EQ(movements.changed, 1);
        // The movements go at 7, 8 and 9, after the six there were.
        EXPECT_EQ(bytes("ambrelo.mag").size(),
                  c.movements ? (6u + c.movements) * 94u : movementsBefore.size());
        for (long n = 7; n < 7 + c.movements; ++n)
            EXPECT_EQ(mag.get(n).marcatempo, stamp) << n;
        const RecContatore ddts = tot.read(CounterSlot::DocumentiTrasporto);
        EXPECT_EQ(ddts.count, 3);
        EXPECT_EQ(ddts.lastNumber, 45);
        const RecDdt d = bol.get(3);
        EXPECT_EQ(d.numero, 45);
        EXPECT_EQ(d.marcatempo, stamp);
        EXPECT_EQ(d.noscarico, 0);
        EXPECT_TRUE(vb::fileExists(companyFile("b9")));
        EXPECT_EQ(copies, 0);
        EXPECT_EQ(pdfSteps, 0);
    }
}

// Without the stock issue the DDT is marked not issued and has no movement link; a printout
// that prints nothing offers no other copy and leads to no PDF.
TEST_F(Conferma_, ADdtWithoutStockIssueHasNoMovementsAndAnUnprintedOneNoPdf)
{
    slot(CounterSlot::MovimentiMagazzino, 2);
    line(1, 1, 2);
    foot.scarica = false;
    foot.data = "30/02/2024"; // not looked at without the stock issue
    dataoraregistrazione = 45000.5;
    passi.stampaddt = [this] { ++copies; }; // "Iniziare la stampa?" answered No
    host.answerNext(MsgResult::Yes, domandaDdt);
    ASSERT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{domandaDdt});
    EXPECT_EQ(pdfSteps, 0);
    EXPECT_EQ(dataoraregistrazione, 45000.5);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).changed, 0);
    EXPECT_EQ(bytes("ambrelo.mag"), "");
    EXPECT_EQ(art.get(1).disponibile, 5);
    const RecDdt d = bol.get(1);
    EXPECT_EQ(d.noscarico, 1);
    EXPECT_EQ(d.marcatempo, 0);
    EXPECT_EQ(d.cliente, 9);
    const std::string body = bytes("b1");
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 2020);
}

TEST_F(Conferma_, EachCopyAsksForTheNextAndThePdfComesOnceAfterThem)
{
    host.answerNext(MsgResult::Yes, domandaDdt);
    host.answerNext(MsgResult::Yes, altraCopia);
    host.answerNext(MsgResult::Yes, altraCopia);
    host.answerNext(MsgResult::No, altraCopia);
    ASSERT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(pdfSteps, 1);
}

// A failed or refused write puts back whatever the operation had written (movements, articles,
// DDT) and keeps the form open for another try: nothing stays half issued.
TEST_F(Conferma_, AFailedOrRefusedWriteNamesTheFileAndLeavesItsSlot)
{
    ASSERT_TRUE(mag.put(1, RecMovMag{}));
    ASSERT_TRUE(bol.put(1, RecDdt{}));
    vb::Archive<RecMovMag> readOnlyMag(err);
    vb::Archive<RecDdt> readOnlyBol(err);
    ASSERT_TRUE(readOnlyMag.open(companyFile("ambrelo.mag"), vb::Access::Read));
    ASSERT_TRUE(readOnlyBol.open(companyFile("ambrelo.bol"), vb::Access::Read));
    const std::string full =
        std::string(amb::archives::movementsFullMessage) + " (" + companyFile("ambrelo.mag") + ")";
    const std::string ddtFull =
        std::string(amb::archives::ddtFullMessage) + " (" + companyFile("ambrelo.bol") + ")";
    auto cannotWrite = [this](const char* name) {
        return "Operazione non riuscita sul file " + companyFile(name) + ".";
    };
    enum class ReadOnly { None, Movements, Register };

    struct Case
    {
        const char* what;
        int16_t movements, ddts;
        ReadOnly readOnly;
        bool scarica;
        std::vector<int16_t> articles; // one piece of each, lines 1, 2 ...
        bool asksDdt;
        long long diskEnd; // no file can be written past this byte, 0 no limit
        std::string message;
        CounterSlot untouched;
        Esito esito;
        int16_t issued;
    };
    // clang-format off
    const Case cases[] = {
        {"movements full", 32767, 0, ReadOnly::None, true, {2}, false, 0, full,
         CounterSlot::MovimentiMagazzino, Esito::ScritturaFallita, 0},
        {"movements not writable", 1, 0, ReadOnly::Movements, true, {2}, true, 0,
         cannotWrite("ambrelo.mag"), CounterSlot::MovimentiMagazzino, Esito::ScritturaFallita, 0},
        // Article 3 is counted but not in the file, so its lines write no article; the disk
        // takes movement 2 (bytes 94 to 187), not movement 3: movement 2 is not counted and no
        // DDT is registered.
        {"second movement past the disk's end", 1, 0, ReadOnly::None, true, {3, 3}, true, 188,
         cannotWrite("ambrelo.mag"), CounterSlot::MovimentiMagazzino, Esito::ScritturaFallita, 0},
        // The DDT goes in with the movements or not at all: its failure puts the issue back.
        {"register full after the issue", 1, 32767, ReadOnly::None, true, {2}, true, 0, ddtFull,
         CounterSlot::MovimentiMagazzino, Esito::ScritturaFallita, 0},
        {"register not writable after the issue", 1, 1, ReadOnly::Register, true, {2}, true, 0,
         cannotWrite("ambrelo.bol"), CounterSlot::MovimentiMagazzino, Esito::ScritturaFallita, 0},
        {"register not writable, no issue", 1, 1, ReadOnly::Register, false, {2}, true, 0,
         cannotWrite("ambrelo.bol"), CounterSlot::DocumentiTrasporto, Esito::ScritturaFallita, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        righe.assign(201, RigaDoc{});
        int r = 1;
        for (int16_t numart : c.articles)
            line(r++, numart, 1);
        articoli = 3;
        foot.scarica = c.scarica;
        slot(CounterSlot::MovimentiMagazzino, c.movements);
        slot(CounterSlot::DocumentiTrasporto, c.ddts, 0, 44);
        auto slotBytes = [&] {
            return bytes("ambrelo.tot")
                .substr(static_cast<size_t>(static_cast<int>(c.untouched) - 1) * 12, 12);
        };
        const std::string slotBefore = slotBytes();
        const double stockBefore = art.get(2).disponibile;
        // A line of article 3 finds no stock and is issued all the same.
        for (int16_t numart : c.articles)
            if (numart == 3)
                host.answerNext(MsgResult::Yes);
        if (c.asksDdt)
            host.answerNext(MsgResult::Yes, domandaDdt);
        ArchiviEvasione a{tot, art, c.readOnly == ReadOnly::Movements ? readOnlyMag : mag,
                          c.readOnly == ReadOnly::Register ? readOnlyBol : bol,
                          [this](const std::string& name) { return companyFile(name); }};
        {
            std::optional<ambtest::FileSizeLimit> limit;
            if (c.diskEnd > 0) {
                limit.emplace(c.diskEnd);
                ASSERT_TRUE(limit->active());
            }
            EXPECT_EQ(run(a), c.esito);
        }
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.messages().back().text, c.message);
        EXPECT_EQ(host.messages().back().title, "Attenzione");
        EXPECT_EQ(slotBytes(), slotBefore);
        if (c.scarica) {
            EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, c.movements + c.issued);
        }
        // Only an issued line of article 2 takes its piece off.
        const bool article2Issued =
            c.issued > 0 && c.articles.back() == 2 && c.articles.size() == 1;
        EXPECT_EQ(art.get(2).disponibile, stockBefore - (article2Issued ? 1 : 0));
        EXPECT_FALSE(vb::fileExists(companyFile("b1")));
        EXPECT_EQ(copies, 0);
    }
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileMode);
    err.clear();
}

// A record the confirmation cannot read stops it before anything is written, said naming its
// file: the register when the number is checked, an article at its stock question (none asked
// about an empty article), the register again under its lock (no number is taken unchecked).
// Readable again, the same confirmation goes through.
TEST_F(Conferma_, ARecordItCannotReadStopsTheConfirmationWithNothingWritten)
{
    struct Case
    {
        const char* what;
        const char* file;
        vb::RandomFile& archive;
        bool underLock; // the reads fail from the orders' step on, after the questions
    };
    const Case cases[] = {
        {"the register at the number check", "ambrelo.bol", bol.file(), false},
        {"an article at its stock question", "ambrelo.art", art.file(), false},
        {"the register under its lock", "ambrelo.bol", bol.file(), true},
    };
    ASSERT_TRUE(bol.put(1, RecDdt{}));
    slot(CounterSlot::DocumentiTrasporto, 1, 0, 44);
    line(1, 1, 2);
    const auto files = [this] {
        return bytes("ambrelo.tot") + "|" + bytes("ambrelo.art") + "|" + bytes("ambrelo.bol");
    };
    const std::string before = files();
    const std::string movementsBefore = bytes("ambrelo.mag");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearMessages();
        if (c.underLock) {
            foot.ordini = [&c](amb::archives::WriteGuard&, std::string&, amb::fulfilment::Escluse&,
                               const std::function<bool()>& registra) {
                ambtest::failReads(c.archive);
                return registra();
            };
            host.answerNext(MsgResult::Yes, domandaDdt);
        } else {
            ambtest::failReads(c.archive);
        }
        EXPECT_EQ(run(), Esito::ScritturaFallita);
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.messages().back().text.rfind(
                      "Operazione non riuscita sul file " + companyFile(c.file), 0),
                  0u)
            << host.messages().back().text;
        EXPECT_EQ(host.messages().size(), c.underLock ? 2u : 1u);
        EXPECT_FALSE(err);
        EXPECT_EQ(files(), before);
        // A movement put back past the count is never read: the file up to the count is the same.
        EXPECT_EQ(bytes("ambrelo.mag").substr(0, movementsBefore.size()), movementsBefore);
        EXPECT_FALSE(vb::fileExists(companyFile("b1")));
        EXPECT_EQ(copies, 0);
        foot.ordini = {};
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    host.clearMessages();
    host.answerNext(MsgResult::No, domandaDdt);
    ASSERT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(art.get(1).disponibile, 3);
    EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, 2);
    EXPECT_EQ(bol.get(2).numero, 45);
}

// The register record takes the numeric value of the number box, rounded; the body keeps the
// box as typed. A lower number than the last one is taken too, but the slot's last number never
// goes down. A box without a whole number from 1 to 32,767 is refused before anything is written.
TEST_F(Conferma_, TheDdtNumberIsTheNumericValueOfTheBox)
{
    struct Case
    {
        const char* box;
        int16_t numero; // 0: refused
    };
    const Case cases[] = {
        {" 45 ", 45}, {"3", 3},     {"12.7", 13}, {"12,7", 12}, {"", 0},
        {"n.5", 0},   {"99999", 0}, {"0", 0},     {"-4", 0},    {"32767", 32767},
    };
    slot(CounterSlot::DocumentiTrasporto, 0, 0, 44);
    long n = 0;
    int16_t last = 44;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        transport.caselle[0] = c.box;
        ArchiviEvasione a = archives();
        const size_t shown = host.messages().size();
        const auto at = registraddt(app, a, righe, transport, stamp, true);
        if (c.numero == 0) {
            EXPECT_FALSE(at);
            ASSERT_EQ(host.messages().size(), shown + 1);
            EXPECT_EQ(host.lastMessage().text, "Il numero DDT deve essere un numero da 1 a 32767");
            EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, n);
            continue;
        }
        ASSERT_TRUE(at);
        EXPECT_EQ(at->recordNumber, ++n);
        EXPECT_EQ(bol.get(n).numero, c.numero);
        EXPECT_EQ(bol.get(n).marcatempo, stamp);
        last = std::max(last, c.numero);
        EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).lastNumber, last);
        const std::string body = bytes(("b" + std::to_string(n)).c_str());
        EXPECT_EQ(body.substr(body.find("\r\n") + 2, std::string(c.box).size() + 2),
                  std::string(c.box) + "\r\n");
    }
}

// A number a live DDT of the same year carries is registered only on a Yes; one of another
// year, or of a deleted DDT, asks nothing.
TEST_F(Conferma_, ANumberAlreadyUsedThatYearIsAskedAbout)
{
    ArchiviEvasione a = archives();
    transport.caselle[0] = "45";
    ASSERT_TRUE(registraddt(app, a, righe, transport, stamp, true));
    const std::string question = "Il numero DDT 45 è già stato utilizzato: registrarlo ugualmente?";
    host.setAutoAcknowledge(false);
    host.answerNext(MsgResult::No, question);
    EXPECT_FALSE(registraddt(app, a, righe, transport, stamp, true));
    EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, 1);
    host.answerNext(MsgResult::Yes, question);
    ASSERT_TRUE(registraddt(app, a, righe, transport, stamp, true));
    EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, 2);
    // The confirmation asks the same before any other question.
    host.answerNext(MsgResult::No, question);
    EXPECT_EQ(run(), Esito::ScritturaFallita);
    EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, 2);
    // Next year, 45 is free again; a deleted DDT does not hold its number.
    transport.caselle[1] = "10/01/2025";
    const size_t shown = host.messages().size();
    ASSERT_TRUE(registraddt(app, a, righe, transport, stamp, true));
    RecDdt deleted = bol.get(3);
    deleted.eliminato = 1;
    ASSERT_TRUE(bol.put(3, deleted));
    ASSERT_TRUE(registraddt(app, a, righe, transport, stamp, true));
    EXPECT_EQ(host.messages().size(), shown);
}

// The operation's stamp is the clock's date serial (days from 30/12/1899 plus the time of day
// as fraction), the same in the movement and in the DDT record.
TEST_F(Conferma_, TheStampIsTheDateSerialOfNowAsPythonCountsIt)
{
    if (!ambtest::useTool("python3"))
        GTEST_SKIP() << "python3 is not available";
    const std::string now = "python3 -c \"from datetime import datetime as D\n"
                            "d=D.now()-D(1899,12,30); print(repr(d.days+d.seconds/86400))\"";
    foot.adesso = nullptr;
    line(1, 2, 1);
    host.answerNext(MsgResult::Yes, domandaDdt);
    host.answerNext(MsgResult::No, altraCopia);
    const ambtest::CommandOutput before = ambtest::runCommand(now);
    ASSERT_EQ(run(), Esito::Fatto);
    const ambtest::CommandOutput after = ambtest::runCommand(now);
    ASSERT_EQ(before.status, 0);
    ASSERT_EQ(after.status, 0);
    ASSERT_FALSE(before.lines.empty());
    ASSERT_FALSE(after.lines.empty());
    const double second = 1.0 / 86400;
    const double stamped = mag.get(1).marcatempo;
    EXPECT_GE(stamped, std::stod(before.lines[0]) - second);
    EXPECT_LE(stamped, std::stod(after.lines[0]) + second);
    EXPECT_EQ(bol.get(1).marcatempo, stamped);
    EXPECT_EQ(dataoraregistrazione, stamped);
}

// A stamp is told unique against the invoices and the journal: one of them there but not
// readable stops the issue before any write, naming the file; a missing one holds no stamp.
TEST_F(Conferma_, AnUnreadableStampedFileStopsTheIssueNamingItAndAMissingOneDoesNot)
{
    for (const char* name : {"ambrelo.fte", "ambrelo.gio"}) {
        SCOPED_TRACE(name);
        host.clearMessages();
        righe.assign(201, RigaDoc{});
        line(1, 2, 1);
        slot(CounterSlot::FattureEmesse, 1);
        slot(CounterSlot::MovimentiContabili, 1);
        slot(CounterSlot::MovimentiMagazzino, 0);
        // A folder in the file's place opens, and every read of it fails.
        std::filesystem::create_directory(companyFile(name));
        const double stockBefore = art.get(2).disponibile;
        host.answerNext(MsgResult::No, domandaDdt);
        EXPECT_EQ(run(), Esito::ScritturaFallita);
        ASSERT_EQ(host.messages().size(), 2u);
        const std::string said = host.messages().back().text;
        EXPECT_EQ(said.rfind("Operazione non riuscita sul file " + companyFile(name) + ":", 0), 0u)
            << said;
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
        EXPECT_EQ(art.get(2).disponibile, stockBefore);
        std::filesystem::remove(companyFile(name));
    }
    // Neither file there: the issue goes through.
    host.clearMessages();
    host.answerNext(MsgResult::No, domandaDdt);
    EXPECT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 1);
}

} // namespace

namespace {

// An acceptance and an invoice saved in the same second, in either order, get distinct stamps,
// so a later change of the invoice replaces its own movements and leaves the DDT's in force.
TEST_F(Conferma_, AnAcceptanceAndAnInvoiceOfTheSameSecondDoNotShareTheirStamp)
{
    for (const bool invoiceFirst : {false, true}) {
        SCOPED_TRACE(invoiceFirst ? "invoice first" : "acceptance first");
        slot(CounterSlot::FattureEmesse, 0);
        slot(CounterSlot::MovimentiMagazzino, 0);
        article(2, "DADO", "Dado M6", 100);
        vb::Err files;
        vb::Archive<amb::records::RecFattura> fte(files);
        vb::Archive<amb::records::RecFattura2> f2e(files);
        vb::Archive<amb::records::RecMovimento> gio(files);
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        ASSERT_TRUE(f2e.open(companyFile("ambrelo.f2e")));
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        amb::invoices::InvoiceFiles invoices{tot, fte, f2e, mag, art, gio, companyFile("")};
        vb::Date date;
        vb::TimeOfDay time;
        vb::splitDateTimeSerial(stamp, date, time);
        amb::records::RecFattura invoice;
        invoice.link = 5;
        auto saveInvoice = [&] {
            amb::records::RecFattura2 second;
            ASSERT_TRUE(amb::invoices::salvaNuova(invoices, invoice, second,
                                                  amb::invoices::Numerazione{"1"}, date, time));
            amb::archives::MovementDocument doc{invoice.marcatempo, false, "20240316", "FT 1", 4};
            ASSERT_TRUE(amb::archives::rifaiMovimenti(tot, mag, art, doc, {{2, 1, 10}}));
        };
        if (invoiceFirst)
            saveInvoice();
        righe.assign(201, RigaDoc{});
        line(1, 2, 2);
        transport.caselle[0] = invoiceFirst ? "45" : "46"; // each DDT its own number
        host.answerNext(MsgResult::No, domandaDdt);
        ASSERT_EQ(run(), Esito::Fatto);
        if (!invoiceFirst)
            saveInvoice();
        EXPECT_NE(invoice.marcatempo, dataoraregistrazione);
        // Within a few seconds of the moment: the stamps of the first round stay in the DDT
        // register and the movements, and every register's stamps are passed over alike.
        EXPECT_NEAR(invoice.marcatempo, stamp, 3.5 / 86400);
        EXPECT_NEAR(dataoraregistrazione, stamp, 3.5 / 86400);

        // The change of the invoice replaces its own movement only.
        amb::archives::MovementDocument doc{invoice.marcatempo, false, "20240316", "FT 1", 4};
        ASSERT_TRUE(amb::archives::rifaiMovimenti(tot, mag, art, doc, {{2, 3, 10}}));
        long inForce = 0;
        for (long n = 1; n <= tot.read(CounterSlot::MovimentiMagazzino).count; ++n) {
            const RecMovMag m = mag.get(n);
            if (m.marcatempo == dataoraregistrazione) {
                EXPECT_EQ(m.annullato, 0) << n;
                EXPECT_EQ(m.quantita, 2) << n;
            }
            inForce += m.annullato == 0 ? 1 : 0;
        }
        EXPECT_EQ(inForce, 2);
        // 100 less the acceptance's 2 and the invoice's 3.
        EXPECT_EQ(art.get(2).disponibile, 95);
    }
}

// A DDT whose goods left the stock with no movement (no line names an article) carries its
// link alone: the next DDT of the same second takes the next second.
TEST_F(Conferma_, DdtsOfTheSameSecondGetDistinctLinksEvenWithoutMovements)
{
    righe[1].descrizione = "Solo testo";
    for (const char* numero : {"45", "46"}) {
        transport.caselle[0] = numero;
        host.answerNext(MsgResult::No, domandaDdt);
        ASSERT_EQ(run(), Esito::Fatto);
    }
    ASSERT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, 2);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(bol.get(1).marcatempo, stamp);
    EXPECT_NEAR(bol.get(2).marcatempo, stamp + 1.0 / 86400, 1e-9);
}

// Two programs confirming in the same second: each DDT and its movement get their own link.
TEST_F(Conferma_, TwoProcessesConfirmingInOneSecondGetDistinctLinks)
{
    tot.close();
    art.close();
    mag.close();
    bol.close();
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        amb::archives::CountersFile t(e);
        vb::Archive<RecArticolo> a(e);
        vb::Archive<RecMovMag> m(e);
        vb::Archive<RecDdt> b(e);
        if (!t.open(companyFile("ambrelo.tot")) || !a.open(companyFile("ambrelo.art")) ||
            !m.open(companyFile("ambrelo.mag")) || !b.open(companyFile("ambrelo.bol")))
            return false;
        ArchiviEvasione archivi{t, a, m, b,
                                [this](const std::string& name) { return companyFile(name); }};
        std::vector<RigaDoc> lines(201);
        lines[1] = line(1, 2, 1);
        DatiTrasporto tr = transport;
        tr.caselle[0] = process == 1 ? "45" : "46";
        ambtest::HeadlessHost h;
        h.setAutoAcknowledge(true);
        h.answerNext(MsgResult::No, domandaDdt);
        forms::Application ap{h};
        double link = 0;
        int printed = 0;
        return conferma(ap, settings, archivi, lines, articoli, foot, tr, link, printed, passi) ==
                   Esito::Fatto &&
               !e;
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
    ASSERT_TRUE(bol.open(companyFile("ambrelo.bol")));
    ASSERT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, 2);
    ASSERT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
    const double first = bol.get(1).marcatempo;
    const double second = bol.get(2).marcatempo;
    EXPECT_NE(first, second);
    for (const double link : {first, second}) {
        EXPECT_NEAR(link, stamp, 1.5 / 86400);
        int carried = 0;
        for (long n = 1; n <= 2; ++n)
            carried += mag.get(n).marcatempo == link ? 1 : 0;
        EXPECT_EQ(carried, 1);
    }
}

// What the operation writes into its orders (an order fulfilment's deliveries), once its own
// movements and DDT are written, goes in the guard of the whole confirmation: a failure of
// those puts it back unwritten, and its own failure puts back the movements and the DDT, their
// counts too.
TEST_F(Conferma_, TheOrdersWritesStandOrFallWithTheIssueAndTheDdt)
{
    struct Case
    {
        const char* what;
        bool hookFails;
        int16_t ddts; // 32,767: the register is full after the issue
        std::string message;
    };
    const std::string ddtFull =
        std::string(amb::archives::ddtFullMessage) + " (" + companyFile("ambrelo.bol") + ")";
    const Case cases[] = {
        {"the deliveries fail", true, 0, "Impossibile scrivere il file ambrelo.orc"},
        {"the register is full after them", false, 32767, ddtFull},
        {"all goes in", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot(CounterSlot::MovimentiMagazzino, 0);
        slot(CounterSlot::DocumentiTrasporto, c.ddts);
        article(1, "VITE", "Vite a legno", 5);
        article(2, "DADO", "Dado M6", 100);
        const std::string before = bytes("ambrelo.art");
        righe.assign(201, RigaDoc{});
        line(1, 2, 2);
        foot.ordini = [&](amb::archives::WriteGuard& guard, std::string& messaggio,
                          amb::fulfilment::Escluse&, const std::function<bool()>& registra) {
            if (!registra())
                return false;
            RecArticolo a = art.get(1);
            a.impegnato = 0;
            if (!guard.keep(art, 1) || !art.put(1, a))
                return false;
            messaggio = c.message;
            return !c.hookFails;
        };
        host.clearMessages();
        host.answerNext(MsgResult::No, domandaDdt);
        const Esito e = run();
        if (c.message.empty()) {
            EXPECT_EQ(e, Esito::Fatto);
            EXPECT_EQ(art.get(1).impegnato, 0);
            EXPECT_EQ(art.get(2).disponibile, 98);
            EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 1);
            continue;
        }
        EXPECT_EQ(e, Esito::ScritturaFallita);
        EXPECT_EQ(host.lastMessage().text, c.message);
        EXPECT_EQ(bytes("ambrelo.art"), before);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
        EXPECT_EQ(tot.read(CounterSlot::DocumentiTrasporto).count, c.ddts);
    }
}

// What the orders' writes of a confirmation are told of a delivery an earlier confirmation
// left in suspense on an order row: counted when its DDT is among the counted ones (by its
// stamp when it issued goods, else by the order's customer besides serial and number) or its
// loads' stamp among the counted movements; not when another program's DDT took the place and
// serial of one lost before its count.
TEST_F(Conferma_, ASuspendedDeliveryIsCountedOnlyByItsOwnDdtOrLoads)
{
    RecDdt counted;
    counted.numero = 12;
    counted.data = "20240316";
    counted.serial = 7;
    counted.cliente = 9;
    ASSERT_TRUE(bol.put(1, counted));
    slot(CounterSlot::DocumentiTrasporto, 1, 7, 12);
    RecMovMag load;
    load.marcatempo = 45000.25;
    ASSERT_TRUE(mag.put(1, load));
    load.marcatempo = 45000.5; // past the count: lost with its save
    ASSERT_TRUE(mag.put(2, load));
    slot(CounterSlot::MovimentiMagazzino, 1);
    struct Case
    {
        const char* what;
        amb::archives::ConsegnaSospesa s;
        bool counted;
    };
    const Case cases[] = {
        {"its DDT, no goods issued", {3, 0, 7, 12, 9}, true},
        {"another customer's DDT in its place", {3, 0, 7, 12, 4}, false},
        {"another number", {3, 0, 7, 13, 9}, false},
        {"a DDT that issued goods, by its stamp", {3, 45100.5, 7, 12, 9}, false},
        {"its counted loads", {3, 45000.25, 0, 0, 9}, true},
        {"loads past the count", {3, 45000.5, 0, 0, 9}, false},
    };
    line(1, 2, 2);
    foot.scarica = false;
    foot.sospese = std::make_shared<amb::archives::Sospese>();
    std::vector<bool> told;
    foot.ordini = [&](amb::archives::WriteGuard&, std::string&, Escluse&,
                      const std::function<bool()>&) {
        for (const Case& c : cases) {
            std::string file;
            told.push_back(foot.sospese->contata(c.s, file).value_or(!c.counted));
            EXPECT_EQ(file, "") << c.what;
        }
        return false;
    };
    host.answerNext(MsgResult::No, domandaDdt);
    transport.caselle[0] = "13";
    foot.registraSempre = true;
    EXPECT_EQ(run(), Esito::ScritturaFallita);
    ASSERT_EQ(told.size(), std::size(cases));
    for (size_t i = 0; i < told.size(); ++i)
        EXPECT_EQ(told[i], cases[i].counted) << cases[i].what;
}

} // namespace
