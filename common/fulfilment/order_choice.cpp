/*
 * Runs the choice of order rows for a fulfilment and prepares the order writes that follow it.
 * apri() stores the counterparty and asks for a fresh list, the next activation fills the grid,
 * and clicks or the quantity box write marks into its "Evaso" column. evadiordini() then turns the
 * marks into hand-over lines and context_.consegne, a list shared with the program. Two hidden
 * columns tie a grid row to its record and order block, and elencate_ keeps each row as it was
 * listed, so that a later change can be noticed. preparaconsegne() takes such deliveries, works
 * out the stock they release and leaves in c.ordini the function that writes them.
 */
#include "common/fulfilment/order_choice.h"

#include "common/archives/rows_file.h"
#include "common/docedit/window_behaviour.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace amb::fulfilment {

using archives::primorecordordine;
using archives::righeOrdine;
using forms::MsgIcon;
using forms::MsgStyle;
using printing::valnum;
using records::CounterSlot;
using records::RecRigaOrd;

namespace {

// The seven headed columns, 0 to 6, plus the two hidden ones for record and block.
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
    // Padding the first part to 40 keeps the second part starting at the same position when the
    // first is short.
    return vb::padRight(r.descrizione, 40) + vb::padRight(r.descrizione2, 10);
}

} // namespace

// The base form is initialised before the members, so nome and caption are read while variante
// still holds them. After the move the body must use variante_, not the parameter.
SceltaRighe::SceltaRighe(ContestoScelta context, VarianteEvasione variante)
    : forms::Form(context.app, variante.nome, {0, 0, 14910, 8520}, variante.caption),
      context_(context), variante_(std::move(variante))
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    bottone[0].setCaption(variante_.pulsanti[0]);
    bottone[1].setCaption(variante_.pulsanti[1]);
    forms::pressedLook(bottone, 8010, 8030);
    for (int i = 0; i < 3; ++i)
        Label1[i].setCaption(variante_.aiuti[static_cast<size_t>(i)]);
    quantita.setVisible(false);
    aggiorna.setVisible(variante_.ddt);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(elenco.mouseCol()); };
    quantita.KeyPress = [this](int& key) { quantita_KeyPress(key); };
    // Only the window's own close box is turned into "back": the unload is cancelled and the form
    // merely hidden, so apri() can show it again. The other unload modes go through.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        bottone_Click(0);
    };
}

void SceltaRighe::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    aggiorna.setValue(forms::CheckBox::Unchecked);
    elenco.setCols(colonne);
    elenco.setFixedCols(0);
    int usata = 0;
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, variante_.titoli[static_cast<size_t>(c)]);
        elenco.setColWidth(c, variante_.larghezze[static_cast<size_t>(c)]);
        usata += variante_.larghezze[static_cast<size_t>(c)];
    }
    elenco.setTextMatrix(0, colonnaEvaso, variante_.titoli[colonnaEvaso]);
    // The last column takes what the first six leave. With the default widths they sum to 13065,
    // so in a grid 14475 wide it gets 14475 - 340 - 13065 = 1070. Wider variant columns shrink it.
    elenco.setColWidth(colonnaEvaso, elenco.width() - 340 - usata);
    // The record and block numbers the marks are applied by stay out of sight.
    elenco.setColHidden(colonnaRecord, true);
    elenco.setColHidden(colonnaBlocco, true);
    for (int c = 4; c <= colonnaEvaso; ++c)
        elenco.setColAlignment(c, forms::Alignment::Right);
}

void SceltaRighe::Form_Activate()
{
    if (!elencare_)
        return;
    // Cleared before the listing starts, so an activation that arrives while it runs, or after it,
    // does not list again and wipe the marks.
    elencare_ = false;
    caricadaevadere();
}

std::string SceltaRighe::formato(double q) const
{
    // Zero becomes an empty cell. In the "Evaso" column that is the same as no mark.
    if (q == 0)
        return "";
    return printing::formita(context_.settings, q, "########0.#0");
}

