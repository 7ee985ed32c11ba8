// The record editor saving a stored invoice while another program records a collection on
// it: the collection stays, a field both changed is refused with the editor left open.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/payments/collection.h"
#include "common/printing/settings.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/record_save.h"

#include <array>
#include <string>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgResult;

// Starts from stored invoice 12: 100 plus 22 of VAT, in one instalment of 122 due on 15/04/2024.
// The tests share one order: open the invoice in the editor, let someone else rewrite its record,
// then save. Telling the two sets of changes apart needs the record as it was at opening.
class InvoiceSave : public InvoiceProgram
{
public:
    void SetUp() override
    {
        std::vector<std::string> tab(930);
        tab[0] = "22"; // VAT code 1 at 22 %
        writeText(companyFile("ambrelo.tab"), tab);
        putCustomer(1, "ROSSI MARIO");
        RecFattura a = invoice(1, "12", 100, 22);
        // Deferred VAT is what makes a later collection fill the VAT table of the second record,
        // which the first test checks.
        a.ivadifferita = "1";
        a.pagamento = "1";
        a.rata[0] = 122;
        a.scadenza[0] = "15042024";
        putInvoice(1, a, second());
        setCount(Slot::FattureEmesse, 1);
    }
    void openStored()
    {
        program->ambfte().show();
        browser().elenco.userClickCell(1, 2);
        ASSERT_TRUE(editor().visible());
    }
    // What the collection window does on its own handles: 61 collected on the first instalment
    // on 15/03/2024, the records written back through the same primitive.
    bool collect()
    {
        vb::Err err;
        vb::Archive<RecFattura> fte(err);
        vb::Archive<RecFattura2> f2e(err);
        if (!fte.open(companyFile("ambrelo.fte")) || !f2e.open(companyFile("ambrelo.f2e")))
            return false;
        RecFattura loaded = fte.get(1);
        RecFattura2 loadedSecond = f2e.get(1);
        // The loaded copies stay untouched while the collection changes the other two:
        // saveRecordPair gets both versions, so that it can tell which fields changed here.
        RecFattura header = loaded;
        RecFattura2 second = loadedSecond;
        amb::printing::Settings settings(install(), 0);
        settings.caricaconfig();
        std::array<std::string, 6> dates{"15/03/2024"}, amounts{"61"};
        amb::payments::storeCollection(settings, header, second,
                                       amb::payments::CollectionEntry::fromTexts(dates, amounts));
        return vb::saveRecordPair(fte, 1, loaded, header, f2e, 1, loadedSecond, second) ==
               vb::SaveStatus::Written;
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }
};

TEST_F(InvoiceSave, EditorSaveKeepsACollectionRecordedMeanwhileInTwoProcesses)
{
    const std::string opened = root() + "/editor_open";
    const std::string collected = root() + "/collected";
    // The two marker files force the order: process 1 opens the editor, process 2 then collects,
    // and process 1 saves only after that. Without them the editor might load a record that
    // already holds the collection, and the test would show nothing.
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::waitForStep(opened) && collect() && ambtest::markStep(collected);
        startProgram();
        openStored();
        if (!ambtest::markStep(opened) || !ambtest::waitForStep(collected))
            return false;
        editor().pro[1].setText("5");
        // The answer has to be queued before the click, because the question comes while the save
        // runs.
        host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
        editor().bottone[1].click();
        return !editor().visible();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    const RecFattura f = readRecord<RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(f.provvigione, 5) << "the editor's change";
    EXPECT_EQ(f.pagato[0], 61) << "the collection's paid amount";
    EXPECT_EQ(f.datapagamento[0], "15032024");
    EXPECT_EQ(f.saldata, 0);
    const RecFattura2 f2 = readRecord<RecFattura2>("ambrelo.f2e", 1);
    EXPECT_EQ(f2.periodoiva[0], "032024") << "the deferred-VAT table of the collection";
    // Half of the instalment is collected, 61 of 122, so half of the 22 of VAT falls due: 11.
    EXPECT_DOUBLE_EQ(f2.ivacompetenza[0], 11);
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{"Desideri aggiornare l'eventuale movimento contabile?"});
}

TEST_F(InvoiceSave, SettledFlagOfACollectionStaysThroughTheEditorsSave)
{
    startProgram();
    openStored();
    // The rewrite on disk comes after the editor has loaded the invoice, so the editor's own copy
    // still says unsettled and unpaid. Writing that copy back whole would undo the settlement.
    RecFattura theirs = readRecord<RecFattura>("ambrelo.fte", 1);
    theirs.pagato[0] = 122;
    theirs.datapagamento[0] = "15032024";
    theirs.saldata = 1;
    writeRecord("ambrelo.fte", 1, theirs);
    editor().pro[1].setText("5");
    host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
    editor().bottone[1].click();
    const RecFattura f = readRecord<RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(f.saldata, 1);
    EXPECT_EQ(f.pagato[0], 122);
    EXPECT_EQ(f.provvigione, 5);
}

TEST_F(InvoiceSave, FieldChangedByBothIsRefusedAndTheEditorStaysOpenWithItsBoxes)
{
    startProgram();
    openStored();
    RecFattura theirs = readRecord<RecFattura>("ambrelo.fte", 1);
    // 7 here and 5 in the box below are two new values for one field, so neither can be kept
    // without losing the other.
    theirs.provvigione = 7;
    writeRecord("ambrelo.fte", 1, theirs);
    // Taken after the other program's change, so equal bytes later prove that the refused save
    // wrote to neither file.
    const std::string headers = readBytes(companyFile("ambrelo.fte"));
    const std::string seconds = readBytes(companyFile("ambrelo.f2e"));
    const auto slot7 = counter(Slot::FattureEmesse);
    editor().pro[1].setText("5");
    // No answer is queued: the refusal comes before the ledger question and is the only message.
    editor().bottone[1].click();
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0],
              "La fattura 12 è stata modificata da un altro programma mentre era aperta: le "
              "modifiche non sono state memorizzate, per non cancellare quelle dell'altro "
              "programma. Annullare e riaprire per vedere i dati attuali.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), headers);
    EXPECT_EQ(readBytes(companyFile("ambrelo.f2e")), seconds);
    EXPECT_EQ(counter(Slot::FattureEmesse).changed, slot7.changed);
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(editor().pro[1].text(), "5");
}

} // namespace
