#include "sales/amborc/amborcr.h"

#include "common/archives/order_archive.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

namespace amborc {

using amb::archives::primorecordordine;
using amb::archives::righeOrdine;
using amb::printing::valnum;
using amb::records::CounterSlot;
using amb::records::RecRigaOrd;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

constexpr int colonne = 9;

// A number as the hand-over grid holds it: plain decimal text with a point, a blank before a
// value that is not negative.
std::string consegna(double v)
{
    return vb::str(v);
}

// The 50 characters of a row's description as stored.
std::string descrizione50(const RecRigaOrd& r)
{
    return vb::padRight(r.descrizione, 40) + vb::padRight(r.descrizione2, 10);
}

} // namespace

Amborcr::Amborcr(Program& program)
    : forms::Form(program.app(), "amborcr", {0, 0, 14910, 8520}, "Evasione ordini"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    bottone[0].setCaption("Indietro");
    bottone[1].setCaption("Continua");
    forms::pressedLook(bottone, 8010, 8030);
    static const char* const aiuti[3] = {
        "Per evadere integralmente un ordine clic sul numero dell'ordine riportato nella colonna "
        "'ordine' (prima da sinistra)",
        "Per evadere completamente un articolo clic sulla quantità ancora da evadere nella colonna "
        "'da evadere' (seconda da destra) ",
        "Per evadere parzialmente un articolo clic sulla quantità evasa nella colonna 'evaso' "
        "(prima da destra) "};
    for (int i = 0; i < 3; ++i)
        Label1[i].setCaption(aiuti[i]);
    quantita.setVisible(false);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(elenco.mouseCol()); };
    quantita.KeyPress = [this](int& key) { quantita_KeyPress(key); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        bottone_Click(0);
    };
}

void Amborcr::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    aggiorna.setValue(forms::CheckBox::Unchecked);
    elenco.setCols(colonne);
    elenco.setFixedCols(0);
    static const char* const titoli[6] = {"Ordine",   "Data",     "Descrizione ordine",
                                          "Articolo", "Ordinato", "Da evadere"};
    static constexpr int larghezze[6] = {1000, 1000, 4200, 4665, 1100, 1100};
    int usata = 0;
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, titoli[c]);
        elenco.setColWidth(c, larghezze[c]);
        usata += larghezze[c];
    }
    elenco.setTextMatrix(0, colonnaEvaso, "Evaso");
    elenco.setColWidth(colonnaEvaso, elenco.width() - 340 - usata);
    // The record and block numbers the marks are applied by stay out of sight.
    elenco.setColHidden(colonnaRecord, true);
    elenco.setColHidden(colonnaBlocco, true);
    for (int c = 4; c <= colonnaEvaso; ++c)
        elenco.setColAlignment(c, forms::Alignment::Right);
}

void Amborcr::Form_Activate()
{
    if (!elencare_)
        return;
    elencare_ = false;
    caricadaevadere();
}

std::string Amborcr::formato(double q) const
{
    if (q == 0)
        return "";
    return amb::printing::formita(program_.settings(), q, "########0.#0");
}

