#include "purchases/amblav/amblav.h"

#include "common/archives/custody_documents.h"
#include "common/archives/order_archive.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/register_compaction.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/ambstoc.h"
#include "purchases/amblav/program.h"

namespace amblav {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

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
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    program_.loadSettings();
    impostavista();
    program_.openArchives();
    srt.setVisible(false);
    srt.setRect({360, 8040, srt.width(), srt.height()});
    impostaelenco();
    caricaordini();
}

void Amblav::impostaelenco()
{
    static const char* const headers[6] = {"Registr.", "Lavoro",      "Data",
                                           "Cliente",  "Descrizione", "Evasione"};
    static constexpr int widths[5] = {1000, 1000, 1000, 5050, 5050};
    elenco.setCols(9);
    elenco.setFixedCols(0);
    int used = 0;
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, headers[c]);
        elenco.setColAlignment(c, c == 0 ? forms::Alignment::Right : forms::Alignment::Left);
        if (c < 5) {
            elenco.setColWidth(c, widths[c]);
            used += widths[c];
        }
    }
    elenco.setColWidth(colonnaEvasione, elenco.width() - 340 - used);
    for (int c = 6; c <= colonnaDataOrdinata; ++c)
        elenco.setColHidden(c, true);
    amb::docedit::dispostipulsanti(elenco, srx, srx.count());
}

void Amblav::caricaordini()
{
    LavFiles& f = program_.files();
    inizioElenco();
    const long count = f.tot.read(CounterSlot::ContiLavorazione).count;
    const long customers = f.tot.read(CounterSlot::Clienti).count;
    amb::records::CustomerNames names(f.cli);
    int r = 0;
    long n = primaMostrata(count);
    for (; n <= count && r < righeMassime - 1; ++n) {
        const amb::records::RecRigaOrd o = f.arc.get(amb::archives::primorecordordine(n));
        ++r;
        elenco.setTextMatrix(r, colonnaRegistrazione, std::to_string(n));
        if (o.eliminato == 1) {
            elenco.setTextMatrix(r, 3, "Lavorazione eliminata");
            continue;
        }
        std::string name;
        if (o.cliente >= 1 && o.cliente <= customers)
            name = vb::left(names.name(o.cliente), 40);
        elenco.setTextMatrix(r, colonnaDataOrdinata, o.data);
        elenco.setTextMatrix(r, 1, o.numero);
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(o.data));
        elenco.setTextMatrix(r, 3, name);
        elenco.setTextMatrix(r, 4, o.testo1);
        elenco.setTextMatrix(r, colonnaEvasione,
                             o.ordineevaso == 1 ? "EVASO" : vb::shownFromYmd(o.dataevasione));
    }
    fineElenco(r);
}

void Amblav::bottone_Click(int index)
{
    program_.primaattivazione = 0;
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
        caricaordini();
        return;
    case bottoneCarico:
        if (!clientiPresenti())
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcx().show();
        return;
    case bottoneScarico:
        if (!clientiPresenti())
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
    default:
        // The list, schedule and card reports are not in this version yet.
        amb::program::nonDisponibile(app());
        return;
    }
}

void Amblav::elenco_Click()
{
    const int r = elenco.mouseRow();
    if (r < 1 || r >= elenco.rows())
        return;
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRegistrazione)));
    if (n <= 0)
        return;
    program_.modoapertura = 1;
    program_.lavorazionecorrente = n;
    const amb::records::RecRigaOrd o =
        program_.files().arc.get(amb::archives::primorecordordine(n));
    if (o.eliminato == 1) {
        app().msgBox("Lavorazione annullata", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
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
    if (amb::docedit::compattaregistro(
            app(), program_.host(), *this, bottone, srt, count,
            "Eliminare anche le lavorazioni evase?",
            [&](bool ancheEvasi, const std::function<void(long)>& progress) {
                return amb::archives::compattacustodia(
                    f.tot, f.arc, amb::archives::varianteLavorazione, ancheEvasi, progress);
            }))
        caricaordini();
}

} // namespace amblav
