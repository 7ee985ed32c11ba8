// The electronic-invoice file written from the finalisation window: the invoice half of its
// record, the XML file through the shared writer carrying the proposed progressive, taken for
// good in slot 5 as the file is made, the closing message, the per-invoice data file written
// only when the invoice is stored, and the refusals and abandons that leave the folders as they
// were.

#include "sales/ambemf/tests/fatturapa_issue_fixture.h"

#include "common/ambinc/ambxord.h"

#include "common/fatturapa/testing/fatturapa_check.h"

#include "common/records/fatturapa.h"
#include "common/records/invoice.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <filesystem>

namespace {

using amb::records::RecCliente;
using amb::records::RecFatturaPA;
using R = amb::records::RecFatturaPA;
using forms::MsgResult;

class IssueXml : public IssueXmlOn<ambtest::HeadlessHost>
{
public:
    // An electronic invoice of rows at VAT code 1 and, with `ritenuta`, code 2 (withholding
    // 20 %), on the finalisation with its summary panel filled.
    void compose(bool ritenuta = true, const std::function<void(RecCliente&)>& change = {})
    {
        putPaCustomer(change);
        openDocument(ritenuta, "15/A");
    }
    // The program started over the files as they stand, the document composed and numbered.
    void openDocument(bool ritenuta, const std::string& numero)
    {
        startProgram();
        program->settings().config[1] = "1";
        startDocument(ambemf::bottoneFatturaPA);
        put(1, "Carta A4 & buste <grandi>", 3, 19.99, 1);
        if (ritenuta)
            put(2, "Consulenza", 1, 100, 2);
        rows().comando[ambemf::comandoAvanti].click();
        ASSERT_TRUE(finish().visible());
        ambemf::Ambemft& f = finish();
        f.Text2[0].setText(numero);
        f.ccomando[0].click();
        f.Text4[2].setText("ORD 7");
        f.dsca[7].setText("01/03/2026");
        f.Text4[15].setText("Z1A2B3C4D5");
        f.combo[6].setListIndex(1);
        f.Combo8[1].setListIndex(1);
        f.Combo8[2].setListIndex(1);
        f.ccomando[1].click();
    }
    void put(int r, const std::string& d, double q, double p, int16_t iva)
    {
        amb::docedit::RigaDoc& l = row(r);
        l.descrizione = d;
        l.quantita = q;
        l.prezzo = p;
        l.iva = iva;
    }
    void write() { finish().comando[ambemf::comandoFatturaPA].click(); }
    // Confirms the document, declining the printout.
    void store()
    {
        declinePrint();
        finish().comando[ambemf::comandoEmetti].click();
    }
};

TEST_F(IssueXml, TheFileTakesTheProposedProgressiveAndTheStoreWritesTheDataFile)
{
    AMB_NEED_TOOLS("xmllint");
    setCount(Slot::FatturaPA, 4);
    compose();
    host.clearMessages();
    write();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Il file IT00743110157_15-A.xml è stato creato all'interno della cartella " +
                  std::filesystem::path(xmlPath()).parent_path().string());
    EXPECT_EQ(host.lastMessage().title, "Fattura elettronica PA");
    ASSERT_TRUE(exists(xmlPath()));
    ambtest::expectAcceptedFatturaPa(xmlPath());
    EXPECT_EQ(progressivoNelFile(xmlPath()), "5");
    // The progressive is taken with the file; the invoice and its data file wait for the store.
    EXPECT_EQ(doc().progressivopa, 0);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 5);
    EXPECT_FALSE(exists(fpa(5)));

    // Confirmed afterwards: no question; the invoice takes the file's progressive, and its
    // data file is written.
    host.clearMessages();
    store();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_DOUBLE_EQ(read<amb::records::RecFattura2>("ambrelo.f2e", 1).numeropa, 5);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 5);
    EXPECT_EQ(doc().progressivopa, 5);
    EXPECT_TRUE(exists(xmlPath()));

    // The data file is the whole record the window holds: the company's settings as read and
    // the invoice half as the panel and the document give it.
    const std::string bytes = readBytes(fpa(5));
    ASSERT_EQ(bytes.size(), 2421u);
    EXPECT_EQ(bytes, finish().datipa.bytes);
    EXPECT_EQ(bytes.substr(0, 33), s.bytes.substr(0, 33));
    EXPECT_EQ(bytes.substr(39, 709 - 39), s.bytes.substr(39, 709 - 39));
    EXPECT_EQ(bytes.substr(2221), s.bytes.substr(2221));
    struct Field
    {
        size_t at;
        std::string value;
    };
    const std::string oggi = vb::today(install()).format();
    const Field fields[] = {
        {33, "UFX9Z2"},
        {709, "TD01"},
        {713, oggi},
        {723, "15/A" + std::string(16, ' ')},
        {773, "RT01"},
        {777, "20" + std::string(13, ' ')},
        {792, "20    "},
        {798, "A"},
        {799, std::string(50, ' ')}, // the pension-fund fields
        {849, "5     "},             // the box's proposal: slot 5 plus one
        {855, "ORD 7" + std::string(15, ' ') + "01/03/2026"},
        {1070, "Z1A2B3C4D5     "},
        {1085, "IT01234560504"},
        {1131, "Trasporti Veloci"},
        {1211, "TP01MP0500"},
    };
    for (const Field& f : fields)
        EXPECT_EQ(bytes.substr(f.at, f.value.size()), f.value) << f.at;
    EXPECT_FALSE(exists(fpa(4)));
    EXPECT_FALSE(exists(fpa(6)));
}

