// The year-end windows as a person drives them: the closing analysed, previewed and confirmed;
// the opening from another company; the check; the refusals of the entry boxes; the layout.
#include "shell/yearend/ambape.h"
#include "shell/yearend/ambchi.h"
#include "shell/yearend/ambchk.h"
#include "shell/yearend/year_end_forms.h"

#include "shell/yearend/tests/yearend_fixture.h"

#include "common/archives/company_use.h"
#include "common/archives/interrupted_reset.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/archives/tests/lost_extinction.h"
#include "common/payments/journal.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/order_row.h"
#include "platform/forms/application.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "shell/tables/testing/company_hold_check.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

using amb::yearend::YearEndContext;
using amb::yearend::YearEndForms;
using forms::MsgResult;

namespace {

class YearEndWindows : public YearEndCompany
{
protected:
    void SetUp() override
    {
        putCompany();
        app.start();
    }
    // Shows the window as its menu entry does.
    void open(const std::string& name, int mode = 0)
    {
        tipofunzione = mode;
        primaattivazione = 0;
        forms.show(name);
    }
    // Picks the chart line of `code` in the window's account list.
    template <class W> void pick(W& w, const std::string& code)
    {
        for (int i = 0; i < w.List1.listCount(); ++i)
            if (vb::left(w.List1.list(i), 10) == code)
                w.List1.userSelect(i);
    }
    // The opening window's company list set to `company` ("000", "001"...).
    void chooseCompany(amb::yearend::Ambape& w, const std::string& company)
    {
        for (int i = 0; i < w.Combo1.listCount(); ++i)
            if (vb::left(w.Combo1.list(i), 3) == company)
                w.Combo1.userSelect(i);
    }
    // The balance-sheet closing into 99.01.0001 to 31/12/2024 analysed ('Conferma').
    amb::yearend::Ambchi& closing()
    {
        open("ambchi");
        amb::yearend::Ambchi& w = forms.ambchi();
        w.text.setText("31/12/2024");
        pick(w, "99.01.0001");
        w.bottone[1].click();
        return w;
    }
    // The opening into `into` (99.02.0001) on `date` (01/01/2025) from `company` analysed
    // ('Conferma').
    amb::yearend::Ambape& opening(const std::string& company,
                                  const std::string& date = "01/01/2025",
                                  const std::string& into = "99.02.0001")
    {
        open("ambape");
        amb::yearend::Ambape& w = forms.ambape();
        chooseCompany(w, company);
        w.text.setText(date);
        pick(w, into);
        w.bottone[1].click();
        return w;
    }
    // The closing of the balance sheet confirmed through the window.
    void closeBalanceSheet()
    {
        amb::yearend::Ambchi& w = closing();
        ASSERT_TRUE(w.elenco.visible());
        host.answerNext(MsgResult::Yes, "Confermi la chiusura dei conti");
        host.answerNext(MsgResult::Ok, "Chiusura dei conti eseguita");
        w.bottone[1].click();
        ASSERT_FALSE(w.loaded());
    }
    // The debit and credit rows in force of `code` dated in 2025.
    std::pair<double, double> rowsOf2025(const std::string& code)
    {
        double dare = 0, avere = 0;
        for (long n = 1; n <= counter(Slot::MovimentiContabili).count; ++n) {
            const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
            if (m.annullato == 1 || vb::left(m.data, 4) != "2025")
                continue;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const RigaMovimento r = m.riga(k);
                if (vb::trim(r.conto) == code)
                    (r.segno == 0 ? dare : avere) += r.importo;
            }
        }
        return {dare, avere};
    }
    // Company 001 of 2024, whose chart holds cash closed at 920 in debit.
    void previousYearCompany()
    {
        installation().addCompany(1, "AZIENDA 2024", 2024);
        RecConto previous;
        previous.codice = "02060001";
        previous.saldochiusura = 920;
        onlyRecordOf1("ambrelo.con", previous, Slot::Conti);
    }
    // Record 1 of `file` of company 001 is `r`, the only one `slot` counts.
    template <class Rec> void onlyRecordOf1(const std::string& file, const Rec& r, Slot slot)
    {
        vb::Err err;
        vb::Archive<Rec> archive(err);
        ASSERT_TRUE(archive.open(companyFile(file, 1)));
        ASSERT_TRUE(archive.put(1, r));
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot", 1)));
        amb::records::RecContatore c;
        c.count = 1;
        ASSERT_TRUE(tot.write(slot, c));
    }
    // The opening's preview confirmed: 'Conferma', Yes, the final message acknowledged.
    void confirmOpening(amb::yearend::Ambape& w)
    {
        host.answerNext(MsgResult::Yes, "Confermi l'apertura dei conti");
        host.answerNext(MsgResult::Ok);
        w.bottone[1].click();
    }
    // Entries annulled as the journal program (`Blanked`) or a document's posting (`Marked`)
    // annuls them, their amounts taken off the progressives.
    void annul(std::initializer_list<long> entries, amb::payments::Annulment form)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<RecConto> con(err);
        vb::Archive<RecMovimento> gio(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        for (long n : entries)
            ASSERT_TRUE(amb::payments::annullamovimento(tot, con, gio, n, 0, form)) << n;
    }
    // Entries appended after the last one.
    void append(const std::vector<RecMovimento>& entries)
    {
        long n = counter(Slot::MovimentiContabili).count;
        for (const RecMovimento& m : entries)
            writeRecord("ambrelo.gio", ++n, m);
        setCount(Slot::MovimentiContabili, n);
    }
    // The check confirmed over the fixture's journal: what it finds lost named by `named`, the
    // accounts corrected, the window closed.
    void confirmCheckNaming(const std::string& named)
    {
        host.answerNext(MsgResult::Ok, named);
        host.answerNext(MsgResult::Ok, fixtureCorrected);
        forms.ambchk().bottone[1].click();
        EXPECT_FALSE(forms.ambchk().loaded());
    }
    // Issued invoice 15 counted without its rows file, as the check names it.
    static constexpr const char* invoice15Lost =
        "Fatture emesse memorizzate senza quanto serve loro:\n"
        "Fattura n. 15 del 02/03/2024: manca il file delle righe e nessun movimento di magazzino "
        "la riguarda";
    // Whether a message shown tells the person to annul something.
    bool toldToAnnul() const
    {
        for (const auto& m : host.messages())
            if (m.text.find("annull") != std::string::npos)
                return true;
        return false;
    }
    void expectLaidOut(const forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    int tipofunzione = 0;
    int primaattivazione = 0;
    // The company the main window shows.
    int companyInUse = 0;
    // The programs of this computer on each company, as the main program's launcher names them.
    YearEndForms forms{YearEndContext{
        app, install(), [this] { return companyInUse; }, tipofunzione, primaattivazione,
        [](int company) {
            return company == 0 ? std::vector<std::string>{"Anagrafica clienti"}
                                : std::vector<std::string>{"Gestione prima nota cassa"};
        }}};
};

} // namespace

