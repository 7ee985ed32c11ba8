// The ledger-movement window at the end of issuing: the proposal it shows for the invoice just
// saved, the movement it stores (journal entry, account progressives and counter, byte for
// byte), the rows it stores as they stand, its refusals and failed writes, going back, and the
// insertion and deletion of rows.

#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/invoices/invoice_store.h"
#include "common/invoices/unposted_documents.h"
#include "common/payments/journal.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/testing/file_size_limit.h"
#include "platform/vb/working_date.h"
#include "common/ambinc/ambxord.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using amb::records::RecConto;
using amb::records::RecMovimento;

static_assert(std::endian::native == std::endian::little);

template <class T> std::string bytesOf(T v)
{
    std::string out(sizeof v, '\0');
    std::memcpy(out.data(), &v, sizeof v);
    return out;
}

std::string padded(const std::string& text, size_t width)
{
    return text + std::string(width - text.size(), ' ');
}

// The chart: customer, VAT and revenue accounts, in code order, with progressives already.
constexpr const char* contoCliente = "01020003";
constexpr const char* contoIva = "02030004";
constexpr const char* contoRicavi = "05010001";

class LedgerMovement : public IssueProgram
{
public:
    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setPostingDescription(amb::archives::PostingDescription::FatturaEmessa,
                                    "Fattura $D a $N");
        });
        putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) {
            c.contocliente = contoCliente;
            c.contoricavi = contoRicavi;
            c.contoiva = contoIva;
        });
        putArticle();
        putAccount(1, contoCliente, "CLIENTI ITALIA", 5, 7);
        putAccount(2, contoIva, "IVA SU VENDITE", 5, 7);
        putAccount(3, contoRicavi, "RICAVI", 5, 7);
        // One entry stands in the journal already.
        RecMovimento earlier;
        earlier.data = "20260101";
        earlier.descrizione = "APERTURA";
        writeRecord("ambrelo.gio", 1, earlier);
        setCount(Slot::MovimentiContabili, 1);
    }

    // An invoice of 10 pieces at 10 with VAT at 22 %, issued on 1 March 2026: the window
    // shows its movement (customer 122 in debit, revenue 100 and VAT 22 in credit).
    void issueInvoice()
    {
        compose(ambemf::bottoneFattura, 10, 0, nextNumber());
        finish().text3[1].setText("01/03/2026");
        // An invoice an earlier case issued stands dated today: storing this one before it
        // is confirmed.
        host.answerWhenShown(amb::invoices::domandaDataPrecedente(vb::Date::parse("01/03/2026"),
                                                                  vb::today(install())),
                             forms::MsgResult::Yes);
        issue();
        ASSERT_TRUE(form().visible());
    }
    // 7 for the first invoice, then the number after the last one: no two invoices of a test
    // share a number.
    std::string nextNumber()
    {
        return std::to_string(std::max(7, counter(Slot::FattureEmesse).lastNumber + 1));
    }
    ambemf::Ambxord& form() { return program->ambxord(); }
    std::string code(int r)
    {
        return form().cn1[r].text() + form().cn2[r].text() + form().cn3[r].text();
    }

    // The files the movement writes, as bytes.
    struct Files
    {
        std::string gio, con, tot;
        bool operator==(const Files&) const = default;
    };
    Files files()
    {
        return {readBytes(companyFile("ambrelo.gio")), readBytes(companyFile("ambrelo.con")),
                readBytes(companyFile("ambrelo.tot"))};
    }
    // Account record n as stored, with its progressives as they should be.
    std::string accountWith(const std::string& con, long n, double dare, double avere)
    {
        std::string r =
            con.substr(static_cast<size_t>((n - 1) * RecConto::length), RecConto::length);
        r.replace(58, 8, bytesOf(dare));
        r.replace(66, 8, bytesOf(avere));
        return r;
    }
    // Stores with the store button; every message box it shows.
    std::vector<std::string> store()
    {
        host.clearMessages();
        form().bottone[1].click();
        std::vector<std::string> shown;
        for (const auto& m : host.messages())
            shown.push_back(m.text);
        return shown;
    }
};