TEST_F(IssueXml, ASecondRunRewritesTheFilesUnderTheSameProgressive)
{
    AMB_NEED_TOOLS("xmllint");
    compose();
    write();
    finish().Text4[2].setText("ORD 8");
    host.clearMessages();
    write();
    EXPECT_EQ(progressivoNelFile(xmlPath()), "1");
    EXPECT_EQ(counter(Slot::FatturaPA).count, 1);
    EXPECT_NE(readBytes(xmlPath()).find("ORD 8"), std::string::npos);
    ambtest::expectAcceptedFatturaPa(xmlPath());
    // A new activation keeps the electronic-invoice boxes and puts the register on "1".
    finish().comando[ambemf::comandoRighe].click();
    rows().comando[ambemf::comandoAvanti].click();
    EXPECT_EQ(finish().Text2[4].text(), "1");
    EXPECT_EQ(finish().combo[5].text(), "1");
    EXPECT_EQ(finish().Combo8[2].text(), "RT01 Ritenuta persone fisiche");
    // The activation proposed the number again: the file is the invoice's once it is back.
    finish().Text2[0].setText("15/A");
    store();
    EXPECT_EQ(counter(Slot::FatturaPA).count, 1);
    EXPECT_EQ(readBytes(fpa(1)).substr(855, 5), "ORD 8");
    EXPECT_FALSE(exists(fpa(2)));
}

TEST_F(IssueXml, WithoutWithholdingItsFieldsAreBlankAndTheFileHasNone)
{
    AMB_NEED_TOOLS("xmllint");
    compose(false);
    write();
    store();
    const std::string bytes = readBytes(fpa(1));
    EXPECT_EQ(bytes.substr(773, 849 - 773), std::string(849 - 773, ' '));
    EXPECT_EQ(readBytes(xmlPath()).find("DatiRitenuta"), std::string::npos);
    ambtest::expectAcceptedFatturaPa(xmlPath());
}

TEST_F(IssueXml, ARefusalLeavesNoDataFileAndNoProgressive)
{
    struct Case
    {
        const char* what;
        std::function<void(IssueXml&)> before;
        std::string message;
    };
    const Case cases[] = {
        {"no folder in the settings", [](IssueXml& t) { t.s.set(R::cartellaXml, ""); },
         "La cartella dei file XML non è indicata nelle impostazioni della fattura "
         "elettronica: il file XML non è stato creato"},
        {"progressives used up", [](IssueXml& t) { t.setCount(Slot::FatturaPA, 32767); },
         "I progressivi delle fatture elettroniche sono esauriti (32767): il file XML non è "
         "stato creato"},
        {"a folder that cannot be written",
         [](IssueXml& t) { t.s.set(R::cartellaXml, "C:\\manca\\fatture"); }, "Impossibile creare"},
    };
    for (const Case& c : cases) {
        SetUp();
        setCount(Slot::FatturaPA, 0);
        c.before(*this);
        const long before = counter(Slot::FatturaPA).count;
        compose();
        host.clearMessages();
        write();
        SCOPED_TRACE(c.what);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text.rfind(c.message, 0), 0u) << host.lastMessage().text;
        EXPECT_EQ(host.lastMessage().text.find("è stato creato all"), std::string::npos);
        EXPECT_EQ(doc().progressivopa, 0);
        EXPECT_EQ(doc().progressivoxml, 0);
        EXPECT_EQ(counter(Slot::FatturaPA).count, before);
        EXPECT_FALSE(exists(fpa(1)));
        EXPECT_FALSE(exists(fpa(32768)));
        program.reset();
    }
}

