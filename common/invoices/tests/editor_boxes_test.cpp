// The record editor's save: the checks that stop it and the copy of the boxes into the two
// records of the document.

#include "common/invoices/editor_boxes.h"

#include "common/printing/settings.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

using namespace amb::invoices;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

class EditorSave : public ambtest::InstallationTest
{
protected:
    // Boxes that pass every check against a total of 122: two instalments of 61 with valid dates.
    // Each test changes only what it is about.
    static EditorBoxes valid()
    {
        EditorBoxes b;
        b.numero = "17";
        b.dataemissione = "15/03/2024";
        b.dataregistrazione = "16/03/2024";
        b.dsca[0] = "15/04/2024";
        b.sca[0] = "61";
        b.dsca[1] = "15/05/2024";
        b.sca[1] = "61";
        return b;
    }
    amb::printing::Settings settings{install(), 0};
};

} // namespace

TEST_F(EditorSave, DatesAndTheSplitStopTheSaveInOrder)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(EditorBoxes&);
        // True for a new document, the only kind whose split is checked against the total.
        bool nuovo;
        // Empty when the save may go on.
        std::optional<SaveStop::Box> stop;
        // Which due date box stopped the save, counted from 0; 0 for the boxes that are not in a
        // row.
        int index;
    };
    // The split is compared after rounding: 61 + 60.99 = 121.99 stops a new document, while 61 +
    // 61.004 = 122.004 rounds to 122.00 and passes.
    const std::vector<Case> cases = {
        {"all valid", [](EditorBoxes&) {}, true, std::nullopt, 0},
        {"issue date", [](EditorBoxes& b) { b.dataemissione = "31/02/2024"; }, true,
         SaveStop::Box::DataEmissione, 0},
        {"both dates: the issue date first",
         [](EditorBoxes& b) {
             b.dataemissione = "";
             b.dataregistrazione = "x";
         },
         true, SaveStop::Box::DataEmissione, 0},
        {"registration date", [](EditorBoxes& b) { b.dataregistrazione = ""; }, false,
         SaveStop::Box::DataRegistrazione, 0},
        {"blank due date with amount 0", [](EditorBoxes& b) { b.dsca[3] = ""; }, true, std::nullopt,
         0},
        {"blank due date with 10.00",
         [](EditorBoxes& b) {
             // 61 + 10 is not 122 either, but `nuovo` is false here, so the blank date alone can
             // stop this case.
             b.dsca[1] = "";
             b.sca[1] = "10";
         },
         false, SaveStop::Box::Scadenza, 1},
        {"61.00 + 60.99 on a new document", [](EditorBoxes& b) { b.sca[1] = "60.99"; }, true,
         SaveStop::Box::Frazionamento, 0},
        {"61.00 + 60.99 on a changed document", [](EditorBoxes& b) { b.sca[1] = "60.99"; }, false,
         std::nullopt, 0},
        {"a split that rounds to the total", [](EditorBoxes& b) { b.sca[1] = "61.004"; }, true,
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EditorBoxes b = valid();
        c.change(b);
        auto stop = verificaFattura(b, c.nuovo, 122.0, settings);
        // An ASSERT, because *c.stop below may be read only when the case expects a stop.
        ASSERT_EQ(stop.has_value(), c.stop.has_value()) << c.what;
        if (!stop)
            continue;
        EXPECT_EQ(stop->box, *c.stop) << c.what;
        EXPECT_EQ(stop->index, c.index) << c.what;
    }
    // The loop compares only box and index; these two calls check the text shown to the user.
    auto split = verificaFattura(
        [] {
            EditorBoxes b = valid();
            b.sca[1] = "60.99";
            return b;
        }(),
        true, 122.0, settings);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->message, splitQuestion);
    EXPECT_EQ(verificaFattura(
                  [] {
                      EditorBoxes b = valid();
                      b.dsca[2] = "";
                      b.sca[2] = "10";
                      return b;
                  }(),
                  false, 0, settings)
                  ->message,
              "Una o più date di scadenza non sono valide");
}