// Walks the order blocks from 1 to the counter's count. A block is righeOrdine consecutive
// records, and its first record decides for the whole order: counterparty, deleted flag and
// fulfilled flag are tested there only.
void SceltaRighe::caricadaevadere()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    docedit::puliscigriglia(elenco);
    elencate_.clear();
    const long ordini = context_.tot.read(variante_.slot).count;
    // A record that cannot be read is said naming its file and nothing is listed: no row is
    // offered from an empty record, nor an order left out unsaid.
    bool letti = true;
    // The outcome is kept in letti because a break leaves only the inner loop; the outer loop's
    // condition and the clean-up after it test the same flag.
    const auto leggi = [this, &letti](auto& archive, long numero, auto& record) {
        letti = forms::readRecord(app(), archive, numero, record);
        return letti;
    };
    for (long n = 1; n <= ordini && letti; ++n) {
        RecRigaOrd first;
        if (!leggi(context_.orc, primorecordordine(n), first))
            break;
        if (first.cliente != context_.controparte || first.eliminato != 0 || first.ordineevaso != 0)
            continue;
        // Number, date and reference go on the first row listed of an order, which need not be its
        // first record: that one may be fully delivered already.
        bool primo = true;
        for (int k = 1; k <= righeOrdine; ++k) {
            const long p = primorecordordine(n) + k - 1;
            // The first record is already in memory, so it is copied and only records 2 onwards
            // are read.
            RecRigaOrd r = first;
            if (k > 1 && !leggi(context_.orc, p, r))
                break;
            // A row with no quantity but a description is a text row and is listed. Other rows
            // need something left to deliver: 10 ordered and 4 delivered is listed with 6, 10 and
            // 10 is skipped, and so is an empty row.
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
            // A row without an article shows its own description; otherwise code and description
            // come from the article archive, not from the order row.
            if (r.articolo < 1) {
                elenco.setTextMatrix(g, 3, descrizione50(r));
            } else {
                records::RecArticolo a;
                if (!leggi(context_.art, r.articolo, a))
                    break;
                elenco.setTextMatrix(g, 3,
                                     vb::trim(a.codice) + " " + vb::padRight(a.descrizione, 40));
            }
            elenco.setTextMatrix(g, 4, formato(r.quantita));
            elenco.setTextMatrix(g, colonnaDaEvadere, formato(r.quantita - r.evaso));
            // Record and block are what the click handlers and evadiordini() go by; the visible
            // order number is blank on an order's later rows and cannot identify them.
            elenco.setTextMatrix(g, colonnaRecord, std::to_string(p));
            elenco.setTextMatrix(g, colonnaBlocco, std::to_string(n));
            // The snapshot travels with the delivery to the confirmation, where the row is
            // compared with what was listed.
            elencate_[p] = archives::rigaelencata(r);
        }
    }
    // Rows added before the failed read go too, together with their snapshots, so the grid and
    // elencate_ stay in step.
    if (!letti) {
        docedit::puliscigriglia(elenco);
        elencate_.clear();
    }
    // The filler rows have an empty record cell, which is why every use of a grid row first checks
    // for a record or block number above 0.
    if (elenco.rows() < righeMinime)
        elenco.setRows(righeMinime);
    docedit::coloraSeDueColori(elenco, context_.settings.generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
}

// A text row has an empty "Da evadere" cell, hence quantity 0, and gets "*"; a row with 6 left
// gets 6 as formato() writes it.
void SceltaRighe::segna(int r, double q)
{
    elenco.setTextMatrix(r, colonnaEvaso, q == 0 ? "*" : formato(q));
}

