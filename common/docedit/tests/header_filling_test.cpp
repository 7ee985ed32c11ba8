/*
 * Checks how the 22 text boxes of a document header are filled from a customer record, and how
 * three of them, 17 to 19, are later replaced by a chosen carrier. The boxes are found by index
 * alone, so the order of the array is the contract between the form and both functions. The
 * carrier choice works on what the customer left in the boxes: a starred value in the carrier's
 * entry keeps the text already there.
 */
#include "common/docedit/header_filling.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::docedit;

// A bare header form with the one control array that both functions write to. The array must have
// 22 boxes, since the customer's values go up to index 21.
class Ambprec : public forms::Form
{
public:
    explicit Ambprec(forms::Application& app)
        : forms::Form(app, "ambprec", {0, 0, 12000, 8000}, "Emissione DDT")
    {
    }
    forms::ControlArray<forms::TextBox> Text2{*this, "Text2", 22, [](int i) {
                                                  return forms::Rect{120, 120 + i * 330, 4000, 315};
                                              }};
};

class HeaderFilling : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.start();
        form.show();
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Ambprec form{app};
};

TEST_F(HeaderFilling, TheCustomerFillsTheTwentyTwoBoxesTrimmed)
{
    amb::records::RecCliente c;
    // Blanks on both sides, to show that the box gets the trimmed name.
    c.ragsoc1 = "  ROSSI SRL   ";
    c.ragsoc2 = "DI MARIO ROSSI";
    c.indirizzo = "VIA ROMA 1";
    c.cap = "20100";
    c.citta = "MILANO";
    c.codicefiscale = "RSSMRA80A01F205X";
    c.suffissoiva = "IT";
    c.partitaiva = "01234567890";
    c.nomesec1 = "UFFICI";
    c.indirizzosec = "VIA PO 2";
    c.capsec = "10100";
    c.cittasec = "TORINO";
    c.telefono1 = "02 123";
    c.telefono3 = "333 1";
    c.email = "info@rossi.it";
    c.vettore1 = "CORRIERE";
    c.vettore3 = "ZONA 3";
    c.note1 = "Consegna al mattino";
    c.note2 = "Chiuso il lunedi";
    // The expected text by box index. Boxes 9, 14 and 18 are empty because their values are not
    // set in the record above.
    const char* expected[22] = {"ROSSI SRL",
                                "DI MARIO ROSSI",
                                "VIA ROMA 1",
                                "20100",
                                "MILANO",
                                "RSSMRA80A01F205X",
                                "IT",
                                "01234567890",
                                "UFFICI",
                                "",
                                "VIA PO 2",
                                "10100",
                                "TORINO",
                                "02 123",
                                "",
                                "333 1",
                                "info@rossi.it",
                                "CORRIERE",
                                "",
                                "ZONA 3",
                                "Consegna al mattino",
                                "Chiuso il lunedi"};
    // Old text in every box, so that an empty value passes only if it was really written over the
    // text of the customer before.
    for (int i = 0; i < 22; ++i)
        form.Text2[i].setText("vecchio");
    mostracliente(form.Text2, c);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(form.Text2[i].text(), expected[i]) << "box " << i;
}

TEST_F(HeaderFilling, ChosenCarrierReplacesTheUsualOneExceptStarredValues)
{
    amb::archives::CodeTables tabelle;
    // The entries are numbered from 1 here, while sceltavettore takes a list index from 0: index 1
    // means carrier 2.
    tabelle.setCarrier(1, "TNT", "VIA DEI TRASPORTI", "MILANO");
    // The star is recognised in spite of the blanks around it, and box 18 keeps the customer's
    // line.
    tabelle.setCarrier(2, " BARTOLINI ", " * ", "BOLOGNA");
    form.Text2[17].setText("CORRIERE");
    form.Text2[18].setText("RIGA DEL CLIENTE");
    form.Text2[19].setText("ZONA 3");

    sceltavettore(form.Text2, tabelle, 1, 0);
    EXPECT_EQ(form.Text2[17].text(), "BARTOLINI");
    EXPECT_EQ(form.Text2[18].text(), "RIGA DEL CLIENTE");
    EXPECT_EQ(form.Text2[19].text(), "BOLOGNA");

    // With the last argument at 1 the choice is ignored; otherwise selecting an entry while the
    // form is being filled would overwrite the customer's own carrier.
    sceltavettore(form.Text2, tabelle, 0, 1); // while the form is being filled
    EXPECT_EQ(form.Text2[17].text(), "BARTOLINI");

    // The same index with 0 takes effect, so it was the last argument that held the call before
    // back.
    sceltavettore(form.Text2, tabelle, 0, 0);
    EXPECT_EQ(form.Text2[18].text(), "VIA DEI TRASPORTI");

    // Unlike a star, an empty value is written: no text of the carrier before may remain.
    sceltavettore(form.Text2, tabelle, 39, 0); // an empty entry empties the three boxes
    for (int i = 17; i <= 19; ++i)
        EXPECT_EQ(form.Text2[i].text(), "");
}

} // namespace