TEST_F(EditorSave, BoxesGoIntoTheirFields)
{
    EditorBoxes b = valid();
    b.protocollo = "88";
    b.xxiva = {true, true, false, true, false};
    b.leasing = 2;
    b.esig = true;
    // The fifth due date is the first one of the second record: index 4 here is f2.scadenza[0].
    b.dsca[4] = "15/09/2024";
    b.sca[4] = "5.5";
    b.rib = true;
    b.registroiva = 3;
    // Choices from a list count from 0 and are stored one higher: 6 becomes "7", `voce` 0 becomes
    // 1, `leasing` 2 becomes "3". `registroiva` is stored as it is.
    b.pagamento = 6;
    b.voce = 0;
    b.voce2 = 4;
    b.importovoce2 = "12.5";
    b.aliquota = " 5 ";
    b.provvigione = "7.5";
    b.tmese[0] = "3";
    b.tanno[0] = "2024";
    // `timp` goes to `ivapagata` and `tiva` to `ivacompetenza`; the different amounts would show a
    // swap.
    b.timp[0] = "100";
    b.tiva[0] = "22";
    // The pair at index 8 goes to `termineiva` and not to a `periodoiva` place.
    b.tmese[8] = "12";
    b.tanno[8] = "2025";
    b.raimpo[1] = "1000";
    b.raimp[1] = "200";
    b.rascad[1] = "16/04/2024";
    b.codicetributo = 0;
    b.pdf = " C:\\pdf\\f17.pdf ";

    RecFattura f;
    RecFattura2 f2;
    amb::records::azzeraest(f2);
    f.imponibile[0] = 100; // the VAT lines stay as the editor keeps them
    // In order: customer 4, `numeropa` 3, `notacredito` 1, and true for a new document.
    compilaFattura(b, {4, 3, 1, true}, f, f2);
    EXPECT_EQ(f.numero, "17");
    EXPECT_EQ(f.dataemissione, "20240315");
    EXPECT_EQ(f.dataregistrazione, "20240316");
    EXPECT_EQ(f.protocollo, 88);
    EXPECT_EQ(f.spesometro, "1");
    EXPECT_EQ(f.leasing, "3");
    EXPECT_EQ(f.ivanonesposta, "0");
    EXPECT_EQ(f.autofattura, "1");
    EXPECT_EQ(f.ivadifferita, "1");
    // Due dates are stored day first, while the issue and registration dates above are stored year
    // first.
    EXPECT_EQ(f.scadenza[0], "15042024");
    EXPECT_EQ(f.scadenza[2], "");
    EXPECT_EQ(f.rata[1], 61);
    EXPECT_EQ(f2.scadenza[0], "15092024");
    EXPECT_EQ(f2.rata[0], 5.5);
    EXPECT_EQ(f.riba, 1);
    EXPECT_EQ(f.registroiva, 3);
    EXPECT_EQ(f.pagamento, "7");
    EXPECT_EQ(f.voce, 1);
    EXPECT_EQ(f.voce2, 5);
    EXPECT_EQ(f.importovoce2, 12.5);
    EXPECT_EQ(f.aliqprovv, "5");
    EXPECT_EQ(f.provvigione, 7.5);
    EXPECT_EQ(f2.periodoiva[0], "032024");
    // A period left blank is stored as six zeros, unlike a blank due date, which stays empty.
    EXPECT_EQ(f2.periodoiva[1], "000000");
    EXPECT_EQ(f2.ivapagata[0], 100);
    EXPECT_EQ(f2.ivacompetenza[0], 22);
    EXPECT_EQ(f2.termineiva, "122025");
    EXPECT_EQ(f2.imponibilerit[1], 1000);
    EXPECT_EQ(f2.ritenuta[1], 200);
    EXPECT_EQ(f2.scadritenuta[1], "16042024");
    EXPECT_EQ(f2.codicetributo, 1);
    EXPECT_EQ(f2.percorsopdf, "C:\\pdf\\f17.pdf");
    EXPECT_EQ(f.numcli, 4);
    EXPECT_EQ(f2.numeropa, 3);
    EXPECT_EQ(f.notacredito, 1);
    EXPECT_EQ(f.riservato400, "  ");
    EXPECT_EQ(f.imponibile[0], 100);
}

TEST_F(EditorSave, AChangeKeepsCollectionsKindAndFeeFlag)
{
    RecFattura f;
    RecFattura2 f2;
    // These values have no box in the editor, so a copy that rebuilt the records from the boxes
    // alone would lose them.
    f.pagato[0] = 50;
    f.datapagamento[0] = "20042024";
    f.saldata = 1;
    f.flagparcella = 2;
    f.notacredito = 7; // a FatturaPA invoice of the issuing program stays what it is
    f.eliminata = 1;
    f2.pagato[1] = 3;
    // The last value false means a changed document: the 0 given for `notacredito` is then not
    // written over the 7.
    compilaFattura(valid(), {4, 0, 0, false}, f, f2);
    EXPECT_EQ(f.pagato[0], 50);
    EXPECT_EQ(f.datapagamento[0], "20042024");
    EXPECT_EQ(f.saldata, 1);
    EXPECT_EQ(f.flagparcella, 2);
    EXPECT_EQ(f.notacredito, 7);
    // Saving puts a document marked deleted back in force.
    EXPECT_EQ(f.eliminata, 0);
    EXPECT_EQ(f2.pagato[1], 3);

    // The same records, still holding the collections, saved as a new document: now they are
    // cleared and `notacredito` takes the 0 given.
    compilaFattura(valid(), {4, 0, 0, true}, f, f2);
    EXPECT_EQ(f.pagato[0], 0);
    EXPECT_EQ(f.datapagamento[0], "");
    EXPECT_EQ(f.saldata, 0);
    EXPECT_EQ(f.flagparcella, 0);
    EXPECT_EQ(f.notacredito, 0);
    EXPECT_EQ(f2.pagato[1], 0);
}