void SceltaRighe::elenco_Click(int colonna)
{
    const int r = elenco.row();
    // Filler rows hold no record and take no mark.
    if (vb::val(elenco.textMatrix(r, colonnaRecord)) <= 0)
        return;
    // Rows are matched by block number. Every row of the order is set to its full remaining
    // quantity, replacing a partial one typed earlier.
    if (colonna == colonnaOrdine) {
        const std::string n = elenco.textMatrix(r, colonnaBlocco);
        for (int g = 1; g < elenco.rows(); ++g)
            if (elenco.textMatrix(g, colonnaBlocco) == n)
                segna(g, valnum(elenco.textMatrix(g, colonnaDaEvadere)));
    } else if (colonna == colonnaDaEvadere) {
        segna(r, valnum(elenco.textMatrix(r, colonnaDaEvadere)));
    } else if (colonna == colonnaEvaso) {
        quantita.setText("");
        // With both buttons hidden the user cannot go on while a quantity is still being typed; an
        // accepted entry brings them back.
        bottone[0].setVisible(false);
        bottone[1].setVisible(false);
        if (variante_.bloccaGriglia)
            elenco.setEnabled(false);
        const double q = valnum(elenco.textMatrix(r, colonnaEvaso));
        // The box takes the number the Italian way, as it is typed.
        if (q != 0)
            quantita.setText(vb::replace(vb::trim(vb::str(q)), ".", ","));
        // Places the box over the clicked row, counting from the first visible row and adding one
        // for the title row. With the grid at 420 and a row height of 240, the first visible row
        // gives 420 + 1 * 255 + 15 = 690.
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

void SceltaRighe::quantita_KeyPress(int& key)
{
    if (key != 13)
        return;
    // Enter is consumed here, so the text box does not handle it as well.
    key = 0;
    const std::string testo = vb::trim(quantita.text());
    const int r = elenco.row();
    // The first character is enough: anything typed after the asterisk is ignored.
    if (!testo.empty() && testo[0] == '*') {
        elenco.setTextMatrix(r, colonnaEvaso, "*");
    } else {
        const double q = archives::valvirgola(testo);
        // A refused entry returns with the box still open, the buttons still hidden and the cell's
        // earlier mark untouched.
        if (q < 0) {
            app().msgBox(variante_.negativa, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
            quantita.setFocus();
            return;
        }
        // Only variants that ask for it hold the quantity to what is left: with 6 to deliver, 6
        // passes and 7 is refused. For the others a larger quantity is accepted.
        if (variante_.limitaResiduo && q > valnum(elenco.textMatrix(r, colonnaDaEvadere))) {
            app().msgBox(variante_.oltreResiduo, MsgStyle::OkOnly | MsgIcon::Exclamation,
                         "Attenzione");
            quantita.setFocus();
            return;
        }
        // A quantity of 0 writes an empty cell, which takes the mark away.
        elenco.setTextMatrix(r, colonnaEvaso, formato(q));
    }
    bottone[0].setVisible(true);
    bottone[1].setVisible(true);
    elenco.setEnabled(true);
    quantita.setVisible(false);
}

void SceltaRighe::bottone_Click(int index)
{
    if (index == 1) {
        continua();
        return;
    }
    if (index == 0) {
        quantita.setVisible(false);
        bottone[0].setVisible(true);
        bottone[1].setVisible(true);
        hide();
        indietro();
    }
}

void SceltaRighe::apri(long controparte)
{
    context_.primaattivazione = 0;
    // controparte is a reference in the context, so this sets the program's own variable, which
    // the listing then reads.
    context_.controparte = controparte;
    // Must come before show(): the activation that follows lists the rows only when this flag is
    // set.
    nuovaselezione();
    show();
}

// Works in two passes over the grid. The first only counts the lines needed and may still refuse;
// the second empties the previous hand-over and fills it. Both must take the same rows and the
// same reference lines, or the count checked against the limit would not match what is written.
void SceltaRighe::evadiordini()
{
    // The fulfilment takes 200 lines: more taken rows are refused before anything changes.
    const std::vector<std::string> iniziali =
        variante_.righeIniziali ? variante_.righeIniziali() : std::vector<std::string>{};
    int prese = static_cast<int>(iniziali.size());
    // The reference line due before grid row g's delivery, empty when none.
    std::string ultimoRiferimento;
    // None when the order cannot be read: said here, naming its file.
    const auto riferimentoDi = [&](int g) -> std::optional<std::string> {
        if (!variante_.riferimento)
            return std::string();
        const std::optional<std::string> letto =
            variante_.riferimento(static_cast<long>(vb::val(elenco.textMatrix(g, colonnaBlocco))));
        if (!letto) {
            forms::showArchiveError(app(), context_.orc);
            return std::nullopt;
        }
        const std::string t = vb::trim(*letto);
        if (t.empty() || t == ultimoRiferimento)
            return std::string();
        ultimoRiferimento = t;
        return t;
    };
    for (int g = 1; g < elenco.rows(); ++g) {
        const std::string s = vb::trim(elenco.textMatrix(g, colonnaEvaso));
        if (vb::val(elenco.textMatrix(g, colonnaRecord)) > 0 && (s == "*" || valnum(s) != 0)) {
            // One initial line, two delivered rows under the same reference and one text row make
            // 1 + 2 + 1 + 1 = 5. Text rows take a line but never ask for a reference.
            ++prese;
            if (s == "*")
                continue;
            const std::optional<std::string> rif = riferimentoDi(g);
            if (!rif)
                return; // nothing has changed yet
            if (!rif->empty())
                ++prese;
        }
    }
    // The second pass has to start as the first did; otherwise a first reference equal to the last
    // one counted would not be written.
    ultimoRiferimento.clear();
    // Exactly 200 lines pass, 201 are refused.
    if (prese > righeEvasione) {
        app().msgBox(variante_.troppeRighe + std::to_string(prese),
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    // From here on the earlier hand-over is gone: the grid and the delivery list are emptied
    // together, as they describe the same rows.
    forms::FlexGrid& righe = svuotaconsegna();
    context_.consegne.clear();
    bool prima = true;
    int h = 0;
    for (const std::string& testo : iniziali)
        righe.setTextMatrix(h++, 1, testo);
    for (int g = 1; g < elenco.rows(); ++g) {
        const long p = static_cast<long>(vb::val(elenco.textMatrix(g, colonnaRecord)));
        if (p <= 0)
            continue;
        const std::string s = vb::trim(elenco.textMatrix(g, colonnaEvaso));
        const double q = valnum(s);
        const bool testo = s == "*";
        if (!testo && q == 0)
            continue;
        // Prices, discounts and VAT come from the record as it is now, while the delivery below
        // carries the row as it was listed.
        RecRigaOrd r;
        if (!forms::readRecord(app(), context_.orc, p, r)) {
            // Said: the rows form is not opened over a row it could not read.
            app().setMousePointer(forms::MousePointer::Default);
            return;
        }
        if (!testo) {
            const std::optional<std::string> rif = riferimentoDi(g);
            if (!rif) {
                app().setMousePointer(forms::MousePointer::Default);
                return;
            }
            if (!rif->empty()) {
                // A reference line comes from no order row. Real rows carry a record number above
                // 0 in this column, so -1 cannot be mistaken for one.
                righe.setTextMatrix(h, colonnaOrigine, "-1");
                righe.setTextMatrix(h++, 1, *rif);
            }
            righe.setTextMatrix(h, 0, consegna(r.articolo));
            righe.setTextMatrix(h, 2, consegna(q));
        }
        righe.setTextMatrix(h, 1, descrizione50(r));
        righe.setTextMatrix(h, 3, consegna(r.sconto1));
        righe.setTextMatrix(h, 4, consegna(r.sconto2));
        righe.setTextMatrix(h, 5, consegna(r.prezzo));
        righe.setTextMatrix(h, 6, consegna(r.iva));
        righe.setTextMatrix(h, colonnaOrigine, std::to_string(p));
        ++h;
        // A text row ends here: it appears among the lines to hand over but delivers nothing, so
        // it gets no entry in consegne.
        if (testo)
            continue;
        const long n = static_cast<long>(vb::val(elenco.textMatrix(g, colonnaBlocco)));
        const auto listata = elencate_.find(p);
        // Undoes the listing's arithmetic to get the row's place in its block, counted from 1: the
        // block's third record gives 3.
        context_.consegne.push_back(
            {n, static_cast<int>(p - primorecordordine(n) + 1), q,
             listata == elencate_.end() ? archives::RigaElencata{} : listata->second});
        // Called once per hand-over, for the first row with a quantity; text rows before it do not
        // count. On failure this form stays shown, and the next attempt empties the grid and the
        // deliveries again.
        if (prima && !primaconsegna(n)) {
            app().setMousePointer(forms::MousePointer::Default);
            return;
        }
        prima = false;
    }
    app().setMousePointer(forms::MousePointer::Default);
    hide();
    mostrarighe();
}

std::vector<long> SceltaRighe::blocchielencati() const
{
    std::vector<long> blocchi;
    for (int g = 1; g < elenco.rows(); ++g) {
        const long n = static_cast<long>(vb::val(elenco.textMatrix(g, colonnaBlocco)));
        // The search keeps grid order and drops repeats; filler rows read as 0 and are passed
        // over.
        if (n > 0 && std::find(blocchi.begin(), blocchi.end(), n) == blocchi.end())
            blocchi.push_back(n);
    }
    return blocchi;
}

std::optional<archives::RigaElencata> SceltaRighe::elencata(long record) const
{
    const auto it = elencate_.find(record);
    if (it == elencate_.end())
        return std::nullopt;
    return it->second;
}

SceltaProgramma::SceltaProgramma(ContestoScelta context, VarianteEvasione variante,
                                 PezziScelta pezzi)
    : SceltaRighe(context, std::move(variante)), pezzi_(std::move(pezzi))
{
}

forms::FlexGrid& SceltaProgramma::svuotaconsegna()
{
    forms::FlexGrid& g = pezzi_.consegna();
    pulisciconsegna(g);
    return g;
}

bool SceltaProgramma::primaconsegna(long blocco)
{
    // This hook may be left empty, which counts as success. The other three are called without a
    // test and must be set.
    return !pezzi_.primaconsegna || pezzi_.primaconsegna(*this, blocco);
}

namespace {

// The line naming what an order's writes left out.
void nomina(Escluse& escluse, const std::string& documento, const archives::EsitoConsegne& e,
            long blocco)
{
    const std::string nome = documento + " " + e.numero;
    // An order no longer open gets one message for the whole order instead of one for each row.
    if (e.trovato != archives::StatoOrdine::Aperto) {
        escluse.voci.push_back(nome + (e.trovato == archives::StatoOrdine::Evaso
                                           ? ": già evaso da un'altra postazione"
                                           : ": eliminato da un'altra postazione"));
        // Every line taken from the order goes, its text rows too.
        for (int k = 1; k <= righeOrdine; ++k)
            escluse.record.insert(primorecordordine(blocco) + k - 1);
        return;
    }
    for (const int k : e.escluse) {
        // The reason depends on what is known of row k: no entry in finite means it was changed,
        // an entry with a serial names the DDT, and one without a serial means an earlier receipt.
        const auto finita = std::find_if(e.finite.begin(), e.finite.end(),
                                         [k](const auto& f) { return f.first == k; });
        std::string perche = ": cambiata da un'altra postazione";
        if (finita != e.finite.end())
            perche = finita->second.serial != 0
                         ? ": già evasa con il DDT n. " + std::to_string(finita->second.numero)
                         : ": già caricata da un ricevimento precedente";
        escluse.voci.push_back(nome + ", riga " + std::to_string(k) + perche);
        escluse.record.insert(primorecordordine(blocco) + k - 1);
    }
}

} // namespace

// Nothing is written to the archives here. The orders are read to work out c.liberati, and the
// writing is left to c.ordini, which the confirmation calls later under its guard.
bool preparaconsegne(forms::Application& app, archives::CountersFile& tot,
                     vb::Archive<records::RecRigaOrd>& orc, vb::Archive<records::RecArticolo>& art,
                     const std::vector<ConsegnaOrdine>& consegne, QuantitaOrdinate quantita,
                     const std::string& documento, Conferma& c)
{
    // The deliveries by order, in the order the rows were taken.
    std::map<long, std::vector<archives::Consegna>> ordini;
    for (const ConsegnaOrdine& d : consegne)
        ordini[d.blocco].push_back({d.riga, d.quantita, d.elencata});
    const bool fornitori = quantita == QuantitaOrdinate::Fornitori;
    // The stock committed to these orders that the deliveries release counts as available
    // at the stock question. Deliveries that move no article release nothing.
    const std::optional<long> articoli = quantita == QuantitaOrdinate::Nessuna
                                             ? 0L
                                             : archives::slotCount(tot, CounterSlot::Articoli);
    if (!articoli) {
        // No archive without articles: the stock these orders hold would be left out.
        forms::showFileError(app, tot.err(), tot.path());
        return false;
    }
    const long count = *articoli;
    std::vector<archives::CambioRiga> cambi;
    for (const auto& [blocco, righe] : ordini) {
        if (count == 0)
            break;
        archives::Ordine prima;
        if (!archives::leggiordine(orc, blocco, prima)) {
            forms::showArchiveError(app, orc);
            return false;
        }
        // The deliveries are applied to a copy, and the differences between the order before and
        // after become the list of article changes.
        const archives::Ordine dopo = archives::consegnato(prima, righe);
        for (const archives::CambioRiga& r :
             archives::cambiordine(&prima.letti, &dopo, count, fornitori))
            cambi.push_back(r);
    }
    for (const archives::CambioRiga& r : cambi) {
        const long n = r.prima.articolo;
        // The changes of all orders are gathered before this loop, so an article found in several
        // of them is worked out once, over the whole list. Rows without an article are skipped.
        if (n < 1 || c.liberati.count(static_cast<int16_t>(n)) > 0)
            continue;
        records::RecArticolo a;
        if (!forms::readRecord(app, art, n, a))
            return false;
        const double prima = a.disponibile;
        // Only the local copy is moved, to measure the effect: if the available quantity goes from
        // 5 to 8, 3 is recorded as released. The article record is not written.
        archives::muoviarticolo(a, n, cambi);
        c.liberati[static_cast<int16_t>(n)] = a.disponibile - prima;
    }
    std::vector<archives::ConsegneOrdine> perOrdine;
    // The map yields the orders by ascending block number, whatever order they were chosen in.
    for (const auto& [blocco, righe] : ordini)
        perOrdine.push_back({blocco, righe});
    // What a confirmation killed after its count left in suspense on these orders is finished
    // by this one, and its own deliveries go in suspense before its count (Sospese).
    c.sospese = std::make_shared<archives::Sospese>();
    // The three archives are captured by reference and must outlive c.ordini. The rest is copied,
    // because this function's locals are gone by the time it runs; sospese is shared with c.
    c.ordini = [&tot, &orc, &art, perOrdine, quantita, fornitori, documento,
                sospese = c.sospese](archives::WriteGuard& guard, std::string& messaggio,
                                     Escluse& escluse, const std::function<bool()>& registra) {
        // An article count of 0 moves no article; one that cannot be read moves none either,
        // and records nothing: the orders' figures follow their rows or nothing is written.
        std::optional<long> contati = 0;
        if (quantita != QuantitaOrdinate::Nessuna)
            contati = archives::slotCount(tot, CounterSlot::Articoli);
        if (!contati) {
            // No message box is shown from here: the failure goes back to the caller in messaggio.
            tot.err().dismiss("said by the returned message, naming the file");
            messaggio = "Impossibile leggere il file " + tot.path() +
                        ": la consegna non è stata registrata";
            return false;
        }
        archives::ArticoliOrdine articoli{art, *contati};
        articoli.fornitori = fornitori;
        bool presa = false;
        // Receives the outcome of an order and notes whether anything is left to deliver. If one
        // order was fulfilled elsewhere and another is open with rows 1 and 3 taken and row 1
        // excluded, row 3 is enough to set presa.
        const auto letto = [&](long blocco, const archives::EsitoConsegne& e) {
            nomina(escluse, documento, e, blocco);
            for (const archives::ConsegneOrdine& o : perOrdine)
                if (o.blocco == blocco)
                    for (const archives::Consegna& d : o.consegne)
                        presa = presa || (e.trovato == archives::StatoOrdine::Aperto &&
                                          std::find(e.escluse.begin(), e.escluse.end(), d.riga) ==
                                              e.escluse.end());
        };
        return archives::evadiordini(
            orc, articoli, perOrdine, guard, letto,
            [&] {
                // Set just before registra(), from the outcomes reported so far, so that it can
                // see whether every delivery was left out. A fulfilment with no deliveries at all
                // does not count as such.
                escluse.tutte = !perOrdine.empty() && !presa;
                return registra();
            },
            messaggio, sospese.get());
    };
    return true;
}

} // namespace amb::fulfilment