TEST_F(LedgerMovement, TheIssuedInvoiceIsProposedAndItsEntryStoredByteForByte)
{
    issueInvoice();
    EXPECT_FALSE(customers().visible());
    EXPECT_EQ(form().caption(), "Estremi movimento contabile");
    EXPECT_EQ(form().text2.text(), "01/03/2026");
    EXPECT_EQ(form().Text1[0].text(), "Fattura 7 a ROSSI MARIO");
    EXPECT_EQ(form().Text1[1].text(), "");
    const std::array<std::array<std::string, 4>, 3> proposed{{
        {contoCliente, "CLIENTI ITALIA", "122", ""},
        {contoRicavi, "RICAVI", "", "100"},
        {contoIva, "IVA SU VENDITE", "", "22"},
    }};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const auto& p = proposed[static_cast<size_t>(r)];
        EXPECT_EQ(code(r), p[0]);
        EXPECT_EQ(form().ds[r].text(), p[1]);
        EXPECT_EQ(form().dare[r].text(), p[2]);
        EXPECT_EQ(form().avere[r].text(), p[3]);
    }
    EXPECT_EQ(code(3), "");
    // The account list holds the whole chart; the movement balances.
    ASSERT_EQ(form().List1.listCount(), 3);
    EXPECT_EQ(form().List1.list(2), "05.01.0001 " + padded("RICAVI", 40));
    EXPECT_FALSE(form().Label1[5].visible());
    EXPECT_FALSE(form().Label1[7].visible());
    EXPECT_TRUE(form().cn1[0].hasFocus());

    form().Text1[1].setText("FT 7/2026");
    const Files before = files();
    EXPECT_EQ(store(), std::vector<std::string>{});
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(customers().visible());

    const Files after = files();
    const std::string fte = readBytes(companyFile("ambrelo.fte"));
    ASSERT_GE(fte.size(), 452u);
    std::string entry = "20260301" + padded("Fattura 7 a ROSSI MARIO", 40) + bytesOf<int16_t>(0) +
                        padded("FT 7/2026", 20);
    const struct
    {
        int16_t side;
        const char* account;
        double amount;
    } stored[3] = {{0, contoCliente, 122}, {1, contoRicavi, 100}, {1, contoIva, 22}};
    for (const auto& s : stored)
        entry += bytesOf(s.side) + s.account + bytesOf(s.amount);
    for (int r = 3; r < 10; ++r)
        entry += bytesOf<int16_t>(0) + std::string(8, ' ') + bytesOf(0.0);
    // The link is the invoice header's stamp (offset 444 of its record), kind "1".
    entry += std::string(4, '\0') + fte.substr(444, 8) + "1" + std::string(31, '\0') +
             bytesOf<int16_t>(0);
    ASSERT_EQ(entry.size(), static_cast<size_t>(RecMovimento::length));
    ASSERT_EQ(after.gio.size(), 2u * RecMovimento::length);
    EXPECT_EQ(after.gio.substr(0, RecMovimento::length), before.gio);
    EXPECT_EQ(after.gio.substr(RecMovimento::length), entry);
    EXPECT_DOUBLE_EQ(read<RecMovimento>("ambrelo.gio", 2).collegamento,
                     doc().testata.marcatempo);

    ASSERT_EQ(after.con.size(), before.con.size());
    EXPECT_EQ(after.con.substr(0, 150), accountWith(before.con, 1, 5 + 122, 7));
    EXPECT_EQ(after.con.substr(150, 150), accountWith(before.con, 2, 5, 7 + 22));
    EXPECT_EQ(after.con.substr(300, 150), accountWith(before.con, 3, 5, 7 + 100));
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 2);
    EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 1);
}

