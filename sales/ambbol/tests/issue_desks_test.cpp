// Two desks issuing goods with a DDT each at the same moment, on the same articles: every row
// of both goes in as its own movement, each article ends at its stock less both issues, and
// the two DDTs carry different numbers. The same with a desk loading goods by hand in the
// warehouse register while the other issues its DDT.

#include "sales/ambbol/tests/ambbol_fixture.h"

#include "common/archives/ddt_register.h"
#include "common/docedit/testing/row_fill.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/ambmagc.h"
#include "sales/ambmag/program.h"

#include <map>
#include <set>
#include <utility>

namespace {

using amb::records::RecMovMag;

constexpr int articoli = 20;
constexpr int righe = 200;
constexpr double giacenza = 1000;

// A host on which something else happens while the print question is shown: after the DDT's
// number was found free and before its registration.
class RacingHost : public ambtest::HeadlessHost
{
public:
    forms::MsgResult msgBox(const std::string& text, forms::MsgStyle style,
                            const std::string& title) override
    {
        if (text == "Stampare il documento di trasporto?" && meanwhile) {
            // Once: a confirmation again after a refusal goes straight on.
            const std::function<void()> now = std::move(meanwhile);
            meanwhile = nullptr;
            now();
        }
        return HeadlessHost::msgBox(text, style, title);
    }
    std::function<void()> meanwhile;
};

class IssueDesks : public IssueProgramOn<RacingHost>
{
protected:
    void SetUp() override
    {
        putCustomer(1, "ROSSI SRL");
        for (int n = 1; n <= articoli; ++n)
            putArticle(n, "A" + std::to_string(n), giacenza);
    }
    // One desk: 200 rows over the articles in turn, each of `process` pieces, confirmed
    // without a print. With `bothChecked`, neither desk registers before both found the
    // number free: one of them finds it taken under the register's lock, is proposed the next
    // one and confirms again on it.
    bool desk(int process, bool bothChecked)
    {
        startProgram("1");
        host.answerWhenShown("Stampare il documento di trasporto?", forms::MsgResult::No);
        start().bottone[ambbol::bottoneContinua].click();
        amb::docedit::testing::fillRows(
            rows().righe, righe, [](int r) { return (r - 1) % articoli + 1; }, process, 10);
        // Both desks have their DDT open before either confirms.
        if (!ambtest::markStep(companyFile("ready" + std::to_string(process))) ||
            !ambtest::waitForStep(companyFile("ready" + std::to_string(3 - process))))
            return false;
        bool checked = !bothChecked;
        if (bothChecked)
            host.meanwhile = [&] {
                checked =
                    ambtest::markStep(companyFile("checked" + std::to_string(process))) &&
                    ambtest::waitForStep(companyFile("checked" + std::to_string(3 - process)));
            };
        for (int attempt = 0; attempt < 2 && rows().visible(); ++attempt)
            confirm();
        for (const auto& m : host.messages())
            if (m.text == "Il numero 1 è già stato usato da un altro documento: si propone il "
                          "numero 2" &&
                !ambtest::markStep(companyFile("refused" + std::to_string(process))))
                return false;
        return checked && !rows().visible() && start().visible();
    }
};

TEST_F(IssueDesks, TwoDesksIssuingAtOnceKeepEveryMovementAndTakeTwoNumbers)
{
    const auto done = ambtest::inTwoProcesses([&](int process) { return desk(process, true); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    // The desk that registered second was told its number had been taken.
    EXPECT_NE(vb::fileExists(companyFile("refused1")), vb::fileExists(companyFile("refused2")));

    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 2 * righe);
    // Each desk's 200 movements under its one stamp, 10 of each article.
    std::map<double, std::map<int, int>> perStamp;
    std::map<double, double> quantityOfStamp;
    for (long n = 1; n <= 2 * righe; ++n) {
        const RecMovMag m = movement(n);
        EXPECT_EQ(m.tipo, 1);
        ++perStamp[m.marcatempo][m.articolo];
        quantityOfStamp[m.marcatempo] = m.quantita;
    }
    ASSERT_EQ(perStamp.size(), 2u);
    std::set<double> quantities;
    for (const auto& [stamp, byArticle] : perStamp) {
        EXPECT_EQ(byArticle.size(), static_cast<size_t>(articoli));
        for (const auto& [article, count] : byArticle)
            EXPECT_EQ(count, righe / articoli) << article;
        quantities.insert(quantityOfStamp[stamp]);
    }
    EXPECT_EQ(quantities, (std::set<double>{1, 2}));
    // 10 rows of 1 and 10 of 2 from every article.
    for (int n = 1; n <= articoli; ++n) {
        EXPECT_DOUBLE_EQ(article(n).disponibile, giacenza - 30) << n;
        EXPECT_DOUBLE_EQ(article(n).qtavenduta, 30) << n;
    }
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 2);
    EXPECT_EQ((std::set<int>{ddt(1).numero, ddt(2).numero}), (std::set<int>{1, 2}));
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).lastNumber, 2);
    // Each DDT links its own desk's movements.
    EXPECT_EQ((std::set<double>{ddt(1).marcatempo, ddt(2).marcatempo}),
              (std::set<double>{perStamp.begin()->first, perStamp.rbegin()->first}));
}

