/*
 * Runs the register window of the processing entries, from which the program's other windows are
 * opened. Loading it starts the program and opens the archives; the buttons and a click on a row
 * then hide it and show another window. What that window needs travels through fields of the
 * shared Program, set before the window is shown. Compaction rewrites the archive from here and
 * then reloads the list.
 */
#include "purchases/amblav/amblav.h"

#include "common/archives/custody_documents.h"
#include "common/archives/order_archive.h"
#include "common/docedit/register_compaction.h"
#include "common/docreports/docreports.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/ambstoc.h"
#include "purchases/amblav/program.h"

namespace amblav {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

// The base is built before program_ is set, so its arguments and the closing callback use the
// constructor's parameter instead. The callback keeps a reference, so the Program must outlive
// this window.
Amblav::Amblav(Program& program)
    : RegisterWindow(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          {"amblav",
           {0, 0, 14910, 8520},
           "Gestione c/lavorazione",
           14850,
           {240, 420, 14475, 5715},
           {240, 6180, 1000, 255},
           // The date button sorts by the stored date out of sight; the last one sorts nothing.
           {0, 1, colonnaDataOrdinata, 3, 4, -1},
           {240, 6540, 4800, 720},
           {5160, 6540, 4560, 480},
           {9840, 6540, 3900, 480},
           {13800, 6540, 810, 255},
           "Per compattare l'archivio cancellando definitivamente le lavorazioni eliminate",
           forms::Rect{240, 7440, 2000, 255},
           {13500, 12240, 120, 2640, 3900, 5160, 6420, 7680, 1380},
           {"Fine lavoro", "Aggiorna lista", "Carico", "Elenco", "Scadenziario", "Scaduto",
            "Schede clienti", "Schede articoli", "Scarico"},
           &amb::records::RecGenerale::vistaordini}),
      program_(program)
{
    xx_versione->setCaption("Dez. U.15.1");
}

void Amblav::Form_Load()
{
    // The start-up steps are handed over as callbacks, and avviaregistro decides when each one
    // runs.
    avviaregistro([this] { return program_.avvia(); }, [this] { return program_.openArchives(); },
                  [this] { impostaelenco(); });
}

void Amblav::impostaelenco()
{
    impostacolonne({"Registr.", "Lavoro", "Data", "Cliente", "Descrizione", "Evasione"});
}

void Amblav::caricaordini()
{
    LavFiles& f = program_.files();
    elencablocchi(f.tot, CounterSlot::ContiLavorazione, f.arc, f.cli, "Lavorazione eliminata");
}

void Amblav::bottone_Click(int index)
{
    program_.primaattivazione = 0;
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        caricaordini();
        return;
    case bottoneCarico:
        // The check comes before anything changes: when it answers false, this window stays shown
        // and modoapertura keeps its value.
        if (!clientiPresenti(program_.files().tot))
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcx().show();
        return;
    case bottoneScarico:
        if (!clientiPresenti(program_.files().tot))
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcc().show();
        return;
    case bottoneScaduto:
        program_.modoapertura = 0;
        hide();
        program_.ambstoc().show();
        return;
    case bottoneElenco:
    case bottoneScadenziario:
    case bottoneSchedeClienti:
    case bottoneSchedeArticoli:
        // The four report buttons share this branch because the button's index itself picks the
        // report: bottoneScadenziario, for instance, asks for report(4). Renumbering the button
        // constants therefore changes which report opens.
        program_.modoapertura = 0;
        hide();
        program_.report(index).show();
        return;
    default:
        return;
    }
}

void Amblav::elenco_Click()
{
    // Zero or a negative number means the click gave no entry, and nothing is touched.
    const long n = registrazioneCliccata();
    if (n <= 0)
        return;
    program_.modoapertura = 1;
    program_.lavorazionecorrente = n;
    amb::records::RecRigaOrd o;
    // The first record of the entry's block is enough here, since it carries both the cancelled
    // mark and the customer. If it cannot be read, the register stays shown.
    if (!forms::readRecord(app(), program_.files().arc, amb::archives::primorecordordine(n), o))
        return;
    if (o.eliminato == 1) {
        app().msgBox("Lavorazione annullata", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    // From here on the entry is known to be readable and not cancelled. Its number is already in
    // lavorazionecorrente; the customer joins it before the entry window is shown.
    program_.primaattivazione = 0;
    program_.modoapertura = 0;
    program_.codcliente = o.cliente;
    hide();
    program_.amborcz().show();
}

void Amblav::srtt_Click()
{
    LavFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::ContiLavorazione).count;
    // The list is reloaded only when compattaregistro returns true; otherwise the rows shown stay
    // as they are. The lambda does the actual work on the counters and the entry archive, and
    // receives as ancheEvasi whether fulfilled entries go too.
    if (amb::docedit::compattaregistro(
            app(), program_.forWork(), *this, bottone, srt, count,
            "Eliminare anche le lavorazioni evase?",
            [&](bool ancheEvasi, const std::function<void(long)>& progress) {
                return amb::archives::compattacustodia(
                    f.tot, f.arc, amb::archives::varianteLavorazione, ancheEvasi, progress);
            }))
        caricaordini();
}

} // namespace amblav
