// The verification list marking documents in one process while, in another, the same issued
// invoices have their first instalment moved through the invoicing program's editor and are
// collected through the collections program's window, each driven through its own forms. Each
// invoice is held open in both windows while the list marks it ("Elenca", the rental type and
// the VAT not shown, by clicks on their cells), so that their saves meet a record changed since
// they read it; Nessuno runs halfway through, and Nessuno and Tutti again at the end over rows
// loaded before every one of those changes. Every mark and every change survive. Then the
// invoicing program reorders the archive while the list is open: a mark on a row loaded
// before is refused and the list reloads; nothing lands in another document.

#include "tax/ambdope/ambivak.h"
#include "tax/ambdope/tests/ambdope_fixture.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/incpag/program.h"
#include "common/launch/launch.h"
#include "platform/testing/grid_rows.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/tests/new_invoice.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using amb::records::RecFattura;
using ambtest::rowOf;

constexpr int documenti = 500;

class VerificationWindows : public ambtest::DopeProgram
{
protected:
    void SetUp() override
    {
        putInvoicingSetting();
        for (int i = 1; i <= documenti; ++i)
            putDoc("fte", i, stored(i));
    }
    // Invoice i as stored: 100 + i and its VAT on line 1, one instalment of the whole due on
    // 31/03/2014, marked reported, VAT shown; every third one a rental of type 2.
    static RecFattura stored(int i)
    {
        RecFattura h = ambtest::documento(1, std::to_string(i), 100 + i, 22);
        h.rata[0] = 100 + i + 22;
        h.scadenza[0] = "31032014";
        h.leasing = i % 3 == 0 ? "2" : "0";
        h.ivanonesposta = "0";
        return h;
    }
    // The clicks on the flag cells of invoice m's row: the cell before and after each.
    struct Segno
    {
        int colonna;
        const char* prima;
        const char* dopo;
    };
    static std::vector<Segno> segni(int m)
    {
        std::vector<Segno> out;
        if (m % 3 == 0) {
            out.push_back({ambdope::colonnaNoleggio, "SI", "NO"});
            if (m % 2 == 1) // on again: its type comes back
                out.push_back({ambdope::colonnaNoleggio, "NO", "SI"});
        } else if (m % 5 == 0) {
            out.push_back({ambdope::colonnaNoleggio, "NO", "SI"}); // no type before: "1"
        }
        if (m % 7 == 0)
            out.push_back({9, "NO", "SI"}); // NE
        return out;
    }
    // The rental type and the VAT-not-shown mark invoice i has after its clicks.
    static std::string noleggio(int i)
    {
        if (i % 3 == 0)
            return i % 2 == 1 ? "2" : "0";
        return i % 5 == 0 ? "1" : "0";
    }
    static std::string nonEsposta(int i) { return i % 7 == 0 ? "1" : "0"; }
    // Clicks the cell (r, c) that shows `prima`; false unless it then shows `dopo`.
    bool clickMark(int r, int c, const std::string& prima, const std::string& dopo)
    {
        if (window().elenco.textMatrix(r, c) != prima)
            return false;
        window().elenco.userClickCell(r, c);
        return window().elenco.textMatrix(r, c) == dopo;
    }
    std::string step(const char* what, int m) const
    {
        return root() + "/" + what + std::to_string(m);
    }
    ambdope::Ambivak& window() { return program->ambivak(); }

