#include "sales/ambemf/ambemft.h"

#include "common/printing/number_format.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/types.h"
#include "platform/vb/numbers.h"
#include "platform/vb/working_date.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

namespace ambemf {

using amb::records::CounterSlot;

Ambemft::Ambemft(Program& program)
    : forms::Form(program.app(), "ambemft", {0, 0, 14910, 8550}, "Estremi del documento"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const commands[5] = {"Abbandona", "Emetti", "", "Ristampa", "Righe"};
    for (int i = 0; i < 5; ++i) {
        comando[i].setCaption(commands[i]);
        comando[i].setVisible(i != 2);
    }
    static const char* const xx[5] = {"Riporta il documento nello spesometro",
                                      "Documento relativo a noleggi o leasing",
                                      "Documento con iva non esposta in fattura", "Autofattura",
                                      "Documento riepilogativo"};
    for (int i = 0; i < 5; ++i)
        xxiva[i].setCaption(xx[i]);
    forms::pressedLook(comando, 8010, 8030);
    comando.Click = [this](int i) { comando_Click(i); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambemfx().show(); };
}

void Ambemft::svuotariepilogo()
{
    for (int i = 1; i <= 15; ++i)
        Text4[i].setText("");
    for (int i = 6; i <= 10; ++i)
        dsca[i].setText("");
}

void Ambemft::nuovodocumento(const amb::records::RecCliente& cliente)
{
    const long count = program_.files().tot.read(CounterSlot::FattureEmesse).count;
    Text2[0].setText(std::to_string(count + 1));
    const forms::Date oggi = forms::Date::fromVb(vb::today(program_.install()));
    text3[1].setValue(oggi);
    text3[2].setValue(oggi);
    xxiva[0].setValue(cliente.spesometro != "0" ? forms::CheckBox::Checked
                                                : forms::CheckBox::Unchecked);
    for (int i = 1; i <= 4; ++i)
        xxiva[i].setValue(forms::CheckBox::Unchecked);
    if (combo[7].listCount() > 0)
        combo[7].setListIndex(0);
}

void Ambemft::riepilogo(double imponibile, double imposta, double esente, double totale,
                        double dovuto)
{
    const amb::printing::Settings& s = program_.settings();
    const double values[5] = {imponibile, imposta, esente, totale, dovuto};
    for (int i = 0; i < 5; ++i)
        total[i].setCaption(amb::printing::formimporto(s, values[i]) + " ");
}

void Ambemft::comando_Click(int index)
{
    Composizione& doc = program_.documento();
    switch (index) {
    case comandoAbbandona:
        doc.passoemissione = Passo::Abbandona;
        break;
    case comandoEmetti:
        doc.passoemissione = Passo::Emetti;
        break;
    case comandoRistampa:
        doc.passoemissione = Passo::Ristampa;
        break;
    case comandoRighe:
        doc.passoemissione = Passo::Righe;
        break;
    default:
        return;
    }
    doc.attivazione = 0;
    hide();
    program_.ambemfx().show();
}

} // namespace ambemf