TEST_F(LedgerMovement, RowsAreStoredAsTheyStandEvenUnbalanced)
{
    issueInvoice();
    // Revenue down to 90: the imbalance shows once the credit box is left, in near black.
    form().avere[1].setFocus();
    form().avere[1].setText("90");
    form().cn1[5].setFocus();
    EXPECT_TRUE(form().Label1[7].visible());
    EXPECT_EQ(form().Label1[5].foreColor(), forms::Color{9});
    EXPECT_NE(form().Label1[5].caption().find("10"), std::string::npos)
        << form().Label1[5].caption();
    // Row 3 on the revenue account again, typed with a decimal comma (12,50 is 12.5); row 4 an account
    // without amounts (emptied, stores nothing); row 5 a negative credit on the customer
    // account, which posts as that debit.
    const std::array<std::array<std::string, 5>, 3> typed{{
        {"05", "01", "0001", "", "12,50"},
        {"02", "03", "0004", "", ""},
        {"01", "02", "0003", "", "-3"},
    }};
    for (int r = 3; r < 6; ++r) {
        const auto& t = typed[static_cast<size_t>(r - 3)];
        form().cn1[r].setText(t[0]);
        form().cn2[r].setText(t[1]);
        form().cn3[r].setText(t[2]);
        form().dare[r].setText(t[3]);
        form().avere[r].setText(t[4]);
    }
    const Files before = files();
    EXPECT_EQ(store(), std::vector<std::string>{}); // no question about the imbalance
    EXPECT_EQ(code(4), "");

    const RecMovimento m = read<RecMovimento>("ambrelo.gio", 2);
    const struct
    {
        int16_t side;
        std::string account;
        double amount;
    } rows[6] = {{0, contoCliente, 122}, {1, contoRicavi, 90}, {1, contoIva, 22},
                 {1, contoRicavi, 12.5}, {0, "        ", 0},   {0, contoCliente, 3}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const auto riga = m.riga(r + 1);
        EXPECT_EQ(riga.segno, rows[r].side);
        EXPECT_EQ(riga.conto, rows[r].account);
        EXPECT_DOUBLE_EQ(riga.importo, rows[r].amount);
    }
    const std::string con = files().con;
    EXPECT_EQ(con.substr(0, 150), accountWith(before.con, 1, 5 + 122 + 3, 7));
    EXPECT_EQ(con.substr(150, 150), accountWith(before.con, 2, 5, 7 + 22));
    EXPECT_EQ(con.substr(300, 150), accountWith(before.con, 3, 5, 7 + 90 + 12.5));
}

TEST_F(LedgerMovement, ARefusedOrFailedStoreWritesNothingAndTheWindowStaysOpen)
{
    const std::string missing = "Uno o più conti selezionati non esistono";
    const std::string gio = companyFile("ambrelo.gio");
    struct Case
    {
        const char* what;
        std::function<void(LedgerMovement&)> before; // before the invoice is issued
        std::function<void(LedgerMovement&)> edit;   // on the window
        std::string message;
        bool focusOnFirstAccount;
        bool writesFail = false;
    };
    const std::vector<Case> cases = {
        {"amount without account",
         {},
         [](LedgerMovement& t) { t.form().dare[6].setText("10"); },
         missing,
         true},
        {"account not in the chart",
         {},
         [](LedgerMovement& t) {
             t.form().cn1[6].setText("09");
             t.form().cn2[6].setText("09");
             t.form().cn3[6].setText("0009");
             t.form().ds[6].setText("VECCHIO CONTO");
             t.form().avere[6].setText("1");
         },
         missing,
         true},
        {"empty chart", [](LedgerMovement& t) { t.setCount(Slot::Conti, 0); }, {}, missing, true},
        {"both amounts on one row",
         {},
         [](LedgerMovement& t) { t.form().dare[1].setText("5"); },
         "Riga 2: indicare l'importo in dare oppure in avere, non entrambi",
         false},
        {"journal full",
         [](LedgerMovement& t) { t.setCount(Slot::MovimentiContabili, 32767); },
         {},
         amb::payments::journalFullMessage,
         false},
        {"journal write fails",
         {},
         {},
         "Impossibile scrivere il file " + gio + ": il movimento non è stato registrato",
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before(*this);
        issueInvoice();
        if (c.edit)
            c.edit(*this);
        const Files before = files();
        std::vector<std::string> shown;
        if (c.writesFail) {
            // The journal's second record reaches past the limit; the chart and the
            // counters lie below it.
            ambtest::FileSizeLimit limit(500);
            ASSERT_TRUE(limit.active());
            shown = store();
        } else {
            shown = store();
        }
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(form().visible());
        EXPECT_FALSE(customers().visible());
        // The counter and the accounts are as they were, so the journal holds its one entry
        // (a write cut short may leave bytes past it, which count for nothing).
        const Files after = files();
        EXPECT_EQ(after.tot, before.tot);
        EXPECT_EQ(after.con, before.con);
        EXPECT_EQ(after.gio.substr(0, RecMovimento::length), before.gio);
        if (!c.writesFail) {
            EXPECT_EQ(after.gio.size(), before.gio.size());
        }
        if (c.focusOnFirstAccount) {
            EXPECT_TRUE(form().cn1[0].hasFocus());
            EXPECT_EQ(form().ds[6].text(), "");
        }
        program.reset();
        setCount(Slot::Conti, 3);
        setCount(Slot::MovimentiContabili, 1);
    }
}

TEST_F(LedgerMovement, GoingBackOrClosingStoresNothingAndTheNextInvoiceGetsItsOwn)
{
    struct Case
    {
        const char* what;
        std::function<void(ambemf::Ambxord&)> leave;
        bool unloaded;
    };
    for (const Case& c : {Case{"back", [](ambemf::Ambxord& f) { f.bottone[0].click(); }, false},
                          Case{"frame", [](ambemf::Ambxord& f) { f.userClose(); }, true}}) {
        SCOPED_TRACE(c.what);
        issueInvoice();
        const std::string number = vb::trim(
            read<amb::records::RecFattura>("ambrelo.fte", counter(Slot::FattureEmesse).count)
                .numero);
        const Files before = files();
        host.clearMessages();
        c.leave(form());
        EXPECT_FALSE(form().visible());
        EXPECT_EQ(form().loaded(), !c.unloaded);
        EXPECT_TRUE(customers().visible());
        EXPECT_TRUE(files() == before);
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
        // The invoice stays stored without its entry: the person is told which, and how to post
        // it, in the words the restore's end uses.
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text,
                  amb::invoices::daContabilizzare("fattura n. " + number, false));
        EXPECT_EQ(host.lastMessage().text.rfind(
                      "La fattura n. " + number + " resta da contabilizzare: per registrarne", 0),
                  0u);
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
        // The next invoice of the run gets its own movement, shown and stored.
        composeNext(ambemf::bottoneFattura, 5, 0, nextNumber());
        issue();
        ASSERT_TRUE(form().visible());
        EXPECT_EQ(form().dare[0].text(), "61");
        EXPECT_EQ(form().ds[1].text(), "RICAVI");
        EXPECT_EQ(store(), std::vector<std::string>{});
        EXPECT_DOUBLE_EQ(read<RecMovimento>("ambrelo.gio", 2).importo1, 61);
        program.reset();
        setCount(Slot::MovimentiContabili, 1);
    }
}