    // The other desk, invoice by invoice: the invoice opened in the invoicing program's editor
    // and in the collections window; the list's mark of it waited for; then the first
    // instalment moved to 30/04/2014 in the editor and stored, and collected in full on
    // 02/05/2014, the entry proposed (if any) left unposted.
    bool changeAndCollect()
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        own.answerWhenShown("Desideri aggiornare l'eventuale movimento contabile?",
                            forms::MsgResult::No);
        own.answerWhenShown("Desideri aggiornare anche gli eventuali movimenti di magazzino?",
                            forms::MsgResult::No);
        std::unique_ptr<ambfte::Program> editor;
        ambtest::startModule(editor, own, install(), {}, ambtest::Messages::Acknowledged);
        ambtest::HeadlessHost collectHost;
        collectHost.setAutoAcknowledge(true);
        amb::incpag::Program collections(
            collectHost, install(),
            amb::launch::moduleArguments(amb::launch::readTokens(install()), 0),
            amb::payments::Side::Collections);
        collections.start();
        for (int m = 1; m <= documenti; ++m) {
            ambfte::Ambfte& list = editor->ambfte();
            list.show();
            const int r = rowOf(list.elenco, 0, std::to_string(m));
            if (r == 0) {
                ADD_FAILURE() << "invoice " << m << " is not in the invoicing program's list";
                return false;
            }
            list.elenco.userClickCell(r, 2);
            ambfte::Ambftea& ed = editor->ambftea();
            amb::ambinc::Ambinc& due = collections.ambinc();
            due.bottone[1].click(); // "Aggiorna"
            const int p = rowOf(due.elenco, 0, std::to_string(m));
            if (!ed.visible() || p == 0) {
                ADD_FAILURE() << "invoice " << m << " not opened: editor " << ed.visible()
                              << ", collections row " << p;
                return false;
            }
            due.elenco.userClickCell(p, 0);
            amb::ambinc::Ambinca& pay = collections.ambinca();
            if (!pay.visible() || !ambtest::markStep(step("open", m)) ||
                !ambtest::waitForStep(step("marked", m)))
                return false;

            ed.dsca[0].setText("30/04/2014");
            ed.bottone[1].click();
            if (ed.visible()) {
                ADD_FAILURE() << "the editor did not store invoice " << m;
                return false;
            }
            if (editor->ambftec().visible())
                editor->ambftec().bottone[0].click();
            pay.dver[0].setText("02/05/2014");
            pay.ver[0].setText(std::to_string(100 + m + 22));
            pay.bottone[1].click();
            if (pay.visible()) {
                ADD_FAILURE() << "the collection of invoice " << m << " was not stored";
                return false;
            }
            if (collections.ambincc().visible())
                collections.ambincc().bottone[0].click();
        }
        return true;
    }

    // Every invoice as the other desk left it, with mark `mark(i)`: its instalment's due date
    // moved, collected in full.
    void expectChanged(const std::function<std::string(int)>& mark)
    {
        vb::Err err;
        vb::Archive<RecFattura> fte(err);
        ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
        for (int i = 1; i <= documenti; ++i) {
            SCOPED_TRACE(i);
            const RecFattura h = fte.get(i);
            EXPECT_EQ(h.spesometro, mark(i));
            EXPECT_EQ(h.leasing, noleggio(i));
            EXPECT_EQ(h.ivanonesposta, nonEsposta(i));
            EXPECT_EQ(vb::trim(h.numero), std::to_string(i));
            EXPECT_EQ(h.scadenza[0], "30042014");
            EXPECT_DOUBLE_EQ(h.rata[0], 100 + i + 22);
            EXPECT_DOUBLE_EQ(h.pagato[0], 100 + i + 22);
            EXPECT_EQ(h.datapagamento[0], "02052014");
        }
    }
    // The archive is `before` with every mark at `mark`: no other byte of a record changed.
    void expectOnlyMarks(const std::string& before, char mark)
    {
        std::string expected = before;
        for (std::size_t at = 452; at < expected.size(); at += 522)
            expected[at] = mark;
        const std::string bytes = readBytes(companyFile("ambrelo.fte"));
        ASSERT_EQ(bytes.size(), 522u * documenti);
        for (int i = 0; i < documenti; ++i)
            EXPECT_EQ(bytes.substr(522u * static_cast<std::size_t>(i), 522),
                      expected.substr(522u * static_cast<std::size_t>(i), 522))
                << i + 1;
    }
};

} // namespace

