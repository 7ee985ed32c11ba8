// The electronic invoices of one company carry one sending progressive each, whichever program
// makes their XML files: the invoice-issuing program's finalisation and the issued-invoice
// program's electronic-invoice window take it from one counter under one lock as the file is
// made, so that the exchange system never gets two files with one progressive.

#include "common/ambinc/ambxord.h"
#include "common/fatturapa/testing/fatturapa_check.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "sales/ambemf/tests/fatturapa_issue_fixture.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/program.h"

#include <memory>
#include <string>

namespace {

using forms::MsgResult;

class OneProgressive : public IssueXmlOn<ambtest::HeadlessHost>
{
public:
    // The issuing program composes an electronic invoice numbered `numero` up to its
    // finalisation, the summary panel filled.
    void compose(const std::string& numero)
    {
        startProgram();
        program->settings().config[1] = "1";
        startDocument(ambemf::bottoneFatturaPA);
        amb::docedit::RigaDoc& l = row(1);
        l.descrizione = "Carta A4";
        l.quantita = 3;
        l.prezzo = 10;
        l.iva = 1;
        rows().comando[ambemf::comandoAvanti].click();
        ASSERT_TRUE(finish().visible());
        finish().Text2[0].setText(numero);
        finish().ccomando[0].click();
        finish().ccomando[1].click();
    }
    // The finalisation's command that makes the XML file: true when the box said it was made.
    bool madeAtIssuing()
    {
        host.clearMessages();
        finish().comando[ambemf::comandoFatturaPA].click();
        return host.lastMessage().text.rfind("Il file ", 0) == 0;
    }
    // Confirms the document, declining the printout; true when it was stored.
    bool issued()
    {
        host.answerWhenShown("Iniziare la stampa?", MsgResult::No);
        host.answerWhenShown("Stampare una copia per uso interno della fatturaPA?", MsgResult::No);
        finish().comando[ambemf::comandoEmetti].click();
        return program->ambxord().visible();
    }
    // Invoice `numero` issued with its XML file; true when it was.
    bool issuedWithItsFile(const std::string& numero)
    {
        compose(numero);
        const bool made = !HasFatalFailure() && madeAtIssuing() && issued();
        program.reset();
        return made;
    }

    // The issued-invoice program on the company, with invoice `numero` in its editor and its
    // electronic-invoice window open; null when it did not open.
    ambfte::Ambftepa* openWindow(const std::string& numero)
    {
        windowHost.setAutoAcknowledge(true);
        const auto tokens = amb::launch::readTokens(install());
        window = std::make_unique<ambfte::Program>(windowHost, install(),
                                                   amb::launch::moduleArguments(tokens, 0));
        window->start();
        ambfte::Ambfte& list = window->ambfte();
        for (int r = 1; r < list.elenco.rows(); ++r)
            if (vb::trim(list.elenco.textMatrix(r, 2)) == numero) {
                list.elenco.userClickCell(r, 2);
                break;
            }
        if (!window->ambftea().visible())
            return nullptr;
        window->ambftea().bottone[10].click();
        return window->ambftepa().visible() ? &window->ambftepa() : nullptr;
    }
    // The window's create command: true when its box said the file was made.
    bool madeInWindow(ambfte::Ambftepa& pa)
    {
        windowHost.clearMessages();
        pa.comando[1].click();
        return windowHost.lastMessage().title == "Fattura elettronica PA";
    }

    std::string xmlOf(const std::string& numero) const
    {
        return root() + "/fatture/IT00743110157_" + numero + ".xml";
    }

