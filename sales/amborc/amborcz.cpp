#include "sales/amborc/amborcz.h"

#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/program.h"

namespace amborc {

using forms::MsgIcon;
using forms::MsgStyle;

Amborcz::Amborcz(Program& program)
    : forms::Form(program.app(), "amborcz", {0, 0, 14910, 8520}, "Modifica ordine clienti"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[comandiOrdine] = {"Chiudi", "Elimina", "Cliente", "Stampa",
                                                        "Memorizza"};
    for (int i = 0; i < comandiOrdine; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        cancel = true;
        chiudi();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcz::Form_Activate()
{
    if (program_.primaattivazione != 0 || program_.modoapertura != 0)
        return;
    program_.primaattivazione = 1;
    caricaordine();
    Amborcm& m = program_.amborcm();
    m.load();
    m.riempi(ordine_);
}

void Amborcz::caricaordine()
{
    OrderFiles& f = program_.files();
    ordine_ = amb::archives::leggiordine(f.orc, program_.ordinecorrente);
    amb::records::CustomerNames names(f.cli);
    const long customers = f.tot.read(amb::records::CounterSlot::Clienti).count;
    testata[0].setCaption("Ordine n. " + ordine_.numero);
    testata[1].setCaption("Data " + vb::shownFromYmd(ordine_.data));
    testata[2].setCaption("Evasione " + vb::shownFromYmd(ordine_.dataevasione));
    testata[3].setCaption(ordine_.cliente >= 1 && ordine_.cliente <= customers
                              ? vb::trim(names.name(ordine_.cliente))
                              : std::string());
    static const char* const headers[7] = {"Descrizione", "Q.tà",     "Prezzo", "Sc. 1",
                                           "Sc. 2",       "Cod. IVA", "Evaso"};
    static constexpr int widths[6] = {6000, 1200, 1500, 800, 800, 1000};
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setCols(7);
    elenco.setFixedCols(0);
    int used = 0;
    for (int c = 0; c < 7; ++c) {
        elenco.setTextMatrix(0, c, headers[c]);
        if (c < 6) {
            elenco.setColWidth(c, widths[c]);
            used += widths[c];
        }
        if (c > 0)
            elenco.setColAlignment(c, forms::Alignment::Right);
    }
    elenco.setColWidth(6, elenco.width() - 340 - used);
    const auto amount = [](double v) { return v == 0 ? std::string() : vb::format(v, "#,##0.00"); };
    int r = 0;
    for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
        const amb::archives::RigaOrdine& row = ordine_.righe[static_cast<size_t>(k)];
        if (row.articolo < 1 && vb::trim(row.descrizione).empty() && row.quantita == 0)
            continue;
        ++r;
        elenco.setRows(r + 1);
        elenco.setTextMatrix(r, 0, row.descrizione);
        elenco.setTextMatrix(r, 1, amount(row.quantita));
        elenco.setTextMatrix(r, 2, amount(row.prezzo));
        elenco.setTextMatrix(r, 3, row.sconto1 == 0 ? "" : std::to_string(row.sconto1));
        elenco.setTextMatrix(r, 4, row.sconto2 == 0 ? "" : std::to_string(row.sconto2));
        elenco.setTextMatrix(r, 5, std::to_string(row.iva));
        elenco.setTextMatrix(r, 6, amount(row.evaso));
    }
    if (elenco.rows() < 28)
        elenco.setRows(28);
    elenco.setVisible(true);
}

void Amborcz::chiudi()
{
    program_.amborcm().unload();
    hide();
    program_.amborc().show();
}

void Amborcz::salva()
{
    const Amborcm& m = program_.amborcm();
    amb::archives::Ordine o = ordine_;
    o.cliente = program_.codcliente;
    o.numero = m.Text3[0].text();
    o.data = vb::ymdFromShown(vb::trim(m.Text3[1].text()));
    o.dataevasione = vb::ymdFromShown(vb::trim(m.Text3[2].text()));
    for (int i = 0; i < 3; ++i) {
        o.testi[0][static_cast<size_t>(i)] = m.Text3[3 + i].text();
        o.testi[1][static_cast<size_t>(i)] = m.Text2[8 + i].text();
        o.testi[3][static_cast<size_t>(i)] = m.Text2[17 + i].text();
    }
    o.testi[2][0] = m.Text2[11].text();
    o.testi[2][1] = m.Text2[12].text();
    o.condizioni = m.condizioni(ordine_.condizioni.prezzo);
    const auto esito =
        amb::archives::salvaordine(program_.files().orc, program_.ordinecorrente, ordine_, o);
    if (esito.stato == vb::SaveStatus::Conflict) {
        app().msgBox("L'ordine è stato modificato da un altro programma dopo la sua apertura: "
                     "le modifiche non sono state memorizzate",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    if (esito.stato == vb::SaveStatus::Failed) {
        app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcz::comando_Click(int index)
{
    switch (index) {
    case comandoChiudi:
        chiudi();
        return;
    case comandoElimina:
        if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                         "Eliminazione ordine") != forms::MsgResult::Yes)
            return;
        if (auto e = amb::archives::eliminaordine(program_.files().orc, program_.ordinecorrente)) {
            app().msgBox(*e, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
        chiudi();
        return;
    case comandoCliente:
        program_.modoapertura = 1;
        program_.amborcm().show();
        return;
    case comandoSalva:
        salva();
        return;
    default:
        // The printout is not in this version.
        nonDisponibile(app());
        return;
    }
}

} // namespace amborc