TEST_F(YearEndWindows, TheClosingIsAnalysedPreviewedAndConfirmed)
{
    open("ambchi");
    amb::yearend::Ambchi& w = forms.ambchi();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), "Chiusura automatica conti patrimoniali");
    EXPECT_EQ(w.Text1[0].text(), "Chiusura contabile");
    expectLaidOut(w, "parameters");
    w.text.setText("31/12/2024");
    pick(w, "99.01.0001");
    EXPECT_EQ(w.codicescelto(), "99010001");
    EXPECT_EQ(vb::trim(w.desc.caption()), "CONTO 99010001");
    w.bottone[1].click();
    ASSERT_TRUE(w.elenco.visible());
    expectLaidOut(w, "preview");
    EXPECT_EQ(w.elenco.rows(), 28);
    EXPECT_EQ(w.elenco.textMatrix(1, 2), "02.06.0001");
    EXPECT_EQ(w.elenco.textMatrix(1, 5), "920,00");
    EXPECT_EQ(w.elenco.textMatrix(1, 4), "");
    EXPECT_EQ(w.elenco.textMatrix(2, 2), "28.03.0001");
    EXPECT_EQ(w.elenco.textMatrix(2, 4), "220,00");

    host.answerNext(MsgResult::Yes, "Confermi la chiusura dei conti");
    host.answerNext(MsgResult::Ok, "Chiusura dei conti eseguita");
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(entryText(5), "D 99010001 / A 02060001 920");
    EXPECT_EQ(entryText(6), "D 28030001 / A 99010001 220");
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 6).descrizione,
              vb::padRight("Chiusura contabile", 40));
}

TEST_F(YearEndWindows, AnAccountTheBoxesDoNotNameIsRefusedAndTheBoxesArePadded)
{
    struct Case
    {
        int mode;
        const char* date;
        const char* group;
        const char* message;
    };
    const Case cases[] = {
        {0, "31/12/2024", "77",
         "Il conto BILANCIO DI CHIUSURA non è stato indicato "
         "correttamente"},
        {1, "31/12/2024", "77", "Il conto PROFITTI E PERDITE non è stato indicato correttamente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open("ambchi", c.mode);
        amb::yearend::Ambchi& w = forms.ambchi();
        w.text.setText(c.date);
        w.Text1[3].setText(c.group);
        w.Text1[4].setText("01");
        w.Text1[5].setText("0001");
        host.answerNext(MsgResult::Ok, c.message);
        w.bottone[1].click();
        EXPECT_FALSE(w.elenco.visible());
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
        w.bottone[0].click();
    }
    // Leaving the account box pads the parts and looks the account up.
    open("ambchi");
    amb::yearend::Ambchi& w = forms.ambchi();
    w.Text1[3].setFocus();
    w.Text1[3].userEdit("2");
    w.Text1[4].setFocus();
    w.Text1[4].userEdit("6");
    w.Text1[5].setFocus();
    w.Text1[5].userEdit("1");
    w.Text1[0].setFocus();
    EXPECT_EQ(w.codicescelto(), "02060001");
    EXPECT_EQ(vb::trim(w.desc.caption()), "CONTO 02060001");
}

TEST_F(YearEndWindows, TheOpeningReadsAnotherCompanysClosingBalances)
{
    previousYearCompany();
    open("ambape");
    amb::yearend::Ambape& w = forms.ambape();
    ASSERT_TRUE(w.visible());
    expectLaidOut(w, "parameters");
    for (int i = 0; i < w.Combo1.listCount(); ++i)
        if (vb::left(w.Combo1.list(i), 3) == "001")
            w.Combo1.userSelect(i);
    w.text.setText("01/01/2025");
    pick(w, "99.02.0001");
    host.answerNext(MsgResult::Yes);
    w.bottone[1].click();
    ASSERT_TRUE(w.elenco.visible());
    EXPECT_EQ(w.elenco.textMatrix(1, 2), "02.06.0001");
    EXPECT_EQ(w.elenco.textMatrix(1, 4), "920,00");
    host.answerNext(MsgResult::Yes, "Confermi l'apertura dei conti");
    host.answerNext(MsgResult::Ok, "Apertura dei conti eseguita. Eseguire il controllo contabile "
                                   "per riallineare i saldi dei conti.");
    w.bottone[1].click();
    EXPECT_EQ(entryText(5), "D 02060001 / A 99020001 920");
    EXPECT_EQ(account("02060001").dareprec, 920);

    // A company whose folder is missing is said and nothing is posted.
    installation().addCompany(2, "AZIENDA SENZA CARTELLA", 2023);
    std::filesystem::remove_all(install().companyFolder(2));
    open("ambape");
    for (int i = 0; i < w.Combo1.listCount(); ++i)
        if (vb::left(w.Combo1.list(i), 3) == "002")
            w.Combo1.userSelect(i);
    pick(w, "99.02.0001");
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Ok, "La cartella dell'azienda 002 non esiste: i suoi conti non "
                                   "possono essere letti");
    w.bottone[1].click();
    EXPECT_FALSE(w.elenco.visible());
    EXPECT_FALSE(std::filesystem::exists(install().companyFolder(2)));
}

