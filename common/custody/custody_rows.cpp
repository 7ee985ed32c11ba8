/*
 * Moves document lines between the editor, where they are numbered from 1, and the rows of a
 * stored document, and sets the window up for its customer and tables. Lines arrive from an
 * article picked in the list or from a stored document that is loaded, appended or substituted;
 * inrighe takes them back for a save. The document paths update the totals and call
 * VScroll1_Change after the lines are changed, then report a failed article read once.
 */
#include "common/custody/custody_rows.h"

#include "common/docedit/article_taking.h"
#include "common/docedit/order_lines.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <span>

namespace amb::custody {

using archives::righeOrdine;

// The base constructor runs before bufcliente_ is built, so it must not read the customer there.
// Without `posta` the e-mail box stays null, and postael() must then not be called.
RigheCustodia::RigheCustodia(const ProgrammaCustodia& program, std::string name,
                             std::string caption, bool evaso, bool posta)
    : docedit::RowsWindow(program.core.app(),
                          {program.files.tot, program.files.art, program.files.blocchiArticoli,
                           program.files.srb, program.core.settings().generale},
                          bufcliente_,
                          docedit::orderRowsSetup(std::move(name), std::move(caption), evaso)),
      postael_(posta ? std::make_unique<forms::CheckBox>(*this, "postael",
                                                         forms::Rect{10200, 6420, 4500, 300},
                                                         nullptr, "Invia documento via e-mail")
                     : nullptr),
      programma_(program)
{
    // The documents are priced net of VAT.
    scorporo.setVisible(false);
}

void RigheCustodia::caricatabelle()
{
    program::ProgramCore& p = programma_.core;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Must come before leggetabelledoc, which is given the program's tables.
    p.caricatabelle();
    tabelle_ = report::leggetabelledoc(p.install(), programma_.codiceazienda, p.tabelle(),
                                       programma_.impostazionipdf, p.settings(), report::tipoDdt);
    // Both windows fill the VAT list, so that a VAT code can be chosen in a stored document
    // too.
    report::aliquoterighe(tabelle_, aliquote_, righe);
}

void RigheCustodia::impostacliente()
{
    // Needs bufcliente_ already filled. A price field of "1" selects the second option, which
    // sceltaprezzo reports as Prezzo2; other values, blank included, select the first.
    prezz[vb::val(bufcliente_.prezzo) == 1 ? 1 : 0].setValue(true);
    if (postael_)
        postael_->setValue(bufcliente_.postael == "1" &&
                                   vb::val(programma_.core.settings().config[9]) != 0
                               ? forms::CheckBox::Checked
                               : forms::CheckBox::Unchecked);
}

long RigheCustodia::articoli()
{
    return programma_.files.tot.read(records::CounterSlot::Articoli).count;
}

void RigheCustodia::aggiornatotali()
{
    // Element 0 of the lines is unused, so the span starts at element 1 and covers righeOrdine
    // lines.
    const std::span<const docedit::RigaDoc> rows(righe.righe.data() + 1, righeOrdine);
    mostratotali(docedit::totalirighe(rows, aliquote_, false, programma_.core.settings()),
                 programma_.core.settings());
}

void RigheCustodia::dallalista(std::optional<long> numero)
{
    // Without a number nothing was chosen, and the line stays as it was.
    if (!numero)
        return;
    docedit::CustodyFiles& f = programma_.files;
    const int r = primariga() + righe.rigacorrente;
    if (r < 1 || r > righeOrdine)
        return;
    docedit::ArticoloScelto a;
    records::RecDescrizione d;
    if (!docedit::leggiscelto(app(), f.art, f.prx, *numero, a, d))
        return;
    docedit::prendiarticolo(righe.righe, r, a, bufcliente_.sostituzioneiva, prezz[1].value(), false,
                            aliquote_, programma_.core.settings(), d);
    righe.VScroll1_Change();
    righe.quantita[righe.rigacorrente].setFocus();
}

bool RigheCustodia::righedadocumento(const archives::Ordine& d)
{
    bool letti = true;
    // rigadaordine stands to the left of `&&` so that it runs for each line; with `letti` first,
    // one failed article would leave the lines after it unfilled.
    for (int r = 1; r <= righeOrdine; ++r)
        letti = docedit::rigadaordine(righe.righe[static_cast<size_t>(r)],
                                      d.righe[static_cast<size_t>(r)], programma_.files.art) &&
                letti;
    aggiornatotali();
    righe.VScroll1_Change();
    return articoliletti(letti);
}

bool RigheCustodia::articoliletti(bool letti)
{
    if (!letti)
        forms::showArchiveError(app(), programma_.files.art);
    return letti;
}

void RigheCustodia::accodadocumento(const archives::Ordine& d)
{
    // A line is in use when it has a code, a description or a price.
    bool letti = true;
    // Ends as the number of the last line in use, so blank lines between used ones are kept.
    int ultima = 0;
    for (int r = 1; r <= righeOrdine; ++r) {
        const docedit::RigaDoc& l = righe.righe[static_cast<size_t>(r)];
        if (!vb::trim(l.codice).empty() || !vb::trim(l.descrizione).empty() || l.prezzo != 0)
            ultima = r;
    }
    for (int k = 1; ultima + k <= righeOrdine; ++k) {
        archives::RigaOrdine q = d.righe[static_cast<size_t>(k)];
        // The new document has returned nothing yet.
        q.evaso = 0;
        letti = docedit::rigadaordine(righe.righe[static_cast<size_t>(ultima + k)], q,
                                      programma_.files.art) &&
                letti;
    }
    aggiornatotali();
    righe.VScroll1_Change();
    articoliletti(letti);
}

void RigheCustodia::sostituiscidocumento(const archives::Ordine& d)
{
    bool letti = true;
    for (int r = 1; r <= righeOrdine; ++r) {
        // A copy, because the source document is const and its returned quantity must stay as
        // stored.
        archives::RigaOrdine q = d.righe[static_cast<size_t>(r)];
        q.evaso = 0;
        if (q.prezzo == 0)
            q.iva = 0;
        letti =
            docedit::rigadaordine(righe.righe[static_cast<size_t>(r)], q, programma_.files.art) &&
            letti;
    }
    aggiornatotali();
    righe.VScroll1_Change();
    articoliletti(letti);
}

// Blank lines are written too, so rows the document held before do not survive under a shorter
// list.
void RigheCustodia::inrighe(archives::Ordine& d) const
{
    // The returned quantity travels with its line; an inserted line starts at 0.
    for (int r = 1; r <= righeOrdine; ++r)
        d.righe[static_cast<size_t>(r)] = docedit::rigaordine(righe.righe[static_cast<size_t>(r)]);
}

archives::SceltaPrezzo RigheCustodia::sceltaprezzo() const
{
    return prezz[0].value()   ? archives::SceltaPrezzo::Prezzo1
           : prezz[1].value() ? archives::SceltaPrezzo::Prezzo2
                              : archives::SceltaPrezzo::Nessuna;
}

archives::ArchiviCustodia RigheCustodia::archivi()
{
    docedit::CustodyFiles& f = programma_.files;
    program::ProgramCore& p = programma_.core;
    // The function holds a reference to the program core, not a copy, so the result must not be
    // used after the core is gone.
    return {f.tot, f.arc, f.mag, f.art,
            [&p](const std::string& name) { return p.companyFile(name); }};
}

double RigheCustodia::adesso()
{
    // The day comes from the installation and the time from the system clock; a save at noon has
    // the fraction 0.5.
    return vb::dateTimeSerial(vb::today(programma_.core.install()), vb::TimeOfDay::systemNow());
}

} // namespace amb::custody