TEST_F(IssueXml, TheCommandAsksWhenTheSummaryWasNeverOpened)
{
    putPaCustomer();
    startProgram();
    startDocument(ambemf::bottoneFatturaPA);
    put(1, "Carta", 1, 10, 1);
    rows().comando[ambemf::comandoAvanti].click();
    const std::string question = "Il quadro relativo al riepilogo dati fatturaPA non è ancora "
                                 "stato compilato: creare ugualmente il file XML?";
    host.answerNext(MsgResult::No, question);
    write();
    EXPECT_EQ(doc().progressivoxml, 0);
    EXPECT_FALSE(exists(root() + "/fatture/IT00743110157_1.xml"));
    host.answerNext(MsgResult::Yes, question);
    write();
    EXPECT_EQ(doc().progressivoxml, 1);
    ASSERT_TRUE(exists(root() + "/fatture/IT00743110157_1.xml"));
    AMB_NEED_TOOLS("xmllint");
    ambtest::expectAcceptedFatturaPa(root() + "/fatture/IT00743110157_1.xml");
}

// Instalments typed short of the amount due are put to the person with both amounts, No
// proposed: on No no file and no progressive, on Yes the file carries the typed amount.
TEST_F(IssueXml, InstalmentsThatDoNotAddUpAreWrittenOnlyOnYes)
{
    AMB_NEED_TOOLS("xmllint");
    compose();
    ambemf::Ambemft& f = finish();
    for (int i = 0; i < ambemf::dateScadenza; ++i)
        f.sca[i].setText(i == 0 ? "1,50" : "");
    const std::string inizio =
        "Le rate della fattura (in tutto 1,50 euro) non corrispondono all'importo dovuto di ";
    for (const MsgResult risposta : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(risposta == MsgResult::Yes ? "yes" : "no");
        host.clearMessages();
        host.answerNext(risposta);
        write();
        const ambtest::ShownMessage& domanda = host.messages().front();
        EXPECT_EQ(domanda.text.rfind(inizio, 0), 0u) << domanda.text;
        EXPECT_TRUE(domanda.text.ends_with(" euro (totale del documento meno la ritenuta). "
                                           "Creare comunque il file?"))
            << domanda.text;
        EXPECT_EQ(domanda.buttons, forms::MsgStyle::YesNo);
        EXPECT_EQ(domanda.defaultButton, 1);
        const bool si = risposta == MsgResult::Yes;
        EXPECT_EQ(host.messages().size(), si ? 2u : 1u);
        EXPECT_EQ(exists(xmlPath()), si);
        EXPECT_EQ(doc().progressivoxml > 0, si);
    }
    ambtest::expectSchemaValidFatturaPa(xmlPath());
    EXPECT_NE(readBytes(xmlPath()).find("<ImportoPagamento>1.50</ImportoPagamento>"),
              std::string::npos);
}

TEST_F(IssueXml, OutsideToolsAcceptTheFile)
{
    AMB_NEED_TOOLS("xmllint");
    compose();
    write();
    const std::string xml = readBytes(xmlPath());
    ASSERT_FALSE(xml.empty());
    ambtest::expectAcceptedFatturaPa(xmlPath());
    AMB_NEED(ambtest::missingPythonModule("stdnum", "python3-stdnum"));
    std::string codes[3];
    const char* tags[3] = {"<IdCodice>", "<CodiceFiscale>", "<IBAN>"};
    for (int k = 0; k < 3; ++k)
        for (size_t at = xml.find(tags[k]); at != std::string::npos;
             at = xml.find(tags[k], at + 1)) {
            const size_t from = at + std::string_view(tags[k]).size();
            codes[k] += " " + xml.substr(from, xml.find('<', from) - from);
        }
    const std::string script =
        std::string(ambtest::systemPython) +
        " -c \"import sys, stdnum.it.iva as v, stdnum.it.codicefiscale as c, stdnum.iban as i\n"
        "a, b, n = (x.split() for x in sys.argv[1:4])\n"
        "print(len(a), len(b), len(n), all(map(v.is_valid, a)),"
        " all(v.is_valid(x) or c.is_valid(x) for x in b), all(map(i.is_valid, n)))\" '" +
        codes[0] + "' '" + codes[1] + "' '" + codes[2] + "'";
    const auto out = ambtest::runCommand(script);
    ASSERT_EQ(out.lines.size(), 1u);
    // Transmitter, seller, buyer and carrier; seller and buyer; one IBAN per instalment.
    EXPECT_EQ(out.lines[0], "4 3 3 True True True");
}

} // namespace

