// Two desks confirming the same year end through their windows: the second desk confirms
// while the first holds its check and has written nothing yet, or after the first posted, on a
// preview it made before; into the same account or into another one, on the same day or on
// another. Whatever the order, the balances are closed (opened) once and the second desk is
// told why it posted nothing. A desk posting entries between another desk's preview and its
// confirmation: the closing closes the balances as they then are, and the opening leaves out
// only a balance an opening entry opened meanwhile.
#include "shell/yearend/ambape.h"
#include "shell/yearend/ambchi.h"
#include "shell/yearend/ambchk.h"
#include "shell/yearend/year_end.h"
#include "shell/yearend/year_end_archives.h"
#include "shell/yearend/year_end_forms.h"

#include "shell/yearend/tests/yearend_fixture.h"

#include "platform/forms/application.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

using amb::yearend::YearEndContext;
using amb::yearend::YearEndForms;
using amb::yearend::YearEndWindow;
using forms::MsgResult;

namespace {

const char* const busy = "Un'altra postazione sta registrando la chiusura o l'apertura dei conti "
                         "di questa azienda: non è stato registrato nulla. Riprovare quando avrà "
                         "terminato";

// When the second desk confirms: while the first desk, past its check, writes its first entry,
// or once the first desk's posting has ended.
enum class When { BetweenCheckAndPosting, AfterPosting };

struct Case
{
    const char* what;
    When when;
    const char* secondInto;         // the second desk's account; the first's is the fixture's
    const char* told;               // what the second desk is told
    const char* secondOn = nullptr; // the second desk's date, when not the first's
};

// Entries another desk posts: a date as typed and the rows.
struct Posted
{
    const char* date;
    std::vector<amb::records::RigaMovimento> rows;
    const char* descrizione = "MOVIMENTO";
};

// One desk: its own host, forms and archives, made in its own process.
struct Desk
{
    explicit Desk(const vb::Installation& install)
        : forms{YearEndContext{app, install, [] { return 0; }, tipofunzione, primaattivazione}}
    {
        host.setAutoAcknowledge(true);
        app.start();
    }
    // The window of `name` shown as its menu entry does, on `date` into the account `code`
    // (group.ledger.account), analysed.
    template <class W> W& analysed(W& w, const std::string& date, const std::string& code)
    {
        w.text.setText(date);
        for (int i = 0; i < w.List1.listCount(); ++i)
            if (vb::left(w.List1.list(i), 10) == code)
                w.List1.userSelect(i);
        w.bottone[1].click();
        return w;
    }
    YearEndWindow& window(const std::string& name, const std::string& date, const std::string& code)
    {
        primaattivazione = 0;
        forms.show(name);
        if (name == "ambchi")
            return analysed(forms.ambchi(), date, code);
        return analysed(forms.ambape(), date, code);
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    int tipofunzione = 0;
    int primaattivazione = 0;
    YearEndForms forms;
};

class YearEndDesks : public YearEndCompany
{
protected:
    // The progressives rebuilt from the fixture's entries.
    void checkFirst()
    {
        Desk d(install());
        d.forms.show("ambchk");
        d.forms.ambchk().bottone[1].click();
        ASSERT_EQ(d.host.lastMessage().text.rfind("Verifica eseguita: ", 0), 0u)
            << d.host.lastMessage().text;
    }
    // Both desks analyse window `name` on `date`, the first into `firstInto`; then the
    // second confirms at the moment of `c`. False when a desk did not go as scripted.
    // `run` numbers the steps' files apart from those of an earlier run.
    bool twoDesks(const std::string& name, const std::string& date, const std::string& question,
                  const std::string& done, const std::string& firstInto, const Case& c, int run)
    {
        const std::string at = std::to_string(run) + ".";
        const std::string analysed = companyFile(at + "analysed"),
                          checked = companyFile(at + "checked"),
                          posted = companyFile(at + "posted"), told = companyFile(at + "told");
        const auto both = ambtest::inTwoProcesses([&](int process) {
            Desk d(install());
            YearEndWindow& w = process == 1
                                   ? d.window(name, date, firstInto)
                                   : d.window(name, c.secondOn ? c.secondOn : date, c.secondInto);
            if (!w.elenco.visible())
                return false;
            const std::string mine = analysed + std::to_string(process);
            if (!ambtest::markStep(mine) ||
                !ambtest::waitForStep(analysed + std::to_string(3 - process)))
                return false;
            d.host.answerNext(MsgResult::Yes, question);
            if (process == 1) {
                // The first yield of the posting comes after the check, before any entry.
                if (c.when == When::BetweenCheckAndPosting)
                    d.host.atDoEvents([&] {
                        (void)ambtest::markStep(checked);
                        (void)ambtest::waitForStep(told);
                    });
                w.bottone[1].click();
                return ambtest::markStep(posted) && d.host.lastMessage().text == done &&
                       !w.visible();
            }
            if (!ambtest::waitForStep(c.when == When::AfterPosting ? posted : checked))
                return false;
            w.bottone[1].click();
            const std::string shown = d.host.lastMessage().text;
            (void)ambtest::markStep(told);
            EXPECT_EQ(shown, c.told);
            // The window stays on its preview, its archives open.
            return shown == c.told && w.visible() && w.elenco.visible();
        });
        EXPECT_TRUE(both.first);
        EXPECT_TRUE(both.second);
        return both.first && both.second;
    }
    // The fixture's company with its progressives rebuilt and its balance sheet closed by one
    // desk to 31/12/2024 into 99.01.0001: cash 920 in debit, the supplier 220 in credit.
    void closedCompany()
    {
        putCompany();
        ASSERT_NO_FATAL_FAILURE(checkFirst());
        Desk d(install());
        d.window("ambchi", "31/12/2024", "99.01.0001");
        d.host.answerNext(MsgResult::Yes, "Confermi la chiusura dei conti");
        d.forms.ambchi().bottone[1].click();
        ASSERT_EQ(d.host.lastMessage().text, "Chiusura dei conti eseguita");
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 6);
    }
    // Another desk's entries, through the journal writer on archives of its own.
    bool postEntries(const std::vector<Posted>& entries)
    {
        amb::yearend::YearEndArchives files;
        if (!files.apricontabili(install(), 0))
            return false;
        amb::payments::EntryKind kind;
        kind.tipo = static_cast<int16_t>(amb::records::TipoMovimentoContabile::Ordinario);
        kind.blankRowsWithoutAccount = true;
        for (const Posted& p : entries) {
            std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
            for (size_t k = 0; k < p.rows.size(); ++k) {
                const RigaMovimento& r = p.rows[k];
                rows[k] = {record(r.conto), r.conto, r.segno == 0 ? r.importo : 0,
                           r.segno == 0 ? 0 : r.importo};
            }
            RecMovimento working;
            if (!amb::payments::registramovimento(files.tot, files.con, files.gio, working,
                                                  {p.date, p.descrizione, ""}, rows, kind))
                return false;
        }
        return true;
    }
    // Desk 1 makes its preview of window `name` on `date` into `into`, checked by `preview`;
    // desk 2 then posts `entries`; then desk 1 confirms with `question`, is asked `asked` (when
    // given) and answers `answer`, and is told `told` last. `posting`, when given, checks the
    // window at the first yield of the posting.
    bool entriesBetweenPreviewAndConfirmation(
        const std::string& name, const std::string& date, const std::string& into,
        const std::function<bool(YearEndWindow&)>& preview, const std::vector<Posted>& entries,
        const std::string& question, const std::string& told, int run,
        const std::string& asked = {}, MsgResult answer = MsgResult::Yes,
        const std::function<void(YearEndWindow&)>& posting = {})
    {
        const std::string at = std::to_string(run) + ".";
        const std::string previewed = companyFile(at + "previewed"),
                          posted = companyFile(at + "posted");
        const auto both = ambtest::inTwoProcesses([&](int process) {
            if (process == 2)
                return ambtest::waitForStep(previewed) && postEntries(entries) &&
                       ambtest::markStep(posted);
            Desk d(install());
            YearEndWindow& w = d.window(name, date, into);
            if (!w.elenco.visible() || !preview(w) || !ambtest::markStep(previewed) ||
                !ambtest::waitForStep(posted))
                return false;
            d.host.answerNext(MsgResult::Yes, question);
            if (!asked.empty())
                d.host.answerNext(answer, asked);
            if (posting)
                d.host.atDoEvents([&] { posting(w); });
            w.bottone[1].click();
            EXPECT_EQ(d.host.lastMessage().text, told);
            return d.host.lastMessage().text == told;
        });
        EXPECT_TRUE(both.first);
        EXPECT_TRUE(both.second);
        return both.first && both.second;
    }
};

const char* const openingDone =
    "Apertura dei conti eseguita. Eseguire il controllo contabile per riallineare i saldi dei "
    "conti.";

} // namespace

