/*
 * Shows the register of goods on deposit as a grid, one row per record, and leads from it to the
 * windows that work on a deposit. The constructor gives the shared RegisterWindow its layout and
 * captions, and Form_Load hands it the start-up steps. caricadepositi fills the grid from the
 * counters, deposit and customer files; the reload button and a finished compaction call it again.
 * A click on a button or a row leaves the mode, and for a row the deposit and its customer, in
 * program_ before this window hides and the next one is shown.
 */
#include "purchases/ambdep/ambdep.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/register_compaction.h"
#include "common/docreports/docreports.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborccc.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/amborcz.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

// The button positions and the captions are two lists paired by index: "Nuovo" is third in both
// and so stands at 120, the far left. Moving an entry in one list alone puts a caption on another
// button. The exit callback holds program by reference, so program must outlive the window.
Ambdep::Ambdep(Program& program)
    : RegisterWindow(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          {"ambdep",
           {0, 0, 14910, 8520},
           "Gestione c/deposito",
           14850,
           {240, 420, 14475, 5715},
           {240, 6180, 1000, 255},
           // The date and expiry buttons sort by the stored dates out of sight.
           {0, 1, colonnaDataOrdinata, 3, 4, colonnaScadenzaOrdinata},
           {240, 6540, 4800, 720},
           {5160, 6540, 4560, 480},
           {9840, 6540, 3900, 480},
           {13800, 6540, 810, 255},
           "Per compattare l'archivio cancellando definitivamente i depositi eliminati",
           std::nullopt,
           // From the left: new deposit, extinction, replenishment, the four reports, reload,
           // exit.
           {13500, 12240, 120, 3900, 5160, 1380, 6420, 7680, 2640},
           {"Fine lavoro", "Aggiorna lista", "Nuovo", "Elenco", "Scadenziario", "Estinzione",
            "Schede clienti", "Schede articoli", "Reintegro"},
           &amb::records::RecGenerale::vistaordini,
           // The captions of the limited views say 100 and 500, and so the list does.
           {100, 500}}),
      program_(program)
{
    // Every sort button sorts here, the expiry one too.
    for (int i = 0; i < srx.count(); ++i)
        srx[i].setCaption("Riordina");
}

void Ambdep::Form_Load()
{
    avviaregistro([this] { return program_.avvia(); }, [this] { return program_.openArchives(); },
                  [this] { impostaelenco(); });
}

void Ambdep::impostaelenco()
{
    // Titles for the visible columns, in the order of the cell numbers caricadepositi writes: 1
    // the deposit, 2 the date, 3 the customer, 4 the description. The two columns that hold the
    // stored dates get no title here.
    impostacolonne({"Registr.", "Deposito", "Data", "Cliente", "Descrizione", "Scadenza"});
}

// Reads the records in number order from the first one shown, so row r holds record first + r - 1.
// Cancelled deposits keep a row too, which holds that relation.
void Ambdep::caricadepositi()
{
    auto& f = program_.files();
    inizioElenco();
    const long count = f.tot.read(variante.slot).count;
    const long customers = f.tot.read(CounterSlot::Clienti).count;
    const long first = primaMostrata(count);
    amb::records::CustomerNames names(f.cli);
    int r = 0;
    long n = first;
    bool letto = true;
    // Stops at the last record or when righeMassime - 1 rows are filled; in the second case n is
    // left on the first record not listed, which the notice at the end counts from.
    for (; n <= count && r < righeMassime - 1; ++n) {
        // A document that cannot be read ends the list there and is said, never listed empty.
        amb::records::RecRigaOrd d;
        if (f.arc.read(amb::archives::primorecordordine(n), d) == vb::ReadStatus::Failed) {
            letto = false;
            break;
        }
        ++r;
        elenco.setTextMatrix(r, colonnaRegistrazione, std::to_string(n));
        // A cancelled deposit shows its number and this text alone; its date cells are not
        // written.
        if (d.eliminato == 1) {
            elenco.setTextMatrix(r, 4, "C/deposito annullato");
            continue;
        }
        std::string name;
        // A customer number outside the file's count leaves the name empty rather than reading a
        // record that is not there.
        if (d.cliente >= 1 && d.cliente <= customers)
            name = vb::left(names.name(d.cliente), 40);
        elenco.setTextMatrix(r, 1, d.numero);
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(d.data));
        elenco.setTextMatrix(r, 3, name);
        elenco.setTextMatrix(r, 4, d.testo1);
        // An extinguished deposit shows the word in place of its expiry date, while the hidden
        // column still gets the date and sorts the row by it.
        elenco.setTextMatrix(r, colonnaScadenza,
                             d.ordineevaso == 1 ? "ESTINTO" : vb::shownFromYmd(d.dataevasione));
        elenco.setTextMatrix(r, colonnaScadenzaOrdinata, d.dataevasione);
        elenco.setTextMatrix(r, colonnaDataOrdinata, d.data);
    }
    // Closed before any message, also after a failed read, so that the rows read so far stand in
    // the list when the error is shown.
    fineElenco(r);
    if (!letto) {
        forms::showArchiveError(app(), f.arc);
        return;
    }
    // Unreadable names do not stop the list: the deposits are shown and the error is said once,
    // after them.
    if (names.failed())
        forms::showArchiveError(app(), f.cli);
    // Reached only when no deposit failed to read, so records left over mean the row limit was
    // met. With 1200 records and n stopped at 1001, 1200 - 1001 + 1 = 200 are left out.
    if (n <= count)
        amb::docedit::avvisaRigheEscluse(app(), count - n + 1, righeMassime - 1, false);
}

