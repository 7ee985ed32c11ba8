/*
 * Carries a processing entry between its stored form and the line editor: `righedalavorazione`
 * fills the lines from an entry, and `inlavorazione` writes lines, header boxes and price option
 * back into one. In between, the article lookup and the totals work on the same `righe`. Both read
 * the VAT list that `leggetabelle` fills, so that call comes first. `archivi`, `documento` and
 * `adesso` supply what a save is given.
 */
#include "purchases/amblav/lav_rows.h"

#include "common/docedit/article_taking.h"
#include "common/docedit/order_lines.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/amblav/lav_header.h"
#include "purchases/amblav/program.h"

#include <span>

namespace amblav {

using amb::archives::righeOrdine;

RigheLavorazione::RigheLavorazione(Program& program, std::string name, std::string caption)
    : amb::docedit::RowsWindow(program.app(), amb::docedit::rowsWindowFiles(program), bufcliente_,
                               amb::docedit::orderRowsSetup(std::move(name), std::move(caption))),
      program_(program)
{
    // The entries are priced net of VAT.
    scorporo.setVisible(false);
}

void RigheLavorazione::leggetabelle()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.caricatabelle();
    tabelle_ = amb::report::leggetabelledoc(program_.install(), program_.codiceazienda,
                                            program_.tabelle(), program_.impostazionipdf,
                                            program_.settings(), amb::report::tipoDdt);
    // Both windows fill the VAT list, so that a VAT code can be chosen in a stored entry too.
    amb::report::aliquoterighe(tabelle_, aliquote_, righe);
}

void RigheLavorazione::impostacliente()
{
    // A customer value of 1 selects option 1, which `inlavorazione` stores as Prezzo2; other
    // values fall to option 0, stored as Prezzo1.
    prezz[vb::val(bufcliente_.prezzo) == 1 ? 1 : 0].setValue(true);
}

long RigheLavorazione::articoli()
{
    return program_.files().tot.read(amb::records::CounterSlot::Articoli).count;
}

void RigheLavorazione::svuotarighe()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    for (int r = 1; r <= righeOrdine; ++r)
        amb::docedit::svuotariga(righe.righe[static_cast<size_t>(r)]);
    // The handler is also called directly, so the emptied rows are drawn even if the bar already
    // stood at 1.
    righe.VScroll1.setValue(1);
    righe.VScroll1_Change();
}

void RigheLavorazione::aggiornatotali()
{
    const std::span<const amb::docedit::RigaDoc> rows(righe.righe.data() + 1, righeOrdine);
    mostratotali(amb::docedit::totalirighe(rows, aliquote_, false, program_.settings()),
                 program_.settings());
}

void RigheLavorazione::dallalista(std::optional<long> numero)
{
    if (!numero)
        return;
    LavFiles& f = program_.files();
    // The array line is the scrolled position plus the cell's row: 11 + 2 gives 13. Results
    // outside 1 to `righeOrdine` stop here, before the article is read.
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righeOrdine)
        return;
    const amb::records::RecArticolo a = f.art.get(*numero);
    amb::docedit::prendiarticolo(righe.righe, r, {*numero, a, vb::trim(a.codice)},
                                 bufcliente_.sostituzioneiva, prezz[1].value(), false, aliquote_,
                                 program_.settings(), f.prx.get(*numero));
    righe.VScroll1_Change();
    // The cells are indexed by the visible row, not by the line number `r`.
    righe.quantita[righe.rigacorrente].setFocus();
}

void RigheLavorazione::righedalavorazione(const amb::archives::Ordine& o)
{
    LavFiles& f = program_.files();
    for (int r = 1; r <= righeOrdine; ++r) {
        amb::docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        const amb::archives::RigaOrdine& q = o.righe[static_cast<size_t>(r)];
        // The code shown is the article's current one: the entry does not store it.
        l.numart = q.articolo < 1 ? int16_t{0} : q.articolo;
        // A line without an article gets a blank code and reads no record; "STAMPO" is padded with
        // nine blanks to 15.
        l.codice = vb::padRight(q.articolo < 1 ? "" : vb::trim(f.art.get(q.articolo).codice), 15);
        l.descrizione = vb::padRight(q.descrizione, 60);
        l.um = q.um;
        l.quantita = q.quantita;
        l.prezzo = q.prezzo;
        l.evaso = q.evaso;
        l.iva = q.iva;
        l.sconto1 = q.sconto1;
        l.sconto2 = q.sconto2;
    }
    aggiornatotali();
    righe.VScroll1_Change();
}

void RigheLavorazione::inlavorazione(amb::archives::Ordine& o, const LavHeader& h) const
{
    // The header goes first, so that the price choice set next stands whatever the header writes.
    h.inlavorazione(o);
    o.condizioni.prezzo = prezz[0].value()   ? amb::archives::SceltaPrezzo::Prezzo1
                          : prezz[1].value() ? amb::archives::SceltaPrezzo::Prezzo2
                                             : amb::archives::SceltaPrezzo::Nessuna;
    // The returned quantity travels with its line; an inserted line starts at 0.
    for (int r = 1; r <= righeOrdine; ++r)
        o.righe[static_cast<size_t>(r)] =
            amb::docedit::rigaordine(righe.righe[static_cast<size_t>(r)]);
}

amb::archives::ArchiviCustodia RigheLavorazione::archivi()
{
    LavFiles& f = program_.files();
    // The lambda holds `this`: the result must not be used after the window is gone.
    return {f.tot, f.arc, f.mag, f.art,
            [this](const std::string& name) { return program_.companyFile(name); }};
}

amb::archives::DocumentoCustodia RigheLavorazione::documento(const amb::archives::Ordine& o)
{
    amb::archives::DocumentoCustodia d;
    d.documento = o;
    // "DDT 77/24" gives "n.DDT 77/24" whole, while "DDT 77/2024" would make 13 characters and lose
    // its last digit.
    d.riferimento = vb::left("n." + o.testi[0][2], 12);
    // This is the installation's working date, not the date typed in the entry's header.
    d.datamovimenti = vb::today(program_.install()).ymd();
    return d;
}

double RigheLavorazione::adesso()
{
    // The day is the working date but the time is the system clock's: noon on 20/05/2024 gives
    // 45432.5. A second call gives another value, so a key that must match is taken once.
    return vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
}

} // namespace amblav