TEST_F(YearEndDesks, TwoDesksConfirmingTheClosingCloseTheBalancesOnce)
{
    const Case cases[] = {
        {"at once into the same account", When::BetweenCheckAndPosting, "99.01.0001", busy},
        {"at once into another account", When::BetweenCheckAndPosting, "99.02.0001", busy},
        {"after the posting into the same account", When::AfterPosting, "99.01.0001",
         "I conti patrimoniali sono già stati chiusi nel conto 99.01.0001 il 31/12/2024 "
         "(movimento n. 5): la chiusura non è stata ripetuta. Per rifarla annullare prima le "
         "registrazioni di chiusura"},
        {"after the posting into another account", When::AfterPosting, "99.02.0001",
         "I conti patrimoniali sono già stati chiusi il 31/12/2024 (movimento n. 5): la chiusura "
         "non è stata ripetuta. Per rifarla annullare prima le registrazioni di chiusura"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putCompany();
        checkFirst();
        if (!twoDesks("ambchi", "31/12/2024", "Confermi la chiusura dei conti",
                      "Chiusura dei conti eseguita", "99.01.0001", c, ++n))
            continue;
        // The fixture's four entries and one closing entry for each balance: cash 920 in
        // debit, the supplier 220 in credit.
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 6);
        EXPECT_EQ(entryText(5), "D 99010001 / A 02060001 920");
        EXPECT_EQ(entryText(6), "D 28030001 / A 99010001 220");
        EXPECT_EQ(account("02060001").progavere, 300 + 920);
        EXPECT_EQ(account("99020001").progdare, 0);
        expectProgressivesFollowTheRows();
    }
}