    ambtest::HeadlessHost windowHost;
    std::unique_ptr<ambfte::Program> window;
};

// The issuing program makes the XML files of invoices 16 and 15/A with progressives 1 and 2. In
// the issued-invoice program's window invoice 16, to be sent anew, is given 2 as its new
// progressive: refused, as the other file carries it, 3 proposed and taken. Invoice 15/A, whose
// data file went missing, is proposed 4, the next after every program's, and takes it.
TEST_F(OneProgressive, TheWindowFollowsTheProgressivesTheIssuingProgramGave)
{
    AMB_NEED_TOOLS("xmllint");
    putPaCustomer();
    ASSERT_TRUE(issuedWithItsFile("16"));
    ASSERT_TRUE(issuedWithItsFile("15/A"));
    ASSERT_EQ(progressivoNelFile(xmlOf("16")), "1");
    ASSERT_EQ(progressivoNelFile(xmlOf("15-A")), "2");

    ambfte::Ambftepa* pa = openWindow("16");
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->Text2[16].text(), "1");
    pa->Text2[16].userEdit("2");
    EXPECT_FALSE(madeInWindow(*pa));
    EXPECT_EQ(windowHost.lastMessage().text,
              "Il progressivo invio 2 è già stato dato a un'altra fattura elettronica: si propone "
              "il progressivo 3. Il file XML non è stato creato");
    EXPECT_EQ(progressivoNelFile(xmlOf("16")), "1");
    EXPECT_EQ(pa->Text2[16].text(), "3");
    ASSERT_TRUE(madeInWindow(*pa)) << windowHost.lastMessage().text;
    EXPECT_EQ(progressivoNelFile(xmlOf("16")), "3");
    ambtest::expectAcceptedFatturaPa(xmlOf("16"));
    window.reset();

    vb::Err err;
    ASSERT_TRUE(vb::deleteFile(err, fpa(2)));
    pa = openWindow("15/A");
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->Text2[16].text(), "4");
    ASSERT_TRUE(madeInWindow(*pa)) << windowHost.lastMessage().text;
    EXPECT_EQ(progressivoNelFile(xmlOf("15-A")), "4");
    EXPECT_EQ(counter(Slot::FatturaPA).count, 4);
    EXPECT_TRUE(exists(fpa(4)));
}

// Desk A composes invoice 15/A in the issuing program, which proposes progressive 2; desk B,
// in the window of invoice 16 (whose file carries 1), types 2 to send it anew. B makes its file
// first, while another desk stores a new address in the settings; then A: A is told that 2 went
// to another file and 3 is proposed, which its next command takes and its store keeps. The two
// files carry 2 and 3, and B's window holds the settings as the file does, the new address in
// its file.
TEST_F(OneProgressive, TheWindowAndTheIssuingProgramAtOnceGiveTwoProgressives)
{
    AMB_NEED_TOOLS("xmllint");
    putPaCustomer();
    ASSERT_TRUE(issuedWithItsFile("16"));
    const std::string aOpened = root() + "/a.opened", bMade = root() + "/b.made";
    const auto done = ambtest::inTwoProcesses([&](int process) {
        host.setAutoAcknowledge(true);
        if (process == 1) {
            compose("15/A");
            if (finish().Text2[4].text() != "2" || !ambtest::markStep(aOpened) ||
                !ambtest::waitForStep(bMade))
                return false;
            if (madeAtIssuing() ||
                host.lastMessage().text !=
                    "Il progressivo invio 2 è già stato dato a un'altra fattura elettronica: si "
                    "propone il progressivo 3. Il file XML non è stato creato" ||
                finish().Text2[4].text() != "3")
                return false;
            return madeAtIssuing() && issued();
        }
        ambfte::Ambftepa* pa = openWindow("16");
        if (pa == nullptr || pa->Text2[16].text() != "1" || !ambtest::waitForStep(aOpened))
            return false;
        pa->Text2[16].userEdit("2");
        R changed = s;
        changed.set(R::sedeIndirizzo, "Via Manzoni 7");
        writeBytes(companyFile("ambrelo.fpa"), changed.bytes);
        if (!madeInWindow(*pa))
            return false;
        const bool kept = pa->aziendapa().bytes == readBytes(companyFile("ambrelo.fpa"));
        return kept &&
               readBytes(xmlOf("16")).find("<Indirizzo>Via Manzoni 7</Indirizzo>") !=
                   std::string::npos &&
               ambtest::markStep(bMade);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(progressivoNelFile(xmlOf("16")), "2");
    EXPECT_EQ(progressivoNelFile(xmlOf("15-A")), "3");
    ambtest::expectAcceptedFatturaPa(xmlOf("15-A"));
    EXPECT_EQ(counter(Slot::FatturaPA).count, 3);
    EXPECT_DOUBLE_EQ(read<amb::records::RecFattura2>("ambrelo.f2e", 2).numeropa, 3);
    EXPECT_TRUE(exists(fpa(3)));
}

} // namespace