void Amborcr::caricadaevadere()
{
    OrderFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    amb::docedit::puliscigriglia(elenco);
    const long ordini = f.tot.read(CounterSlot::OrdiniClienti).count;
    for (long n = 1; n <= ordini; ++n) {
        const RecRigaOrd first = f.orc.get(primorecordordine(n));
        if (first.cliente != program_.clientescelto || first.eliminato != 0 ||
            first.ordineevaso != 0)
            continue;
        bool primo = true;
        for (int k = 1; k <= righeOrdine; ++k) {
            const long p = primorecordordine(n) + k - 1;
            const RecRigaOrd r = k == 1 ? first : f.orc.get(p);
            const bool testo = r.quantita == 0 && !vb::trim(r.descrizione).empty();
            if (!testo && !(r.quantita > r.evaso))
                continue;
            const int g = elenco.rows();
            elenco.setRows(g + 1);
            if (primo) {
                elenco.setTextMatrix(g, 0, vb::trim(r.numero));
                elenco.setTextMatrix(g, 1, vb::shownFromYmd(r.data));
                // The order's first reference line, which only its first record holds.
                elenco.setTextMatrix(g, 2, vb::trim(first.testo1));
                primo = false;
            }
            if (r.articolo < 1) {
                elenco.setTextMatrix(g, 3, descrizione50(r));
            } else {
                const amb::records::RecArticolo a = f.art.get(r.articolo);
                elenco.setTextMatrix(g, 3,
                                     vb::trim(a.codice) + " " + vb::padRight(a.descrizione, 40));
            }
            elenco.setTextMatrix(g, 4, formato(r.quantita));
            elenco.setTextMatrix(g, colonnaDaEvadere, formato(r.quantita - r.evaso));
            elenco.setTextMatrix(g, colonnaRecord, std::to_string(p));
            elenco.setTextMatrix(g, colonnaBlocco, std::to_string(n));
        }
    }
    if (elenco.rows() < righeMinime)
        elenco.setRows(righeMinime);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

void Amborcr::segna(int r, double q)
{
    elenco.setTextMatrix(r, colonnaEvaso, q == 0 ? "*" : formato(q));
}

void Amborcr::elenco_Click(int colonna)
{
    const int r = elenco.row();
    if (vb::val(elenco.textMatrix(r, colonnaRecord)) <= 0)
        return;
    if (colonna == colonnaOrdine) {
        const std::string n = elenco.textMatrix(r, colonnaBlocco);
        for (int g = 1; g < elenco.rows(); ++g)
            if (elenco.textMatrix(g, colonnaBlocco) == n)
                segna(g, valnum(elenco.textMatrix(g, colonnaDaEvadere)));
    } else if (colonna == colonnaDaEvadere) {
        segna(r, valnum(elenco.textMatrix(r, colonnaDaEvadere)));
    } else if (colonna == colonnaEvaso) {
        quantita.setText("");
        bottone[0].setVisible(false);
        bottone[1].setVisible(false);
        const double q = valnum(elenco.textMatrix(r, colonnaEvaso));
        // The box takes the number the Italian way, as it is typed.
        if (q != 0)
            quantita.setText(vb::replace(vb::trim(vb::str(q)), ".", ","));
        quantita.move(quantita.left(),
                      elenco.top() + (r - elenco.topRow() + 1) * (elenco.rowHeight() + 15) + 15,
                      quantita.width(), quantita.height());
        quantita.setVisible(true);
        quantita.setFocus();
        // What is typed replaces the quantity shown.
        quantita.setSelStart(0);
        quantita.setSelLength(static_cast<int>(quantita.text().size()));
    }
}

void Amborcr::quantita_KeyPress(int& key)
{
    if (key != 13)
        return;
    key = 0;
    const std::string testo = vb::trim(quantita.text());
    const int r = elenco.row();
    if (!testo.empty() && testo[0] == '*') {
        elenco.setTextMatrix(r, colonnaEvaso, "*");
    } else {
        const double q = valnum(testo);
        if (q < 0) {
            app().msgBox("La quantità evasa non può essere negativa",
                         MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
            quantita.setFocus();
            return;
        }
        elenco.setTextMatrix(r, colonnaEvaso, formato(q));
    }
    bottone[0].setVisible(true);
    bottone[1].setVisible(true);
    quantita.setVisible(false);
}

void Amborcr::bottone_Click(int index)
{
    if (index == 1) {
        evadiordini();
        return;
    }
    if (index == 0) {
        quantita.setVisible(false);
        bottone[0].setVisible(true);
        bottone[1].setVisible(true);
        hide();
        program_.amborc().show();
    }
}

void Amborcr::evadiordini()
{
    OrderFiles& f = program_.files();
    // The DDT holds 200 lines: more taken rows are refused before anything changes.
    int prese = 0;
    for (int g = 1; g < elenco.rows(); ++g) {
        const std::string s = vb::trim(elenco.textMatrix(g, colonnaEvaso));
        if (vb::val(elenco.textMatrix(g, colonnaRecord)) > 0 && (s == "*" || valnum(s) != 0))
            ++prese;
    }
    if (prese > amb::fulfilment::righeDdt) {
        app().msgBox("Un documento di trasporto può contenere al massimo 200 righe: ne sono "
                     "state segnate " +
                         std::to_string(prese),
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    Amborca& righe = program_.amborca();
    righe.svuotaelenco();
    program_.consegne.clear();
    Amborcc& testata = program_.amborcc();
    bool copiati = false;
    int h = 0;
    for (int g = 1; g < elenco.rows(); ++g) {
        const long p = static_cast<long>(vb::val(elenco.textMatrix(g, colonnaRecord)));
        if (p <= 0)
            continue;
        const std::string s = vb::trim(elenco.textMatrix(g, colonnaEvaso));
        const double q = valnum(s);
        const bool testo = s == "*";
        if (!testo && q == 0)
            continue;
        const RecRigaOrd r = f.orc.get(p);
        if (!testo) {
            righe.elenco.setTextMatrix(h, 0, consegna(r.articolo));
            righe.elenco.setTextMatrix(h, 2, consegna(q));
        }
        righe.elenco.setTextMatrix(h, 1, descrizione50(r));
        righe.elenco.setTextMatrix(h, 3, consegna(r.sconto1));
        righe.elenco.setTextMatrix(h, 4, consegna(r.sconto2));
        righe.elenco.setTextMatrix(h, 5, consegna(r.prezzo));
        righe.elenco.setTextMatrix(h, 6, consegna(r.iva));
        ++h;
        if (testo)
            continue;
        const long n = static_cast<long>(vb::val(elenco.textMatrix(g, colonnaBlocco)));
        program_.consegne.push_back({n, static_cast<int>(p - primorecordordine(n) + 1), q});
        if (aggiorna.value() != forms::CheckBox::Checked || copiati)
            continue;
        // The shipping data the order stored replace the destination and the carrier.
        copiati = true;
        const long primo = primorecordordine(n);
        const RecRigaOrd r2 = f.orc.get(primo + 1);
        const RecRigaOrd r3 = f.orc.get(primo + 2);
        const RecRigaOrd r4 = f.orc.get(primo + 3);
        testata.Text2[8].setText(vb::trim(r2.testo1));
        testata.Text2[9].setText(vb::trim(r2.testo2));
        testata.Text2[10].setText(vb::trim(r2.testo3));
        testata.Text2[11].setText(vb::trim(r3.testo1));
        testata.Text2[12].setText(vb::trim(r3.testo2));
        const amb::archives::CondizioniOrdine c = amb::archives::leggicondizioni(r3.testo3);
        for (int i = 0; i < 2; ++i) {
            const int posizione = i == 0 ? c.porto : c.trasporto;
            forms::ComboBox& lista = testata.Combo4[i];
            if (posizione >= 0 && posizione < lista.listCount())
                lista.setListIndex(posizione);
        }
        testata.Text2[17].setText(vb::trim(r4.testo1));
        testata.Text2[18].setText(vb::trim(r4.testo2));
        testata.Text2[19].setText(vb::trim(r4.testo3));
    }
    app().setMousePointer(forms::MousePointer::Default);
    hide();
    righe.show();
}

} // namespace amborc