TEST_F(YearEndDesks, TwoDesksConfirmingTheOpeningOpenTheBalancesOnce)
{
    const char* const opened = openedBefore;
    const Case cases[] = {
        {"at once into the same account", When::BetweenCheckAndPosting, "99.02.0001", busy},
        {"at once into another account", When::BetweenCheckAndPosting, "99.01.0001", busy},
        {"after the posting into the same account", When::AfterPosting, "99.02.0001", opened},
        {"after the posting into another account", When::AfterPosting, "99.01.0001", opened},
        {"at once on another day into another account", When::BetweenCheckAndPosting, "99.01.0001",
         busy, "02/01/2025"},
        {"after the posting on another day into the same account", When::AfterPosting, "99.02.0001",
         opened, "02/01/2025"},
        {"after the posting on another day into another account", When::AfterPosting, "99.01.0001",
         opened, "02/01/2025"},
        {"after the posting in another month into another account", When::AfterPosting,
         "50.01.0001", opened, "15/03/2025"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(closedCompany());
        if (!twoDesks("ambape", "01/01/2025", "Confermi l'apertura dei conti", openingDone,
                      "99.02.0001", c, ++n))
            continue;
        {
            // A preview made afterwards on the second desk's day is refused at once.
            Desk d(install());
            YearEndWindow& w =
                d.window("ambape", c.secondOn ? c.secondOn : "01/01/2025", c.secondInto);
            EXPECT_EQ(d.host.lastMessage().text, opened);
            EXPECT_FALSE(w.elenco.visible());
        }
        // One opening entry for each closing balance, against the first desk's account.
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 8);
        EXPECT_EQ(entryText(7), "D 02060001 / A 99020001 920");
        EXPECT_EQ(entryText(8), "D 99020001 / A 28030001 220");
        EXPECT_EQ(account("02060001").progdare, 2640);
        EXPECT_EQ(account("02060001").dareprec, 920);
        EXPECT_EQ(account("28030001").avereprec, 220);
        expectProgressivesFollowTheRows();
    }
}