namespace {

// A document dropped after its file was written, or whose file no longer describes it, leaves
// no data file and the folder as it was before the file: the earlier file of that name put back,
// or none. The progressive the file took stays given (a gap no file carries), as another desk
// may have taken the next one since.
TEST_F(IssueXml, AFileOfADocumentNeverStoredIsTakenBack)
{
    AMB_NEED_TOOLS("xmllint");
    const std::string question =
        "La fatturaPA non è stata creata: memorizzare il documento senza generare il file XML?";
    struct Case
    {
        const char* what;
        bool earlier; // a file of that name was there before
        std::function<void()> drop;
        bool stillOpen;  // the finalisation is shown afterwards
        long others = 0; // invoices the case stores as another desk's
    };
    const Case cases[] = {
        {"abandoned", false, [this] { finish().comando[ambemf::comandoAbbandona].click(); }, false},
        {"abandoned over an earlier file", true,
         [this] { finish().comando[ambemf::comandoAbbandona].click(); }, false},
        {"closed by its close box", false,
         [this] {
             host.answerNext(MsgResult::Yes, "Le righe della fattura non ancora emessa andranno "
                                             "perse. Continuare?");
             finish().userClose();
         },
         false},
        {"a save refused, then abandoned", true,
         [this] {
             // Another desk stored number 15 meanwhile.
             amb::records::RecFattura other;
             other.numero = "15";
             const std::string oggi = finish().text3[1].text();
             other.dataemissione = oggi.substr(6, 4) + oggi.substr(3, 2) + oggi.substr(0, 2);
             const long n = counter(Slot::FattureEmesse).count + 1;
             writeRecord("ambrelo.fte", n, other);
             setCount(Slot::FattureEmesse, n);
             finish().comando[ambemf::comandoEmetti].click();
             EXPECT_EQ(host.lastMessage().text.rfind("Il numero 15 è già stato usato", 0), 0u);
             // Still open: the file stays while the document may still be stored.
             EXPECT_EQ(readBytes(xmlPath()).find("earlier"), std::string::npos);
             EXPECT_FALSE(exists(fpa(5)));
             finish().comando[ambemf::comandoAbbandona].click();
         },
         false, 1},
        {"the number changed before confirming", false,
         [&] {
             finish().Text2[0].setText("16/A");
             host.answerNext(MsgResult::No, question);
             finish().comando[ambemf::comandoEmetti].click();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        setCount(Slot::FatturaPA, 4);
        vb::Err err;
        if (c.earlier) {
            writeBytes(xmlPath(), "earlier");
        } else if (exists(xmlPath())) {
            ASSERT_TRUE(vb::deleteFile(err, xmlPath()));
        }
        const long stored = counter(Slot::FattureEmesse).count;
        compose();
        write();
        ASSERT_EQ(progressivoNelFile(xmlPath()), "5");
        ambtest::expectAcceptedFatturaPa(xmlPath());
        host.clearMessages();
        c.drop();
        EXPECT_EQ(finish().visible(), c.stillOpen);
        EXPECT_EQ(doc().progressivoxml, 0);
        EXPECT_EQ(counter(Slot::FatturaPA).count, 5);
        EXPECT_EQ(counter(Slot::FattureEmesse).count, stored + c.others);
        EXPECT_FALSE(exists(fpa(5)));
        if (c.earlier)
            EXPECT_EQ(readBytes(xmlPath()), "earlier");
        else
            EXPECT_FALSE(exists(xmlPath()));
        program.reset();
    }
}

// Another desk made an electronic invoice with the progressive this document proposes: the
// file is not made, the next one is proposed and said; the file made then carries it and the
// store keeps it.
TEST_F(IssueXml, AProgressiveTakenMeanwhileIsRefusedAndTheNextProposed)
{
    AMB_NEED_TOOLS("xmllint");
    setCount(Slot::FatturaPA, 4);
    compose();
    ASSERT_EQ(finish().Text2[4].text(), "5");
    setCount(Slot::FatturaPA, 5);
    host.clearMessages();
    write();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Il progressivo invio 5 è già stato dato a un'altra fattura elettronica: si propone "
              "il progressivo 6. Il file XML non è stato creato");
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(finish().Text2[4].text(), "6");
    EXPECT_EQ(doc().progressivoxml, 0);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 5);
    EXPECT_FALSE(exists(xmlPath()));

    write();
    EXPECT_EQ(progressivoNelFile(xmlPath()), "6");
    ambtest::expectAcceptedFatturaPa(xmlPath());
    store();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_DOUBLE_EQ(read<amb::records::RecFattura2>("ambrelo.f2e", 1).numeropa, 6);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 6);
    EXPECT_EQ(readBytes(fpa(6)).substr(849, 6), "6     ");
    EXPECT_FALSE(exists(fpa(5)));
}

