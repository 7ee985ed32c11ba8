// The electronic-invoice file written from the finalisation window: the invoice half of its
// record, the XML file through the shared writer, the progressive taken after the file is
// written, the per-invoice data file, the closing message, and the refusals that leave no
// data file and no progressive behind.

#include "sales/ambemf/tests/fatturapa_issue_fixture.h"

#include "common/fatturapa/testing/fatturapa_check.h"

#include "common/records/fatturapa.h"
#include "common/records/invoice.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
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
        startProgram();
        program->settings().config[1] = "1";
        startDocument(ambemf::bottoneFatturaPA);
        put(1, "Carta A4 & buste <grandi>", 3, 19.99, 1);
        if (ritenuta)
            put(2, "Consulenza", 1, 100, 2);
        rows().comando[ambemf::comandoAvanti].click();
        ASSERT_TRUE(finish().visible());
        ambemf::Ambemft& f = finish();
        f.Text2[0].setText("15/A");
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
};

TEST_F(IssueXml, TheFileIsWrittenThenTheProgressiveAndTheDataFile)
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
    EXPECT_EQ(doc().progressivopa, 5);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 5);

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

    // Confirmed afterwards: no question, the invoice keeps its progressive.
    host.clearMessages();
    declinePrint();
    finish().comando[ambemf::comandoEmetti].click();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_DOUBLE_EQ(read<amb::records::RecFattura2>("ambrelo.f2e", 1).numeropa, 5);
}

TEST_F(IssueXml, ASecondRunRewritesTheFilesUnderTheSameProgressive)
{
    AMB_NEED_TOOLS("xmllint");
    compose();
    write();
    ASSERT_EQ(doc().progressivopa, 1);
    finish().Text4[2].setText("ORD 8");
    host.clearMessages();
    write();
    EXPECT_EQ(doc().progressivopa, 1);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 1);
    EXPECT_EQ(readBytes(fpa(1)).substr(855, 5), "ORD 8");
    EXPECT_FALSE(exists(fpa(2)));
    EXPECT_NE(readBytes(xmlPath()).find("ORD 8"), std::string::npos);
    ambtest::expectAcceptedFatturaPa(xmlPath());
    // A new activation keeps the electronic-invoice boxes and puts the register on "1".
    finish().comando[ambemf::comandoRighe].click();
    rows().comando[ambemf::comandoAvanti].click();
    EXPECT_EQ(finish().Text2[4].text(), "1");
    EXPECT_EQ(finish().combo[5].text(), "1");
    EXPECT_EQ(finish().Combo8[2].text(), "RT01 Ritenuta persone fisiche");
}

TEST_F(IssueXml, WithoutWithholdingItsFieldsAreBlankAndTheFileHasNone)
{
    AMB_NEED_TOOLS("xmllint");
    compose(false);
    write();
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
        EXPECT_EQ(counter(Slot::FatturaPA).count, before);
        EXPECT_FALSE(exists(fpa(1)));
        EXPECT_FALSE(exists(fpa(32768)));
        program.reset();
    }
}

TEST_F(IssueXml, TheCommandAsksWhenTheSummaryWasNeverOpened)
{
    writeBytes(companyFile("ambrelo.fpa"), s.bytes);
    putCustomer(1, "COMUNE DI PRATO", [](RecCliente& c) {
        c.pa = "1";
        c.partitaiva = "01234560504";
        c.codiceufficio = "UFX9Z2";
    });
    startProgram();
    startDocument(ambemf::bottoneFatturaPA);
    put(1, "Carta", 1, 10, 1);
    rows().comando[ambemf::comandoAvanti].click();
    const std::string question = "Il quadro relativo al riepilogo dati fatturaPA non è ancora "
                                 "stato compilato: creare ugualmente il file XML?";
    host.answerNext(MsgResult::No, question);
    write();
    EXPECT_EQ(doc().progressivopa, 0);
    host.answerNext(MsgResult::Yes, question);
    write();
    EXPECT_EQ(doc().progressivopa, 1);
    EXPECT_TRUE(exists(fpa(1)));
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