// Entries of the new year posted by another desk after the opening's preview: one described as
// the opening describes its entries opened its balance, which the opening leaves out and names
// at its end; ordinary ones, of a balance's amount or not, change nothing.
TEST_F(YearEndDesks, ABalanceOpenedByAnotherDeskAfterThePreviewIsLeftOutAndNamed)
{
    // The balances to open: cash 920 in debit, the supplier 220 in credit; the opening is of
    // 02/01/2025 into 99.02.0001.
    const std::vector<amb::records::RigaMovimento> cash{{0, "02060001", 920}, {1, "50010001", 920}};
    const std::vector<amb::records::RigaMovimento> supplier{{0, "50010001", 220},
                                                            {1, "28030001", 220}};
    const char* const byHand = "Apertura contabile";
    struct Case
    {
        const char* what;
        std::vector<Posted> entries;
        std::vector<std::string> left; // the balances left out, opened meanwhile
        const char* told;              // the end's message, when not the plain one
    };
    const std::string cashOpened =
        "\n02.06.0001 CONTO 02060001 920,00 Dare, aperto con il movimento n. 7 del 02/01/2025";
    const Case cases[] = {
        {"cash's balance, ordinary", {{"02/01/2025", cash}}, {}, nullptr},
        {"a collection of another amount",
         {{"02/01/2025", {{0, "02060001", 500}, {1, "51010001", 500}}}},
         {},
         nullptr},
        {"cash opened by hand", {{"02/01/2025", cash, byHand}}, {"02060001"}, nullptr},
        {"both opened by hand",
         {{"02/01/2025", cash, byHand}, {"03/01/2025", supplier, byHand}},
         {"02060001", "28030001"},
         "I conti sono già stati aperti nel conto 50.01.0001 il 02/01/2025 (movimento n. 7): "
         "l'apertura non è stata ripetuta. Per rifarla annullare prima le registrazioni di "
         "apertura"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(closedCompany());
        const std::string told =
            c.told != nullptr ? std::string(c.told)
            : c.left.empty()  ? std::string(openingDone)
                              : openingDone +
                                   std::string("\n\nIl conto seguente, aperto nel frattempo da una "
                                               "registrazione di apertura, non è stato aperto di "
                                               "nuovo:") +
                                   cashOpened;
        if (!entriesBetweenPreviewAndConfirmation(
                "ambape", "02/01/2025", "99.02.0001",
                [](YearEndWindow& w) { return w.elenco.textMatrix(1, 4) == "920,00"; }, c.entries,
                "Confermi l'apertura dei conti", told, ++n))
            continue;
        const long others = 6 + static_cast<long>(c.entries.size());
        const auto isLeft = [&c](const char* code) {
            return std::find(c.left.begin(), c.left.end(), code) != c.left.end();
        };
        const bool cashLeft = isLeft("02060001");
        const bool supplierLeft = isLeft("28030001");
        const long opened = (cashLeft ? 0 : 1) + (supplierLeft ? 0 : 1);
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, others + opened);
        if (!cashLeft) {
            EXPECT_EQ(entryText(others + 1), "D 02060001 / A 99020001 920");
        }
        if (!supplierLeft) {
            EXPECT_EQ(entryText(others + opened), "D 99020001 / A 28030001 220");
        }
        // The previous-year amounts are what opened each balance, once.
        if (c.told == nullptr) {
            EXPECT_EQ(ambtest::inCents(account("02060001").dareprec), 92000);
            EXPECT_EQ(ambtest::inCents(account("28030001").avereprec), 22000);
        }
        expectProgressivesFollowTheRows();
    }
}