// A desk loading goods by hand in the warehouse register ("Carico di magazzino") at the same
// moment another issues its DDT (`desk` above) on the same articles: both keep every movement
// and each article ends at its stock plus what was loaded less what was issued.
TEST_F(IssueDesks, ALoadByHandAndAnIssueAtOnceKeepEveryMovementAndTheStockTheSum)
{
    constexpr int caricati = 2; // pieces a row of the load
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 1)
            return desk(1, false);
        ambtest::HeadlessHost magHost;
        std::unique_ptr<ambmag::Program> mag;
        ambtest::startModule(mag, magHost, install(), {}, ambtest::Messages::Acknowledged);
        mag->ambmag().bottone[ambmag::bottoneCarico].click();
        ambmag::Ambmagc& load = mag->ambmagc();
        if (!load.visible())
            return false;
        amb::docedit::testing::fillRows(
            load.righe, righe, [](int r) { return (r - 1) % articoli + 1; }, caricati, 4);
        load.Text1[0].setText("Carico manuale");
        load.text.setText(vb::today(install()).format());
        if (!ambtest::markStep(companyFile("ready2")) ||
            !ambtest::waitForStep(companyFile("ready1")))
            return false;
        load.comando[amb::docedit::righeConferma].click();
        return !load.visible() && mag->ambmag().visible();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 2 * righe);
    // Per kind (0 load, 1 issue) and article: how many movements, how many pieces.
    std::map<int, std::map<int, std::pair<int, double>>> byKind;
    for (long n = 1; n <= 2 * righe; ++n) {
        const RecMovMag m = movement(n);
        auto& [count, pieces] = byKind[m.tipo][m.articolo];
        ++count;
        pieces += m.quantita;
    }
    ASSERT_EQ(byKind.size(), 2u);
    for (const auto& [tipo, perArticle] : byKind) {
        EXPECT_EQ(perArticle.size(), static_cast<size_t>(articoli)) << tipo;
        for (const auto& [a, countAndPieces] : perArticle)
            EXPECT_EQ(countAndPieces.first, righe / articoli) << tipo << " " << a;
    }
    for (int n = 1; n <= articoli; ++n) {
        const double loaded = byKind[0][n].second;
        const double issued = byKind[1][n].second;
        EXPECT_DOUBLE_EQ(loaded, caricati * righe / articoli) << n;
        EXPECT_DOUBLE_EQ(issued, righe / articoli) << n;
        EXPECT_DOUBLE_EQ(article(n).disponibile, giacenza + loaded - issued) << n;
        EXPECT_DOUBLE_EQ(article(n).qtavenduta, issued) << n;
    }
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    EXPECT_EQ(ddt(1).numero, 1);
}

class IssueRacedFor : public IssueProgramOn<RacingHost>
{
};

TEST_F(IssueRacedFor, ANumberRegisteredElsewhereMeanwhileIsRefusedAndTheNextOneProposed)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 8);
    startProgram("1");
    host.answerWhenShown("Stampare il documento di trasporto?", forms::MsgResult::No);
    start().bottone[ambbol::bottoneContinua].click();
    enterRow(0, "vi", "2");
    ASSERT_EQ(rows().Text1[1].text(), "DDT n.1");
    const std::string anno = vb::ymdFromShown(start().Text3[ambbol::casellaData].text());
    host.meanwhile = [&] {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecDdt> bol(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(bol.open(companyFile("ambrelo.bol")));
        amb::records::RecDdt d;
        d.numero = 1;
        d.data = anno;
        ASSERT_TRUE(amb::archives::registerDdt(
            tot, bol, [&](const std::string& n) { return companyFile(n); }, d, {}));
    };
    const std::string art = readBytes(companyFile("ambrelo.art"));
    confirm();
    EXPECT_EQ(host.lastMessage().text,
              "Il numero 1 è già stato usato da un altro documento: si propone il numero 2");
    // Nothing of this DDT went in; the form stays open on the number proposed.
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);
    EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
    EXPECT_EQ(start().Text3[ambbol::casellaNumeroDdt].text(), "2");
    EXPECT_EQ(rows().Text1[1].text(), "DDT n.2");

    confirm();
    EXPECT_FALSE(rows().visible());
    ASSERT_EQ(counter(Slot::DocumentiTrasporto).count, 2);
    EXPECT_EQ(ddt(2).numero, 2);
    EXPECT_EQ(ddt(2).marcatempo, movement(1).marcatempo);
    EXPECT_EQ(vb::trim(movement(1).documento), "DDT n.2");
    EXPECT_DOUBLE_EQ(article(1).disponibile, 6);
}

} // namespace