TEST_F(YearEndWindows, TheCheckWaitsForTheOtherProgramsThenRebuildsTheProgressivesAndCloses)
{
    open("ambchk");
    amb::yearend::Ambchk& w = forms.ambchk();
    ASSERT_TRUE(w.visible());
    expectLaidOut(w, "");
    // A module of this company holds it: named, and not the module of another company.
    {
        vb::Err err;
        const vb::FileLock module =
            amb::archives::useCompany(err, install().companyFile(0, "ambrelo.tot"));
        ASSERT_TRUE(module.locked());
        host.answerNext(MsgResult::Ok,
                        "Prima di procedere al controllo contabile è necessario chiudere i "
                        "programmi di Ambrelo in uso sull'azienda 000: Anagrafica clienti.");
        w.bottone[1].click();
        EXPECT_TRUE(w.visible());
        EXPECT_EQ(account("02060001").progdare, 0);
    }
    // Windows of other programs that hold nothing of this company keep nothing out.
    host.setOtherWindows({"Anagrafica clienti", "Gestione prima nota cassa"});
    host.answerNext(MsgResult::Ok, fixtureCorrected);
    w.bottone[1].click();
    EXPECT_FALSE(w.loaded());
    expectProgressivesFollowTheRows();
    EXPECT_EQ(account("02060001").progdare, 1220 + 500);
    // Run again over books that now agree, it says there was no difference.
    open("ambchk");
    host.answerNext(MsgResult::Ok, noDifference);
    forms.ambchk().bottone[1].click();
    EXPECT_FALSE(forms.ambchk().loaded());
    EXPECT_EQ(account("02060001").progdare, 1220 + 500);
}

// An invoice an earlier build's crash left counted without its rows file is named by the
// check before it ends; a sound archive adds no message.
TEST_F(YearEndWindows, TheCheckNamesAnIssuedInvoiceCountedWithoutItsRowsFile)
{
    putIssuedInvoice(1, "15", "20240302", 45353.5, 7);
    open("ambchk");
    confirmCheckNaming(invoice15Lost);

    amb::archives::InvoiceRows rows;
    rows.numero = "15";
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(
        err, companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, 7)), rows));
    open("ambchk");
    host.answerNext(MsgResult::Ok, noDifference);
    forms.ambchk().bottone[1].click();
    EXPECT_FALSE(forms.ambchk().loaded());
}

// Opened on 000, the check works on 000 when 001 is chosen in the main window before the
// click: 000's progressives rebuilt and its invoice without rows named, none of 001's.
TEST_F(YearEndWindows, TheCheckWorksOnTheCompanyItOpenedOnWhateverIsChosenAfter)
{
    putIssuedInvoice(1, "15", "20240302", 45353.5, 7);
    installation().addCompany(1, "ALTRA AZIENDA", 2024);
    amb::records::RecFattura other;
    other.numero = "16";
    other.dataemissione = "20240303";
    other.marcatempo = 45354.5;
    other.link = 8;
    onlyRecordOf1("ambrelo.fte", other, Slot::FattureEmesse);
    open("ambchk");
    ASSERT_TRUE(forms.ambchk().visible());
    companyInUse = 1;
    confirmCheckNaming(invoice15Lost);
    for (const auto& m : host.messages())
        EXPECT_EQ(m.text.find("n. 16"), std::string::npos) << m.text;
    EXPECT_EQ(account("02060001").progdare, 1220 + 500);
}

// Opened on 000, the opening compares the company chosen as the source of the closing balances
// with the one it opened on, never with the one the main window shows: with 001 chosen in the
// main window meanwhile, 000 as the source is its own chart (no question on another company's),
// and 001 as the source is 001's chart, asked about and read, its 920 of cash opened.
TEST_F(YearEndWindows, TheOpeningKeepsTheCompanyItOpenedOnWhateverIsChosenAfter)
{
    previousYearCompany();
    struct Case
    {
        const char* source;
        bool asked; // the question on another company's chart
    };
    for (const Case& c : {Case{"000", false}, Case{"001", true}}) {
        SCOPED_TRACE(c.source);
        companyInUse = 0;
        open("ambape");
        amb::yearend::Ambape& w = forms.ambape();
        ASSERT_TRUE(w.visible());
        companyInUse = 1;
        chooseCompany(w, c.source);
        w.text.setText("01/01/2025");
        pick(w, "99.02.0001");
        host.clearMessages();
        if (c.asked)
            host.answerNext(MsgResult::Yes);
        w.bottone[1].click();
        bool asked = false;
        for (const auto& m : host.messages())
            asked = asked || m.text.find("diversa azienda") != std::string::npos;
        EXPECT_EQ(asked, c.asked);
        ASSERT_TRUE(w.elenco.visible());
        if (!c.asked) {
            w.unload();
            continue;
        }
        EXPECT_EQ(w.elenco.textMatrix(1, 2), "02.06.0001");
        EXPECT_EQ(w.elenco.textMatrix(1, 4), "920,00");
        confirmOpening(w);
        EXPECT_EQ(entryText(5), "D 02060001 / A 99020001 920");
        EXPECT_EQ(account("02060001").dareprec, 920);
    }
}