// Something at the data file's place that cannot be read is never taken for a missing file:
// the save stops naming it, stores nothing and leaves it there.
TEST_F(IssueXml, AnUnreadableDataFileStopsTheSave)
{
    setCount(Slot::FatturaPA, 4);
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, fpa(5)));
    compose();
    write();
    host.clearMessages();
    finish().comando[ambemf::comandoEmetti].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Impossibile scrivere il file " + fpa(5) + ": il documento non è stato memorizzato");
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 5);
    EXPECT_TRUE(vb::folderExists(fpa(5)));
    EXPECT_EQ(doc().progressivoxml, 5); // the file stays while the document is open
}

// The data file is written in the save's locked step before the records: a record that cannot
// be written takes it back, and slot 5 keeps the progressive the file took.
TEST_F(IssueXml, ASaveThatFailsAfterTheDataFileTakesItBack)
{
    setCount(Slot::FatturaPA, 4);
    compose();
    finish().numera.setValue(forms::CheckBox::Checked);
    write();
    program->files().f2e.close(); // the second record cannot be written
    host.clearMessages();
    finish().comando[ambemf::comandoEmetti].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("il documento non è stato memorizzato"),
              std::string::npos)
        << host.lastMessage().text;
    EXPECT_TRUE(finish().visible());
    EXPECT_EQ(counter(Slot::FatturaPA).count, 5);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_FALSE(exists(fpa(5)));
}

// Two desks compose two invoices while slot 5 proposes the same progressive to both: the first
// to make its file takes it, the other is told, makes its file with the next one, and both store
// theirs.
TEST_F(IssueXml, TwoDesksRacingForOneProgressiveStoreTwo)
{
    AMB_NEED_TOOLS("xmllint");
    putPaCustomer();
    const auto done = ambtest::inTwoProcesses([&](int process) {
        const std::string numero = std::to_string(20 + process);
        openDocument(true, numero);
        host.answerWhenShown("Iniziare la stampa?", MsgResult::No);
        host.answerWhenShown("Stampare una copia per uso interno della fatturaPA?", MsgResult::No);
        if (finish().Text2[4].text() != "1")
            return false;
        // Both propose progressive 1; desk 1 makes its file first.
        if (process == 2 && (!ambtest::markStep(companyFile("opened2")) ||
                             !ambtest::waitForStep(companyFile("written1"))))
            return false;
        if (process == 1 && !ambtest::waitForStep(companyFile("opened2")))
            return false;
        write();
        if (process == 1 && !ambtest::markStep(companyFile("written1")))
            return false;
        if (process == 2) {
            if (doc().progressivoxml != 0 || finish().Text2[4].text() != "2")
                return false;
            write();
        }
        finish().comando[ambemf::comandoEmetti].click();
        return program->ambxord().visible();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 2);
    for (long n = 1; n <= 2; ++n) {
        const auto h = read<amb::records::RecFattura>("ambrelo.fte", n);
        const double progressivo = read<amb::records::RecFattura2>("ambrelo.f2e", n).numeropa;
        SCOPED_TRACE(vb::trim(h.numero));
        const std::string path = root() + "/fatture/IT00743110157_" + vb::trim(h.numero) + ".xml";
        EXPECT_EQ(progressivoNelFile(path), std::to_string(static_cast<int>(progressivo)));
        ambtest::expectAcceptedFatturaPa(path);
        EXPECT_TRUE(exists(fpa(static_cast<int>(progressivo))));
    }
    EXPECT_NE(read<amb::records::RecFattura2>("ambrelo.f2e", 1).numeropa,
              read<amb::records::RecFattura2>("ambrelo.f2e", 2).numeropa);
}

} // namespace