TEST_F(VerificationWindows, MarksClickedNessunoAndTuttiMeetTheEditorAndTheCollectionsAndAllSurvive)
{
    startProgram();
    form().Combo5.setListIndex(0);
    form().bottonex.click();
    ASSERT_EQ(window().righe, documenti + 1);
    // The odd documents are clicked while the other desk holds them open: out (SI to NO) in
    // the first half; Nessuno then, while the other desk goes on; in the second half the odd
    // ones clicked back in (NO to SI). The rental type and VAT-not-shown cells of segni().
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return changeAndCollect();
        for (int m = 1; m <= documenti; ++m) {
            if (!ambtest::waitForStep(step("open", m)))
                return false;
            const int r = rowOf(window().elenco, 0, std::to_string(m));
            if (r == 0)
                return false;
            if (m % 2 == 1) {
                const bool primi = m <= documenti / 2;
                if (!clickMark(r, ambdope::colonnaElenca, primi ? "SI" : "NO", primi ? "NO" : "SI"))
                    return false;
            }
            for (const Segno& k : segni(m))
                if (!clickMark(r, k.colonna, k.prima, k.dopo))
                    return false;
            if (!ambtest::markStep(step("marked", m)))
                return false;
            if (m == documenti / 2)
                window().bottone[ambdope::verificaNessuno].click();
        }
        return true;
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);
    EXPECT_TRUE(shown().empty());
    expectChanged([](int i) { return i > documenti / 2 && i % 2 == 1 ? "1" : "0"; });

    // The list's rows were loaded before any of the other desk's changes: each mark puts its
    // byte alone into the record as it is now.
    const std::string changed = readBytes(companyFile("ambrelo.fte"));
    window().bottone[ambdope::verificaNessuno].click();
    expectOnlyMarks(changed, '0');
    window().bottone[ambdope::verificaTutti].click();
    expectOnlyMarks(changed, '1');
    expectChanged([](int) { return "1"; });
    EXPECT_TRUE(shown().empty());
}

// While this program holds the company, the invoicing program of another desk cannot reorder
// the invoices under its list: the reorder is refused before it reads anything, the archive stays
// as the list loaded it, and every mark lands in its own document.
TEST_F(VerificationWindows, TheInvoicingProgramOfAnotherDeskCannotReorderUnderTheList)
{
    // Stored against their numbers' order: record i holds invoice documenti + 1 - i.
    for (int i = 1; i <= documenti; ++i)
        putDoc("fte", i, stored(documenti + 1 - i));
    startProgram();
    form().Combo5.setListIndex(0);
    form().bottonex.click();
    ASSERT_EQ(window().righe, documenti + 1);
    ASSERT_EQ(vb::trim(window().elenco.textMatrix(1, 0)), std::to_string(documenti));
    const std::string path = companyFile("ambrelo.fte");
    const std::string loaded = readBytes(path);
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            if (!ambtest::waitForStep(step("before", 0)))
                return false;
            ambtest::HeadlessHost own;
            own.setAutoAcknowledge(true);
            std::unique_ptr<ambfte::Program> invoicing;
            ambtest::startModule(invoicing, own, install(), {}, ambtest::Messages::Acknowledged);
            ambfte::Ambfte& list = invoicing->ambfte();
            list.show();
            list.bottone[2].click();
            list.bottone[7].click(); // by number
            const bool refused =
                !own.messages().empty() &&
                own.lastMessage().text.find("anche sugli altri computer") != std::string::npos;
            if (!refused)
                ADD_FAILURE() << "the reorder was not refused: "
                              << (own.messages().empty() ? "" : own.lastMessage().text);
            return refused && ambtest::markStep(step("refused", 0));
        }
        return ambtest::markStep(step("before", 0)) && ambtest::waitForStep(step("refused", 0));
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);
    EXPECT_TRUE(readBytes(path) == loaded) << "the archive was reordered under the list";

    // The list's rows are the archive's: every fifth invoice marked out lands in its document.
    for (int m = 5; m <= documenti; m += 5)
        ASSERT_TRUE(clickMark(rowOf(window().elenco, 0, std::to_string(m)), ambdope::colonnaElenca,
                              "SI", "NO"))
            << m;
    EXPECT_TRUE(shown().empty());
    const std::string bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 522u * documenti);
    for (int i = 1; i <= documenti; ++i) {
        RecFattura expected = stored(documenti + 1 - i);
        expected.spesometro = (documenti + 1 - i) % 5 == 0 ? "0" : "1";
        EXPECT_EQ(bytes.substr(522u * static_cast<std::size_t>(i - 1), 522),
                  vb::encodeRecord(expected))
            << i;
    }
}