// A DDT and a receipt marked invoiced by an invoice that was never counted (a save lost by a
// crash) are named by the check; marks of a counted invoice, or set by hand, are not.
TEST_F(YearEndWindows, TheCheckNamesTheDocumentsMarkedByAnInvoiceNeverCounted)
{
    const double counted = 45353.5;
    const double lost = 45353.75;
    putIssuedInvoice(1, "15", "20240302", counted, 7);
    amb::archives::InvoiceRows rows;
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(
        err, companyFile(amb::archives::rowsFileName(amb::archives::RowsKind::Invoice, 7)), rows));
    const std::function<void(amb::records::RecDdt&)> ddtMarks[] = {
        [&](amb::records::RecDdt& d) { amb::archives::segnaDdt(d, counted); },
        [&](amb::records::RecDdt& d) { amb::archives::segnaDdt(d, lost); },
        [](amb::records::RecDdt& d) { d.fatturato = 1; },
        [&](amb::records::RecDdt& d) {
            amb::archives::segnaDdt(d, lost);
            d.eliminato = 1;
        },
    };
    for (long n = 1; n <= 4; ++n) {
        amb::records::RecDdt d;
        d.numero = static_cast<int16_t>(10 + n);
        d.data = "20240301";
        ddtMarks[n - 1](d);
        writeRecord("ambrelo.bol", n, d);
    }
    setCount(Slot::DocumentiTrasporto, 4);
    for (long n = 1; n <= 2; ++n) {
        amb::records::RecFattura r;
        r.numero = "R" + std::to_string(n);
        r.dataemissione = "20240301";
        amb::archives::segnaRicevuta(r, n == 1 ? lost : counted);
        writeRecord("ambrelo.ric", n, r);
    }
    setCount(Slot::RicevuteFiscali, 2);
    open("ambchk");
    confirmCheckNaming(
        "Documenti segnati come fatturati da una fattura che non è stata memorizzata "
        "(vanno fatturati di nuovo):\n"
        "Documento di trasporto n. 12 del 01/03/2024\n"
        "Ricevuta fiscale n. R1 del 01/03/2024");
}

// A deposit whose load put back into stock a return its row does not record (an extinction a
// crash stopped between its loads and its deposits) is named by the check before it ends.
TEST_F(YearEndWindows, TheCheckNamesADepositWhoseLoadHasNoReturn)
{
    const amb::archives::testing::LostExtinction lost = amb::archives::testing::lostExtinction();
    writeRecord("ambrelo.mag", 1, lost.load);
    setCount(Slot::MovimentiMagazzino, 1);
    for (size_t k = 0; k < lost.deposit.size(); ++k)
        writeRecord("ambrelo.dep", static_cast<long>(k) + 1, lost.deposit[k]);
    setCount(Slot::ContiDeposito, 1);
    setCount(Slot::Articoli, 1);
    open("ambchk");
    host.answerNext(
        MsgResult::Ok,
        "Depositi le cui quantità rese non corrispondono ai carichi di magazzino del "
        "reso:\nDeposito n. 7 del 15/03/2024: quantità resa 0, caricata in magazzino 4");
    host.answerNext(MsgResult::Ok, fixtureCorrected);
    forms.ambchk().bottone[1].click();
    EXPECT_FALSE(forms.ambchk().loaded());
}

TEST_F(YearEndWindows, APreviewLeftWithAnnullaWritesNothingAndTheOpeningCarriesEveryBalance)
{
    // Looked at and left before the closing: the chart is as it was.
    const std::string chart = readBytes(companyFile("ambrelo.con"));
    amb::yearend::Ambchi* w = &closing();
    ASSERT_TRUE(w->elenco.visible());
    w->bottone[0].click();
    EXPECT_FALSE(w->loaded());
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);

    w = &closing();
    host.answerNext(MsgResult::Yes, "Confermi la chiusura dei conti");
    host.answerNext(MsgResult::Ok, "Chiusura dei conti eseguita");
    w->bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 6);

    // Looked at again after the closing: refused, and left with "Annulla".
    host.answerNext(MsgResult::Ok,
                    "I conti patrimoniali sono già stati chiusi nel conto 99.01.0001 il "
                    "31/12/2024 (movimento n. 5): la chiusura non è stata ripetuta. Per rifarla "
                    "annullare prima le registrazioni di chiusura");
    w = &closing();
    EXPECT_FALSE(w->elenco.visible());
    w->bottone[0].click();
    EXPECT_EQ(account("02060001").saldochiusura, 920);
    EXPECT_EQ(account("28030001").saldochiusura, -220);

    amb::yearend::Ambape& ape = opening("000");
    ASSERT_TRUE(ape.elenco.visible());
    EXPECT_EQ(ape.elenco.textMatrix(1, 2), "02.06.0001");
    EXPECT_EQ(ape.elenco.textMatrix(1, 4), "920,00");
    EXPECT_EQ(ape.elenco.textMatrix(2, 2), "28.03.0001");
    EXPECT_EQ(ape.elenco.textMatrix(2, 5), "220,00");
    confirmOpening(ape);
    EXPECT_EQ(entryText(7), "D 02060001 / A 99020001 920");
    EXPECT_EQ(entryText(8), "D 99020001 / A 28030001 220");
    EXPECT_EQ(account("02060001").dareprec, 920);
    EXPECT_EQ(account("28030001").avereprec, 220);
}

TEST_F(YearEndWindows, ASecondOpeningFromTheMenuPostsNothingAndSaysSo)
{
    // The check, the closing and the opening: journal 8 entries, cash debit 2,640.
    open("ambchk");
    host.answerNext(MsgResult::Ok, fixtureCorrected);
    forms.ambchk().bottone[1].click();
    amb::yearend::Ambchi& chi = closing();
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Ok);
    chi.bottone[1].click();
    amb::yearend::Ambape* w = &opening("000");
    ASSERT_TRUE(w->elenco.visible());
    confirmOpening(*w);
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 8);
    ASSERT_EQ(account("02060001").progdare, 2640);

    host.answerNext(MsgResult::Ok, openedBefore);
    w = &opening("000");
    EXPECT_FALSE(w->elenco.visible());
    EXPECT_TRUE(w->Frame1.visible());
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 8);
    EXPECT_EQ(account("02060001").progdare, 2640);
    w->bottone[0].click();
}

