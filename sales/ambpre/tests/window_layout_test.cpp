// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/docheader/testing/new_header_check.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/docreports/docreports.h"
#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"
#include "sales/ambpre/ambpres.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

class WindowLayout : public QuoteProgram
{
protected:
    void expectLaidOut(const forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    }
    // Quote 1 of customer 1, without rows, and an article.
    void storeQuoteOfRossi()
    {
        putCustomer(1, "ROSSI MARIO");
        putArticle(1, "A1", "ARTICOLO", 1);
        amb::archives::Preventivo p;
        p.numero = "1";
        p.cliente = 1;
        storeQuote(p);
    }
};

TEST_F(WindowLayout, ControlsStayInsideTheirFramesAndTheWindowWithoutCoveringEachOther)
{
    storeQuoteOfRossi();
    startProgram();
    expectLaidOut(list(), "list");
    list().bottone[ambpre::bottoneNuovo].click();
    expectLaidOut(newHeader(), "new quote");
    newHeader().bottone[1].click();
    expectLaidOut(program->ambpres(), "new quote rows");
    program->ambpres().comando[ambpre::nuovoAnnulla].click();
    ASSERT_TRUE(list().visible());
    openQuote(1);
    expectLaidOut(quote(), "stored quote");
    quote().comando[ambpre::comandoIntestazione].click();
    expectLaidOut(header(), "stored quote header");
    header().hide();
    list().show();
    host.answerNext(forms::MsgResult::Yes, "Confermi l'accettazione del preventivo");
    host.answerNext(forms::MsgResult::Yes, "Desideri emettere il documento di trasporto");
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    expectLaidOut(program->ambprec(), "transport dialog");
    program->ambprec().bottone[1].click();
    expectLaidOut(program->ambprea(), "acceptance rows");
}

TEST_F(WindowLayout, TheReportWindowsAreLaidOut)
{
    putCustomer(1, "ROSSI MARIO");
    amb::archives::Preventivo p;
    p.numero = "1";
    p.cliente = 1;
    storeQuote(p);
    startProgram();
    for (int b = 3; b <= 7; ++b) {
        list().bottone[b].click();
        expectLaidOut(program->report(b), "report " + std::to_string(b));
        program->report(b).bottone[0].click();
        ASSERT_TRUE(list().visible());
    }
}

// The close boxes of a new quote's rows, of a stored quote's rows and of an accepted quote's
// DDT rows ask before they drop rows typed into them.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    storeQuoteOfRossi();
    startProgram();
    list().bottone[ambpre::bottoneNuovo].click();
    newHeader().bottone[1].click();
    ASSERT_TRUE(program->ambpres().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambpres(), host), std::vector<std::string>{})
        << "new quote rows";
    program->ambpres().comando[ambpre::nuovoAnnulla].click();
    ASSERT_TRUE(list().visible());
    openQuote(1);
    ASSERT_TRUE(quote().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(quote(), host), std::vector<std::string>{})
        << "stored quote rows";
    quote().comando[ambpre::comandoEsci].click();
    ASSERT_TRUE(list().visible());
    host.answerNext(forms::MsgResult::Yes, "Confermi l'accettazione del preventivo");
    host.answerNext(forms::MsgResult::Yes, "Desideri emettere il documento di trasporto");
    list().elenco.userClickCell(1, ambpre::colonnaAccetta);
    program->ambprec().bottone[1].click();
    ASSERT_TRUE(program->ambprea().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambprea(), host), std::vector<std::string>{})
        << "acceptance rows";
}

// The new quote's header goes back to the register by its close box, asking first while its
// number, dates or references were typed; unasked when nothing was typed since it opened.
TEST_F(WindowLayout, TheNewHeaderCloseBoxAsksBeforeItDropsTypedReferences)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    EXPECT_EQ(ambtest::newHeaderCloseFaults(
                  newHeader(), list(), [&] { list().bottone[ambpre::bottoneNuovo].click(); }, host),
              std::vector<std::string>{});
}
