/*
 * Moves a customer's record, a carrier and the code tables into the controls of a document header,
 * and gives the layout of the customer block by index. The box order set in `campicliente` is what
 * ties the parts together: `mostracliente`, the place table and the length table all count boxes
 * the same way, so a change to one must be made in the others. `segnaeliminato` works on what the
 * boxes already show and belongs after the filling.
 */
#include "common/docedit/header_filling.h"

#include "platform/forms/application.h"
#include "platform/vb/strings.h"

#include <string>

namespace amb::docedit {

std::array<std::string, 22> campicliente(const records::RecCliente& c)
{
    // Box order, not the order of the fields in the record.
    const std::string* fields[22] = {
        &c.ragsoc1,       &c.ragsoc2,     &c.indirizzo,  &c.cap,       &c.citta,
        &c.codicefiscale, &c.suffissoiva, &c.partitaiva, &c.nomesec1,  &c.nomesec2,
        &c.indirizzosec,  &c.capsec,      &c.cittasec,   &c.telefono1, &c.telefono2,
        &c.telefono3,     &c.email,       &c.vettore1,   &c.vettore2,  &c.vettore3,
        &c.note1,         &c.note2,
    };
    std::array<std::string, 22> out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = vb::trim(*fields[i]);
    return out;
}

void mostracliente(forms::ControlArray<forms::TextBox>& Text2, const records::RecCliente& c)
{
    const std::array<std::string, 22> campi = campicliente(c);
    // A window may lack some of the 22 boxes; those are passed over and the others keep their
    // numbers.
    for (int i = 0; i < 22; ++i)
        if (Text2.exists(i))
            Text2[i].setText(campi[static_cast<size_t>(i)]);
}

void sceltavettore(forms::ControlArray<forms::TextBox>& Text2, const archives::CodeTables& tabelle,
                   int posizione, int caricamento, int firstBox)
{
    // Filling the form can raise the list's click too; returning here keeps the carrier texts
    // already in the boxes.
    if (caricamento != 0)
        return;
    int entry = posizione + 1;
    const std::string values[3] = {tabelle.carrierName(entry), tabelle.carrierLine1(entry),
                                   tabelle.carrierLine2(entry)};
    // Value k goes to box firstBox + k: with firstBox 18 the name lands in box 18 and the two
    // lines in 19 and 20. An empty value is still written and clears its box; only "*" leaves it
    // alone.
    for (int k = 0; k < 3; ++k) {
        std::string v = vb::trim(values[k]);
        if (v != "*" && Text2.exists(firstBox + k))
            Text2[firstBox + k].setText(v);
    }
}

void caricapagamenti(const archives::CodeTables& tabelle, forms::ComboBox& pagamento)
{
    // Emptied first, so that a second call does not double the list. The terms count from 1 and
    // the list from 0: position 0 is term 1, position 59 term 60.
    pagamento.clear();
    for (int i = 1; i <= 60; ++i)
        pagamento.addItem(tabelle.paymentTerm(i).descrizione);
}

void caricalistetestata(const archives::CodeTables& tabelle, forms::ComboBox& registro,
                        forms::ComboBox& pagamento, std::initializer_list<forms::ComboBox*> voci)
{
    registro.clear();
    for (int i = 1; i <= 10; ++i)
        registro.addItem(std::to_string(i));
    caricapagamenti(tabelle, pagamento);
    // The pointers in `voci` are used unchecked, so none may be null. List position p is revenue
    // type p + 1.
    for (forms::ComboBox* c : voci) {
        c->clear();
        for (int i = 1; i <= 100; ++i)
            c->addItem(tabelle.revenueType(i));
    }
}

void segnaeliminato(forms::ControlArray<forms::TextBox>& Text2, forms::Label& avviso,
                    const records::RecCliente& cliente)
{
    if (cliente.eliminato == 1) {
        // Drops the first character of the text in box 0, not of the record. The box must have
        // just been filled from the record: a second call on the same text would take a letter of
        // the name.
        Text2[0].setText(vb::mid(Text2[0].text(), 2));
        avviso.setVisible(true);
    } else {
        avviso.setVisible(false);
    }
}

void cercaposizione(forms::Application& app, long trovata, forms::HScrollBar& barra,
                    long& posizione, const std::function<void()>& mostra)
{
    if (trovata > 0) {
        // Written before the bar moves, so that whatever the bar's change sets off already finds
        // the new position.
        posizione = trovata;
        // A record another program stored since the bar was set lies past its end.
        if (trovata > barra.max())
            barra.setMax(static_cast<int>(trovata));
        // A bar that already stands on the position would not change and so would not show the
        // record; `mostra` does it directly. With the bar at 7 and 7 found, `mostra` runs; with 12
        // found, the bar moves.
        if (barra.value() == trovata)
            mostra();
        else
            barra.setValue(static_cast<int>(trovata));
    } else {
        app.msgBox("Anagrafica non trovata", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                   "Attenzione");
    }
}

// An index outside 0 to 21 gives an empty rectangle. Boxes that share a row end where the
// full-width ones do: box 3 ends at 2600, box 4 starts at 2680 and ends at 7200, as box 0 does.
forms::Rect posizioneCampoCliente(int i)
{
    // The legal seat in the first frame, the administrative seat in the second: its contacts
    // on the left, carrier and notes on the right.
    static constexpr forms::Rect campi[campiClienteBlocco] = {
        {1800, 360, 5400, 315},   {1800, 740, 5400, 315},   {1800, 1120, 5400, 315},
        {1800, 1500, 800, 315},   {2680, 1500, 4520, 315},  {1800, 1880, 2400, 315},
        {1800, 2260, 500, 315},   {2480, 2260, 2000, 315},  {9000, 360, 2700, 315},
        {9000, 710, 2700, 315},   {9000, 1060, 2700, 315},  {9000, 1410, 600, 315},
        {9660, 1410, 2040, 315},  {9000, 1760, 2700, 315},  {9000, 2110, 2700, 315},
        {9000, 2460, 2700, 315},  {9000, 2810, 2700, 315},  {11820, 710, 2850, 315},
        {11820, 1060, 2850, 315}, {11820, 1410, 2850, 315}, {11820, 2110, 2850, 315},
        {11820, 2460, 2850, 315}};
    return i >= 0 && i < campiClienteBlocco ? campi[i] : forms::Rect{};
}

forms::Rect posizioneEtichettaCliente(int i)
{
    // Same order as the texts in `etichettaCliente`. Label 5 is the dash between the country code
    // and the VAT number: box 6 ends at 2300, the label runs from 2320 to 2440 and box 7 starts at
    // 2480.
    static constexpr forms::Rect etichette[etichetteCliente] = {
        {240, 390, 1500, 255},   {240, 1150, 1500, 255},  {240, 1530, 1500, 255},
        {240, 1910, 1500, 255},  {240, 2290, 1500, 255},  {2320, 2290, 120, 255},
        {7560, 390, 1380, 255},  {7560, 1090, 1380, 255}, {7560, 1440, 1380, 255},
        {7560, 1790, 1380, 255}, {7560, 2840, 1380, 255}, {11820, 390, 2850, 255},
        {11820, 1790, 2850, 255}};
    return i >= 0 && i < etichetteCliente ? etichette[i] : forms::Rect{};
}

const char* etichettaCliente(int i)
{
    static const char* const etichette[etichetteCliente] = {"Intestazione ",
                                                            "Indirizzo",
                                                            "CAP Città",
                                                            "Codice fiscale",
                                                            "Partita iva",
                                                            "-",
                                                            "Intestazione ",
                                                            "Indirizzo",
                                                            "CAP Città",
                                                            "Recapiti telefonici",
                                                            "E Mail",
                                                            "Vettore usuale",
                                                            "Note da stampare sui documenti"};
    // Outside 0 to 12 the caption is an empty string, never a null pointer.
    return i >= 0 && i < etichetteCliente ? etichette[i] : "";
}

int lunghezzaCampoCliente(int i)
{
    // In box order, eight to a row: box 3 (postcode) takes 5 characters, box 6 (country code) 2
    // and box 7 (VAT number) 11. An index outside the block gives 0.
    static constexpr int lunghezze[campiClienteBlocco] = {40, 40, 40, 5,  40, 16, 2,  11,
                                                          40, 40, 40, 5,  40, 15, 15, 15,
                                                          40, 40, 38, 38, 40, 40};
    return i >= 0 && i < campiClienteBlocco ? lunghezze[i] : 0;
}

} // namespace amb::docedit