TEST_F(YearEndWindows, AnOpeningFromACompanyWhoseChartLacksAnAccountSaysWhich)
{
    installation().addCompany(1, "AZIENDA 2024", 2024);
    {
        vb::Err err;
        vb::Archive<RecConto> con(err);
        ASSERT_TRUE(con.open(companyFile("ambrelo.con", 1)));
        const std::pair<const char*, double> previous[] = {
            {"02060001", 920}, {"02990001", 5}, {"28030001", -220}};
        long n = 0;
        for (const auto& [code, saldo] : previous) {
            RecConto a;
            a.codice = code;
            a.descrizione = std::string("CONTO ") + code;
            a.saldochiusura = saldo;
            ASSERT_TRUE(con.put(++n, a));
        }
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot", 1)));
        amb::records::RecContatore c;
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(Slot::Conti, c));
    }
    open("ambape");
    amb::yearend::Ambape& w = forms.ambape();
    chooseCompany(w, "001");
    w.text.setText("01/01/2025");
    pick(w, "99.02.0001");
    const std::string question =
        "Il conto seguente dell'azienda 001 manca nel piano dei conti di questa azienda:\n"
        "02.99.0001 CONTO 02990001 5,00 Dare\n\n"
        "Il suo saldo non verrà aperto e il conto 'bilancio di apertura' non sarà in pareggio. "
        "Continuare senza questo conto?";
    // Stopped: nothing analysed, nothing posted.
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::No, question);
    w.bottone[1].click();
    EXPECT_FALSE(w.elenco.visible());
    EXPECT_TRUE(w.Frame1.visible());
    // Gone on without it: the other two accounts are opened.
    host.answerNext(MsgResult::Yes);
    host.answerNext(MsgResult::Yes, question);
    w.bottone[1].click();
    ASSERT_TRUE(w.elenco.visible());
    EXPECT_EQ(w.elenco.textMatrix(1, 2), "02.06.0001");
    EXPECT_EQ(w.elenco.textMatrix(2, 2), "28.03.0001");
    EXPECT_EQ(w.elenco.textMatrix(3, 2), "");
    confirmOpening(w);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 6);
    EXPECT_EQ(entryText(6), "D 99020001 / A 28030001 220");
}

TEST_F(YearEndWindows, AnotherCompanysChartThatCannotBeOpenedIsNamed)
{
    struct Case
    {
        const char* file;
        bool folder; // a folder where the file should be, else no file
    };
    for (const Case& c :
         {Case{"ambrelo.tot", false}, Case{"ambrelo.con", false}, Case{"ambrelo.con", true}}) {
        SCOPED_TRACE(std::string(c.file) + (c.folder ? " folder" : " missing"));
        installation().addCompany(1, "AZIENDA 2024", 2024);
        std::string counters(600, '\0');
        counters[5 * 12] = 1; // one account in the chart: slot 6's count
        writeBytes(companyFile("ambrelo.tot", 1), counters);
        writeBytes(companyFile("ambrelo.con", 1), "");
        const std::string path = companyFile(c.file, 1);
        std::filesystem::remove_all(path);
        if (c.folder)
            std::filesystem::create_directories(path);
        open("ambape");
        amb::yearend::Ambape& w = forms.ambape();
        chooseCompany(w, "001");
        pick(w, "99.02.0001");
        host.answerNext(MsgResult::Yes);
        host.answerNext(MsgResult::Ok);
        host.clearMessages();
        w.bottone[1].click();
        EXPECT_FALSE(w.elenco.visible());
        ASSERT_EQ(host.messages().size(), 2u);
        EXPECT_NE(host.messages()[1].text.find(path), std::string::npos) << host.messages()[1].text;
        EXPECT_EQ(host.messages()[1].title, "Attenzione");
        // The other company's files are not made where they are missing.
        EXPECT_EQ(std::filesystem::exists(path), c.folder);
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
        w.bottone[0].click();
        std::filesystem::remove_all(path);
    }
}

// The previous year closed again after its opening, one balance changed (the supplier 220 ->
// 300): the opening made is still the opening made, whatever the account and the day of a new
// one, nothing is posted again, and the balance opened at another amount is named.
TEST_F(YearEndWindows, AnOpenedYearIsNotOpenedAgainAfterAClosingBalanceChanged)
{
    closeBalanceSheet();
    confirmOpening(opening("000"));
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 8);
    // The closing annulled, 80 more owed to the supplier in 2024, the closing made again.
    for (long n : {5L, 6L}) {
        RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
        m.annullato = 1;
        writeRecord("ambrelo.gio", n, m);
    }
    writeRecord("ambrelo.gio", 9, entry("20241230", {{0, "52010001", 80}, {1, "28030001", 80}}));
    setCount(Slot::MovimentiContabili, 9);
    closeBalanceSheet();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 11);
    ASSERT_EQ(entryText(11), "D 28030001 / A 99010001 300");

    // Refused, the supplier named with what opened it.
    const std::string opened =
        std::string(openedBefore) +
        "\n\nIl saldo seguente è stato aperto per un importo diverso da quello di chiusura:\n"
        "28.03.0001 CONTO 28030001 300,00 Avere, aperto per 220,00 Avere con il movimento n. 8 "
        "del 01/01/2025";
    struct Case
    {
        const char* date;
        const char* into;
    };
    for (const Case& c : {Case{"02/01/2025", "99.01.0001"}, Case{"01/01/2025", "99.02.0001"},
                          Case{"15/03/2025", "50.01.0001"}}) {
        SCOPED_TRACE(std::string(c.date) + " " + c.into);
        host.answerNext(MsgResult::Ok, opened);
        amb::yearend::Ambape& w = opening("000", c.date, c.into);
        EXPECT_FALSE(w.elenco.visible());
        w.bottone[0].click();
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 11);
        // The opening's 920 and the fixture's collection of 500 on 15/01/2025.
        EXPECT_EQ(ambtest::inCents(rowsOf2025("02060001").first), 142000);
    }
}