TEST_F(LedgerMovement, InsertAndDeleteMoveTheRowsBelowTheCurrentOne)
{
    struct Case
    {
        const char* what;
        int current;
        int button;
        std::array<int, 10> from; // the row each row's six boxes come from, -1 emptied
    };
    const Case cases[] = {
        {"delete row 3", 3, 3, {0, 1, 2, 4, 5, 6, 7, 8, 9, -1}},
        // The tenth row is filled: the insert would push it out, so it is refused.
        {"insert at row 0", 0, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"delete on row 9", 9, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"insert on row 9", 9, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    issueInvoice();
    ambemf::Ambxord& f = form();
    auto boxes = [&f](int r) {
        return std::array<std::string, 6>{f.cn1[r].text(), f.cn2[r].text(),  f.cn3[r].text(),
                                          f.ds[r].text(),  f.dare[r].text(), f.avere[r].text()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int r = 0; r < 10; ++r) {
            const std::string n = std::to_string(r);
            f.cn1[r].setText("1" + n);
            f.cn2[r].setText("2" + n);
            f.cn3[r].setText("300" + n);
            f.ds[r].setText("CONTO " + n);
            f.dare[r].setText(r % 2 ? "" : n + ".5");
            f.avere[r].setText(r % 2 ? n : "");
        }
        std::array<std::array<std::string, 6>, 10> was;
        for (int r = 0; r < 10; ++r)
            was[static_cast<size_t>(r)] = boxes(r);
        f.cn2[c.current].setFocus();
        f.bottone[c.button].click();
        for (int r = 0; r < 10; ++r) {
            SCOPED_TRACE(r);
            const int from = c.from[static_cast<size_t>(r)];
            const std::array<std::string, 6> expected =
                from < 0 ? std::array<std::string, 6>{} : was[static_cast<size_t>(from)];
            EXPECT_EQ(boxes(r), expected);
        }
    }
}

} // namespace