// A closing confirmed after another desk posted into the year: when the balances moved, the
// preview shows them as they now are and the person is asked again; Yes closes those balances,
// No writes nothing. When they did not move, the closing posts at once.
TEST_F(YearEndDesks, AClosingConfirmedAfterAnotherDeskPostedShowsTheNewBalancesAndAsksAgain)
{
    const std::vector<amb::records::RigaMovimento> supplierIntoCash{{0, "02060001", 200},
                                                                    {1, "28030001", 200}};
    struct Case
    {
        const char* what;
        Posted entry;
        MsgResult answer;                          // to the question again, when asked
        std::vector<std::string> shown;            // the preview when asked again: the rows'
                                                   // code, Dare and Avere; none: not asked
        std::vector<std::string> closing;          // the closing entries
        std::map<std::string, long long> balances; // closing balances in cents
    };
    const Case cases[] = {
        {"200 from the supplier into cash within the year",
         {"01/06/2024", supplierIntoCash},
         MsgResult::Yes,
         {"02.06.0001  1.120,00", "28.03.0001 420,00 "},
         {"D 99010001 / A 02060001 1120", "D 28030001 / A 99010001 420"},
         {{"02060001", 112000}, {"28030001", -42000}, {"26030001", 0}}},
        {"the same on the closing date",
         {"31/12/2024", supplierIntoCash},
         MsgResult::Yes,
         {"02.06.0001  1.120,00", "28.03.0001 420,00 "},
         {"D 99010001 / A 02060001 1120", "D 28030001 / A 99010001 420"},
         {{"02060001", 112000}, {"28030001", -42000}, {"26030001", 0}}},
        {"the same, and the person says no",
         {"01/06/2024", supplierIntoCash},
         MsgResult::No,
         {"02.06.0001  1.120,00", "28.03.0001 420,00 "},
         {},
         {{"02060001", 0}, {"28030001", 0}, {"26030001", 0}}},
        {"the same after the closing date",
         {"10/01/2025", supplierIntoCash},
         MsgResult::Yes,
         {},
         {"D 99010001 / A 02060001 920", "D 28030001 / A 99010001 220"},
         {{"02060001", 92000}, {"28030001", -22000}, {"26030001", 0}}},
        {"cash emptied into an account the preview did not show",
         {"30/11/2024", {{0, "26030001", 920}, {1, "02060001", 920}}},
         MsgResult::Yes,
         {"28.03.0001 220,00 ", "26.03.0001  920,00"},
         {"D 28030001 / A 99010001 220", "D 99010001 / A 26030001 920"},
         {{"02060001", 0}, {"28030001", -22000}, {"26030001", 92000}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putCompany();
        checkFirst();
        const bool asked = !c.shown.empty();
        const bool closes = c.answer == MsgResult::Yes;
        // The preview at the first yield of the posting that follows the question again.
        std::vector<std::string> shown;
        const std::function<void(YearEndWindow&)> previewRows = [&shown](YearEndWindow& w) {
            for (int r = 1; r < w.elenco.rows() && !w.elenco.textMatrix(r, 2).empty(); ++r)
                shown.push_back(w.elenco.textMatrix(r, 2) + " " + w.elenco.textMatrix(r, 4) + " " +
                                w.elenco.textMatrix(r, 5));
        };
        if (!entriesBetweenPreviewAndConfirmation(
                "ambchi", "31/12/2024", "99.01.0001",
                [](YearEndWindow& w) {
                    return w.elenco.textMatrix(1, 5) == "920,00" &&
                           w.elenco.textMatrix(2, 4) == "220,00";
                },
                {c.entry}, "Confermi la chiusura dei conti",
                closes ? "Chiusura dei conti eseguita" : balancesChanged, ++n,
                asked ? balancesChanged : "", c.answer, asked && closes ? previewRows : nullptr))
            continue;
        if (asked && closes) {
            EXPECT_EQ(shown, c.shown);
        }
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 5 + static_cast<long>(c.closing.size()));
        for (size_t k = 0; k < c.closing.size(); ++k)
            EXPECT_EQ(entryText(6 + static_cast<long>(k)), c.closing[k]);
        for (const auto& [code, cents] : c.balances)
            EXPECT_EQ(ambtest::inCents(account(code).saldochiusura), cents) << code;
        // Once closed, every balance-sheet account but the closing one is at 0 on the closing
        // date.
        for (const auto& [code, sides] : rowsInForce("20241231")) {
            if (closes && amb::yearend::patrimoniale(code) && code != "99010001") {
                EXPECT_EQ(ambtest::inCents(sides.first - sides.second), 0) << code;
            }
        }
        expectProgressivesFollowTheRows();
    }
}