void Ambdep::bottone_Click(int index)
{
    program_.primaattivazione = 0;
    // Asked by the new, extinction and replenishment buttons before they hide this window, so that
    // a refusal leaves the person on the register. The count is read at each click and not
    // remembered.
    const auto clientiPresenti = [&] {
        if (program_.files().tot.read(CounterSlot::Clienti).count > 0)
            return true;
        app().msgBox("Nessun cliente memorizzato", MsgStyle::OkOnly | MsgIcon::Critical,
                     "Attenzione");
        return false;
    };
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        caricadepositi();
        return;
    case bottoneNuovo:
        if (!clientiPresenti())
            return;
        program_.modoapertura = modoNuovo;
        hide();
        program_.amborcx().show();
        return;
    case bottoneElenco:
    case bottoneScadenziario:
    case bottoneSchedeClienti:
    case bottoneSchedeArticoli:
        program_.modoapertura = modoNuovo;
        hide();
        // The button's own index chooses the report, so the four report buttons share this branch
        // and their numbers must stay those report() knows.
        program_.report(index).show();
        return;
    case bottoneEstinzione:
        if (!clientiPresenti())
            return;
        // Unlike the other buttons that open a window, this one leaves modoapertura as it was.
        hide();
        program_.amborccc().show();
        return;
    case bottoneReintegro:
        if (!clientiPresenti())
            return;
        program_.modoapertura = modoNuovo;
        hide();
        program_.amborcc().show();
        return;
    default:
        amb::program::nonDisponibile(app());
        return;
    }
}

void Ambdep::elenco_Click()
{
    amb::records::RecRigaOrd d;
    // Fills d with the clicked deposit and gives its number; 0 means there is nothing to open, and
    // program_ is then left unchanged.
    const long n = bloccocliccato(program_.files().arc, "Deposito annullato", d);
    if (n == 0)
        return;
    program_.primaattivazione = 0;
    program_.modoapertura = modoNuovo;
    program_.depositocorrente = n;
    program_.codcliente = d.cliente;
    hide();
    program_.amborcz().show();
}

void Ambdep::srtt_Click()
{
    auto& f = program_.files();
    // Read anew at the click, since the list on screen may be older than the counters file.
    const long count = f.tot.read(variante.slot).count;
    if (amb::docedit::compattaregistro(
            app(), program_.forWork(), *this, bottone, srt, count,
            "Eliminare anche i depositi estinti?",
            [&](bool ancheEvasi, const std::function<void(long)>& progress) {
                // The compaction itself, given to compattaregistro to run: ancheEvasi carries the
                // choice on extinguished deposits, and progress is passed straight on. The list is
                // loaded again only when compattaregistro gives true, as its rows date from
                // before.
                return amb::archives::compattacustodia(f.tot, f.arc, variante, ancheEvasi,
                                                       progress);
            }))
        caricadepositi();
}

} // namespace ambdep