// Entries of the new year, booked before the closing, that open two of five balances as an
// opening would (the January rents of two landlords owed December's, two fees without VAT of
// two customers): as ordinary entries they are no opening, nothing is asked and every balance
// is opened beside them; described as the opening describes its entries, they opened those
// two balances, which the opening names and leaves, opening the other three on Yes and
// nothing on No.
TEST_F(YearEndWindows, AnOpeningIsMadeBesideOrdinaryEntriesOfTheBalancesAmounts)
{
    struct Case
    {
        const char* what;
        std::vector<RecMovimento> entries; // entries 6 and 7
        std::vector<std::string> asked;    // the balances named opened; none: not asked
        MsgResult answer;
        std::vector<std::string> posted; // the opening's entries, from 13
        long long landlord = 100000;     // the first landlord's credit in 2025, cents
    };
    const std::vector<RecMovimento> rents{
        entry("20250101", {{0, "52010002", 1000}, {1, "28030002", 1000}}),
        entry("20250101", {{0, "52010002", 600}, {1, "28030003", 600}})};
    std::vector<RecMovimento> openingRents = rents;
    for (RecMovimento& m : openingRents)
        m.descrizione = "Apertura contabile";
    const std::vector<std::string> all{"D 02060001 / A 99020001 5000",
                                       "D 01020001 / A 99020001 500", "D 01020002 / A 99020001 300",
                                       "D 99020001 / A 28030002 1000",
                                       "D 99020001 / A 28030003 600"};
    const std::vector<std::string> rentsNamed{
        "28.03.0002 CONTO 28030002 1.000,00 Avere, aperto con il movimento n. 6 del 01/01/2025",
        "28.03.0003 CONTO 28030003 600,00 Avere, aperto con il movimento n. 7 del 01/01/2025"};
    const Case cases[] = {
        {"two January rents", rents, {}, MsgResult::Yes, all, 200000},
        {"two fees without VAT",
         {entry("20250110", {{0, "01020001", 500}, {1, "51010002", 500}}),
          entry("20250110", {{0, "01020002", 300}, {1, "51010002", 300}})},
         {},
         MsgResult::Yes,
         all},
        {"two rents described as an opening",
         openingRents,
         rentsNamed,
         MsgResult::Yes,
         {all.begin(), all.begin() + 3}},
        {"the same, and the person stops", openingRents, rentsNamed, MsgResult::No, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five balances at 31/12/2024: cash 5,000, two customers 500 and 300 in debit, two
        // landlords 1,000 and 600 in credit.
        putChart({"02060001", "01020001", "01020002", "28030002", "28030003", "51010001",
                  "51010002", "52010002", "99010001", "99020001"});
        std::vector<RecMovimento> journal{
            entry("20240110", {{0, "02060001", 5000}, {1, "51010001", 5000}}),
            entry("20241201", {{0, "52010002", 1000}, {1, "28030002", 1000}}),
            entry("20241201", {{0, "52010002", 600}, {1, "28030003", 600}}),
            entry("20241215", {{0, "01020001", 500}, {1, "51010002", 500}}),
            entry("20241215", {{0, "01020002", 300}, {1, "51010002", 300}}),
        };
        journal.insert(journal.end(), c.entries.begin(), c.entries.end());
        putEntries(journal);
        closeBalanceSheet();
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 12);

        host.clearMessages();
        if (!c.asked.empty())
            host.answerNext(c.answer, openedQuestion(c.asked));
        amb::yearend::Ambape& w = opening("000");
        if (c.answer == MsgResult::No) {
            EXPECT_FALSE(w.elenco.visible());
            EXPECT_TRUE(w.Frame1.visible());
            w.bottone[0].click();
            EXPECT_EQ(counter(Slot::MovimentiContabili).count, 12);
            EXPECT_EQ(account("02060001").dareprec, 0);
            continue;
        }
        ASSERT_TRUE(w.elenco.visible());
        EXPECT_EQ(w.elenco.textMatrix(static_cast<int>(c.posted.size()), 2),
                  c.asked.empty() ? "28.03.0003" : "01.02.0002");
        confirmOpening(w);
        EXPECT_FALSE(w.loaded());
        EXPECT_FALSE(toldToAnnul()) << host.lastMessage().text;
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 12 + static_cast<long>(c.posted.size()));
        for (size_t k = 0; k < c.posted.size(); ++k)
            EXPECT_EQ(entryText(13 + static_cast<long>(k)), c.posted[k]);
        // The landlord's balance is opened once in 2025, by the opening or by the entry that
        // opened it; an ordinary rent stands beside the opening.
        EXPECT_EQ(ambtest::inCents(rowsOf2025("28030002").second), c.landlord);
        EXPECT_EQ(account("28030002").avereprec, 1000);
        EXPECT_EQ(account("01020002").dareprec, 300);
        // The entries of the year stand as they were.
        for (long k = 0; k < 2; ++k) {
            const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", 6 + k);
            EXPECT_EQ(m.annullato, 0);
            EXPECT_EQ(m.riga(1).conto, c.entries[static_cast<size_t>(k)].riga(1).conto);
            EXPECT_EQ(ambtest::inCents(m.riga(1).importo),
                      ambtest::inCents(c.entries[static_cast<size_t>(k)].riga(1).importo));
        }
    }
}

