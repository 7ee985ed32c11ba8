// One DDT printout: the same DDT, confirmed from the quote acceptance and from the goods issue
// program ("Scarico per vendita - emissione DDT"), prints the same file when the company's DDT
// layout file is short, both falling back to the DDT's default layout.

#include "sales/ambpre/tests/acceptance_fixture.h"

#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/ambbola.h"
#include "sales/ambbol/program.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using MsgResult = forms::MsgResult;

// What a DDT header holds: its boxes and list choices, taken from one header and put into
// another.
struct Testata
{
    std::vector<std::string> Text2, Text3;
    std::vector<int> liste;

    static Testata di(const amb::docheader::DdtHeader& h)
    {
        Testata t;
        for (int i = 0; i < h.Text2.count(); ++i)
            t.Text2.push_back(h.Text2[i].text());
        for (int i = 0; i < h.Text3.count(); ++i)
            t.Text3.push_back(h.Text3[i].text());
        t.liste = {h.Combo1.listIndex(), h.Combo2.listIndex(), h.Combo3.listIndex(),
                   h.Combo4[0].listIndex(), h.Combo4[1].listIndex()};
        return t;
    }
    void in(amb::docheader::DdtHeader& h) const
    {
        for (int i = 0; i < h.Text2.count() && i < static_cast<int>(Text2.size()); ++i)
            h.Text2[i].setText(Text2[static_cast<size_t>(i)]);
        for (int i = 0; i < h.Text3.count() && i < static_cast<int>(Text3.size()); ++i)
            h.Text3[i].setText(Text3[static_cast<size_t>(i)]);
        h.Combo1.setListIndex(liste[0]);
        h.Combo2.setListIndex(liste[1]);
        h.Combo3.setListIndex(liste[2]);
        h.Combo4[0].setListIndex(liste[3]);
        h.Combo4[1].setListIndex(liste[4]);
    }
};

using DdtTwoRoutes = AcceptanceTest;

TEST_F(DdtTwoRoutes, AShortLayoutPrintsTheSameDdtFromTheAcceptanceAndFromTheGoodsIssue)
{
    // The company's DDT layout, cut after half its lines.
    writeDdtLayout();
    const std::string lyb = companyFile("ambrelo.lyb");
    std::vector<std::string> lines = readText(lyb);
    ASSERT_GT(lines.size(), 2u);
    lines.resize(lines.size() / 2);
    writeText(lyb, lines);
    const std::string rto = amb::report::printFilePath(install());
    host.answerWhenShown("Il numero DDT 45 è già stato utilizzato: registrarlo ugualmente?",
                         MsgResult::Yes);
    host.answerWhenShown("Stampare il documento di trasporto?", MsgResult::Yes);
    host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
    host.answerWhenShown("Stampa altra copia?", MsgResult::No);
    host.answerWhenShown(
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?", MsgResult::No);

    // From the acceptance of the quote: DDT 45 of 05/03/2024 at 10:00, no stock issue.
    storeQuote(quote());
    startProgram();
    clickAccept(1, MsgResult::Yes, MsgResult::Yes);
    ASSERT_TRUE(transport().visible());
    transport().Combo1.setListIndex(0);
    transport().Text3[ambpre::casellaNumeroDdt].setText("45");
    transport().Text3[ambpre::casellaDataDdt].setText("05/03/2024");
    transport().Text3[ambpre::casellaDataTrasporto].setText("05/03/2024");
    transport().Text3[ambpre::casellaOraTrasporto].setText("10:00");
    transport().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    rows().scarica.setValue(forms::CheckBox::Unchecked);
    const Testata testata = Testata::di(transport());
    const std::vector<amb::docedit::RigaDoc> righe = rows().righe.righe;
    std::filesystem::remove(rto);
    rows().comando[ambpre::accettaConferma].click();
    const std::string fromAcceptance = readBytes(rto);
    ASSERT_FALSE(fromAcceptance.empty());
    for (const char* shown : {"ROSSI MARIO", "VENDITA", "VITI A TESTA PIANA"})
        ASSERT_NE(fromAcceptance.find(shown), std::string::npos) << shown;

    // The same DDT from the goods issue program: the same customer, header and rows.
    std::unique_ptr<ambbol::Program> issue;
    ambtest::startModule(issue, host, install(),
                         amb::launch::moduleArguments(amb::launch::readTokens(install()), 0, 1),
                         ambtest::Messages::Acknowledged);
    ambbol::Ambbol& header = issue->ambbol();
    header.HScroll1.setValue(2);
    ASSERT_EQ(vb::trim(header.Text2[0].text()), "ROSSI MARIO");
    testata.in(header);
    header.bottone[ambbol::bottoneContinua].click();
    ambbol::Ambbola& issueRows = issue->ambbola();
    ASSERT_TRUE(issueRows.visible());
    issueRows.scarica.setValue(forms::CheckBox::Unchecked);
    issueRows.righe.righe = righe;
    std::filesystem::remove(rto);
    issueRows.comando[amb::docedit::righeConferma].click();
    EXPECT_EQ(readBytes(rto), fromAcceptance);
}

} // namespace