// An opening that stopped after its first entry (the journal full at its second), then made
// again into another account on another day: the balance its entry opened is named and left,
// the other one opened, each once.
TEST_F(YearEndWindows, AnOpeningInterruptedThenMadeAgainCompletesIt)
{
    closeBalanceSheet();
    amb::yearend::Ambape& w = opening("000");
    ASSERT_TRUE(w.elenco.visible());
    host.answerNext(MsgResult::Yes, "Confermi l'apertura dei conti");
    host.answerNext(MsgResult::Ok);
    int yields = 0;
    for (int k = 0; k < 2; ++k)
        host.atDoEvents([&] {
            if (++yields == 2)
                setCount(Slot::MovimentiContabili, amb::payments::maxJournalEntries, 1);
        });
    w.bottone[1].click();
    ASSERT_EQ(yields, 2);
    EXPECT_EQ(host.lastMessage().text, "L'archivio dei movimenti contabili è pieno (32.767 "
                                       "movimenti): il movimento non può essere registrato");
    w.bottone[0].click();
    setCount(Slot::MovimentiContabili, 7, 1);
    ASSERT_EQ(entryText(7), "D 02060001 / A 99020001 920");

    const std::string asked = openedQuestion(
        {"02.06.0001 CONTO 02060001 920,00 Dare, aperto con il movimento n. 7 del 01/01/2025"});
    host.answerNext(MsgResult::No, asked);
    amb::yearend::Ambape* again = &opening("000", "02/01/2025", "99.01.0001");
    EXPECT_FALSE(again->elenco.visible());
    again->bottone[0].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 7);

    host.answerNext(MsgResult::Yes, asked);
    again = &opening("000", "02/01/2025", "99.01.0001");
    ASSERT_TRUE(again->elenco.visible());
    EXPECT_EQ(again->elenco.textMatrix(1, 2), "28.03.0001");
    EXPECT_EQ(again->elenco.textMatrix(2, 2), "");
    confirmOpening(*again);
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 8);
    EXPECT_EQ(entryText(8), "D 99010001 / A 28030001 220");
    // Each balance once, beside the fixture's collection of 500 on 15/01/2025.
    EXPECT_EQ(ambtest::inCents(rowsOf2025("02060001").first), 142000);
    EXPECT_EQ(ambtest::inCents(rowsOf2025("28030001").second), 22000);
    EXPECT_EQ(account("02060001").dareprec, 920);
    EXPECT_EQ(account("28030001").avereprec, 220);
    // Now the opening is whole, and made again it is refused.
    host.answerNext(MsgResult::Ok, openedBefore);
    again = &opening("000");
    EXPECT_FALSE(again->elenco.visible());
    again->bottone[0].click();
}

// An opening made, then annulled as the refusal of a second one tells, beside January's fixed
// fees of two customers without VAT, of the amounts the annulled opening had put as their
// previous-year amounts: the annulled entries and what they put in the chart count for
// nothing, the fees are no opening, and the opening is made again naming nothing to annul.
TEST_F(YearEndWindows, AnOpeningAnnulledIsMadeAgainBesideOrdinaryEntriesOfItsAmounts)
{
    for (const auto form : {amb::payments::Annulment::Blanked, amb::payments::Annulment::Marked}) {
        SCOPED_TRACE(form == amb::payments::Annulment::Blanked ? "blanked" : "marked");
        // Cash 5,000 and two customers 500 and 300 in debit at 31/12/2024.
        putChart(
            {"02060001", "01020001", "01020002", "51010001", "51010002", "99010001", "99020001"});
        putEntries({
            entry("20240110", {{0, "02060001", 5000}, {1, "51010001", 5000}}),
            entry("20241215", {{0, "01020001", 500}, {1, "51010002", 500}}),
            entry("20241215", {{0, "01020002", 300}, {1, "51010002", 300}}),
        });
        closeBalanceSheet();
        confirmOpening(opening("000"));
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 9);
        ASSERT_EQ(account("01020001").dareprec, 500);
        annul({7, 8, 9}, form);
        append({entry("20250110", {{0, "01020001", 500}, {1, "51010002", 500}}),
                entry("20250110", {{0, "01020002", 300}, {1, "51010002", 300}})});

        host.clearMessages();
        amb::yearend::Ambape& w = opening("000");
        ASSERT_TRUE(w.elenco.visible()) << host.lastMessage().text;
        EXPECT_EQ(w.elenco.textMatrix(3, 2), "01.02.0002");
        confirmOpening(w);
        EXPECT_FALSE(toldToAnnul()) << host.lastMessage().text;
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 14);
        EXPECT_EQ(entryText(12), "D 02060001 / A 99020001 5000");
        EXPECT_EQ(entryText(13), "D 01020001 / A 99020001 500");
        EXPECT_EQ(entryText(14), "D 01020002 / A 99020001 300");
        EXPECT_EQ(account("01020002").dareprec, 300);
        // The fees stand, and each customer is opened once in 2025 beside its fee.
        EXPECT_EQ(ambtest::inCents(rowsOf2025("01020001").first), 100000);
        EXPECT_EQ(ambtest::inCents(rowsOf2025("01020002").first), 60000);
    }
}

// A whole opening made (cash 920, the supplier 220), then the previous year closed again with
// two balances more (the year-end adjustments after a provisional opening): the opening made
// again opens only the balances added, naming those its entries in force opened; one of them
// now of another amount is named with what opened it, and not opened twice.
TEST_F(YearEndWindows, AnOpeningMadeAgainAfterAClosingThatAddedBalancesOpensOnlyTheAddedOnes)
{
    struct Case
    {
        const char* what;
        std::vector<RecMovimento> adjustments; // of 2024, after the first closing
        std::vector<std::string> named;        // the balances the question names
        bool otherAmount;
    };
    const RecMovimento bank = entry("20241230", {{0, "26030001", 400}, {1, "50010001", 400}});
    const std::string cash =
        "02.06.0001 CONTO 02060001 920,00 Dare, aperto con il movimento n. 7 del 01/01/2025";
    const Case cases[] = {
        {"two balances added",
         {bank},
         {cash,
          "28.03.0001 CONTO 28030001 220,00 Avere, aperto con il movimento n. 8 del 01/01/2025"},
         false},
        {"two balances added and the supplier's grown",
         {bank, entry("20241230", {{0, "52010001", 80}, {1, "28030001", 80}})},
         {cash, "28.03.0001 CONTO 28030001 300,00 Avere, aperto per 220,00 Avere con il "
                "movimento n. 8 del 01/01/2025"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putCompany();
        closeBalanceSheet();
        confirmOpening(opening("000"));
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 8);
        const double cashDebit = account("02060001").progdare;
        // The closing annulled, the adjustments posted, the closing made again.
        annul({5, 6}, amb::payments::Annulment::Blanked);
        append(c.adjustments);
        closeBalanceSheet();
        const long closed = counter(Slot::MovimentiContabili).count;
        ASSERT_EQ(closed, 12 + static_cast<long>(c.adjustments.size()));

        host.answerNext(MsgResult::Yes, openedQuestion(c.named, c.otherAmount));
        amb::yearend::Ambape& w = opening("000");
        ASSERT_TRUE(w.elenco.visible());
        EXPECT_EQ(w.elenco.textMatrix(1, 2), "26.03.0001");
        EXPECT_EQ(w.elenco.textMatrix(2, 2), "50.01.0001");
        EXPECT_EQ(w.elenco.textMatrix(3, 2), "");
        confirmOpening(w);
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, closed + 2);
        EXPECT_EQ(entryText(closed + 1), "D 26030001 / A 99020001 400");
        EXPECT_EQ(entryText(closed + 2), "D 99020001 / A 50010001 400");
        // Cash and the supplier once each in 2025 (beside the fixture's 500 into cash).
        EXPECT_EQ(account("02060001").progdare, cashDebit);
        EXPECT_EQ(ambtest::inCents(rowsOf2025("02060001").first), 142000);
        EXPECT_EQ(ambtest::inCents(rowsOf2025("28030001").second), 22000);
        // The previous-year amounts are what the opening entries in force opened.
        EXPECT_EQ(account("02060001").dareprec, 920);
        EXPECT_EQ(account("28030001").avereprec, 220);
        EXPECT_EQ(account("26030001").dareprec, 400);
        EXPECT_EQ(account("50010001").avereprec, 400);
    }
}

// The closing, the opening and the check hold the company from their load until they close: a
// restore or a reset of any desk cannot start under them, and while one runs they open
// nothing.
// While open, each window names itself by its caption to a program refused the company, at any
// desk; closed, it names nothing.
TEST_F(YearEndWindows, TheWindowsNameThemselvesToAProgramRefusedTheCompanyWhileOpen)
{
    const std::string tot = companyFile("ambrelo.tot");
    open("ambchk");
    open("ambchi");
    EXPECT_EQ(amb::archives::windowsHolding(tot),
              (std::vector<std::string>{"Controllo contabile",
                                        "Chiusura automatica conti patrimoniali"}));
    EXPECT_EQ(amb::archives::windowsHolding(companyFile("ambrelo.tot", 1)),
              std::vector<std::string>{});
    forms.ambchk().unload();
    EXPECT_EQ(amb::archives::windowsHolding(tot),
              std::vector<std::string>{"Chiusura automatica conti patrimoniali"});
    forms.ambchi().unload();
    EXPECT_EQ(amb::archives::windowsHolding(tot), std::vector<std::string>{});
}

TEST_F(YearEndWindows, TheYearEndWindowsHoldTheCompanyWhileOpen)
{
    std::vector<amb::tables::testing::HeldWindow> windows;
    for (const std::string name : {"ambchi", "ambape", "ambchk"})
        windows.push_back({name, [this, name] { open(name); },
                           [this, name] { app.findForm(name)->unload(); },
                           [this, name]() -> forms::Form& { return *app.findForm(name); }});
    amb::tables::testing::expectWindowsHoldTheCompany(host, install(), 0, windows);
}

// The opening from another company reads its chart only while it holds that company: one that
// a restore or a reset of any desk has alone, or whose annual reset was cut short (its archives
// part reset), is not read, and the window says why.
TEST_F(YearEndWindows, AnOpeningFromACompanyBeingRewrittenReadsNothingAndSaysSo)
{
    previousYearCompany();
    const std::string journal = companyFile(amb::archives::resetJournalName, 1);
    struct Case
    {
        const char* what;
        bool cutShort; // the reset's journal there, else the company held alone
        std::string said;
    };
    const Case cases[] = {
        {"held alone", false,
         "Gli archivi della ditta 001 sono in corso di riscrittura (riordino, compattazione, "
         "azzeramento, ripristino, conversione, eliminazione o copia) su questo o su un altro "
         "computer: I conti dell'azienda 001 non possono essere letti."},
        {"its reset cut short", true,
         "L'azzeramento annuale dell'azienda 001 è stato interrotto prima del termine: "
         "ripeterlo dal programma principale per completarlo. I conti dell'azienda 001 non "
         "possono essere letti."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        std::optional<vb::FileLock> restore;
        if (c.cutShort)
            writeBytes(journal, "avanti\n");
        else {
            restore.emplace(amb::archives::companyAlone(err, companyFile("ambrelo.tot", 1)));
            ASSERT_TRUE(restore->locked());
        }
        host.answerNext(MsgResult::Yes);
        host.answerNext(MsgResult::Ok);
        host.clearMessages();
        const amb::yearend::Ambape& w = opening("001");
        EXPECT_FALSE(w.elenco.visible());
        ASSERT_EQ(host.messages().size(), 2u);
        EXPECT_EQ(host.messages()[1].text, c.said);
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, 4);
        restore.reset();
        std::filesystem::remove(journal);
        app.findForm("ambape")->unload();
    }
}

// The closing's and the opening's previews head each column with what it shows.
TEST_F(YearEndWindows, TheClosingAndTheOpeningHeadEachPreviewColumnWithWhatItShows)
{
    const char* const headings[] = {
        "Data", "Descrizione movimento", "Conto", "Descrizione conto", "Dare", "Avere"};
    for (const std::string name : {"ambchi", "ambape"}) {
        SCOPED_TRACE(name);
        open(name);
        const forms::FlexGrid& grid =
            name == "ambchi" ? forms.ambchi().elenco : forms.ambape().elenco;
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid.textMatrix(0, c), headings[c]) << "column " << c;
        app.findForm(name)->unload();
    }
}
