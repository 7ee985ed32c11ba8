#include "sales/amborc/amborc.h"

#include "common/archives/order_archive.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/register_compaction.h"
#include "common/docedit/window_behaviour.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

namespace amborc {

using amb::records::CounterSlot;
using forms::MsgIcon;
using forms::MsgStyle;

Amborc::Amborc(Program& program)
    : RegisterWindow(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          {"amborc",
           {0, 0, 14910, 8520},
           "Gestione ordini clienti",
           14850,
           {240, 420, 14475, 5715},
           {240, 6180, 1000, 255},
           // The date button sorts by the stored date out of sight; the last one sorts nothing.
           {0, 1, colonnaDataOrdinata, 3, 4, -1},
           {240, 6540, 4800, 720},
           {5160, 6540, 4560, 480},
           {9840, 6540, 3900, 480},
           {13800, 6540, 810, 255},
           "Per compattare l'archivio cancellando definitivamente gli ordini eliminati",
           forms::Rect{240, 7440, 2000, 255},
           // From the left: new order, fulfilment, the five reports, reload, exit.
           {13500, 12240, 120, 2640, 3900, 5160, 6420, 7680, 1380},
           {"Fine lavoro", "Aggiorna lista", "Nuovo ordine", "Elenco ordini", "Scadenziario",
            "Valorizzazione", "Schede clienti", "Schede articoli", "Evasione ordini"},
           &amb::records::RecGenerale::vistaordini}),
      program_(program)
{
    xx_versione->setCaption("Dez. U.15.1");
}

void Amborc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    program_.settings() = amb::printing::Settings(program_.install(), program_.codiceazienda);
    program_.settings().caricaconfig();
    impostavista();
    program_.openArchives();
    srt.setVisible(false);
    srt.setRect({360, 8040, srt.width(), srt.height()});
    impostaelenco();
    caricaordini();
}

void Amborc::impostaelenco()
{
    impostacolonne({"Registr.", "Ordine", "Data", "Cliente", "Descrizione ordine", "Evasione"});
}

void Amborc::caricaordini()
{
    OrderFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::OrdiniClienti).count;
    if (const long n =
            elencablocchi(f.tot, CounterSlot::OrdiniClienti, f.orc, f.cli, "Ordine eliminato"))
        app().msgBox("L'elenco può mostrare " + std::to_string(righeMassime - 1) +
                         " ordini: gli ordini dalla registrazione " + std::to_string(n) + " alla " +
                         std::to_string(count) + " non sono elencati",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

void Amborc::bottone_Click(int index)
{
    program_.primaattivazione = 0;
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        caricaordini();
        return;
    case bottoneNuovo:
        if (!clientiPresenti(program_.files().tot))
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcx().show();
        return;
    case bottoneEvasione:
        if (!clientiPresenti(program_.files().tot))
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcc().show();
        return;
    default:
        // Buttons 3 to 7: the reports, which show the register again when they close.
        if (index >= bottoneElenco && index <= bottoneSchedeArticoli) {
            hide();
            program_.report(index).show();
        }
        return;
    }
}

void Amborc::elenco_Click()
{
    const long n = registrazioneCliccata();
    if (n <= 0)
        return;
    const amb::records::RecRigaOrd o =
        program_.files().orc.get(amb::archives::primorecordordine(n));
    if (o.eliminato == 1) {
        app().msgBox("Ordine annullato", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    program_.primaattivazione = 0;
    program_.modoapertura = 0;
    program_.ordinecorrente = n;
    program_.codcliente = o.cliente;
    hide();
    program_.amborcz().show();
}

void Amborc::srtt_Click()
{
    OrderFiles& f = program_.files();
    const long count = f.tot.read(CounterSlot::OrdiniClienti).count;
    if (amb::docedit::compattaregistro(
            app(), program_.host(), *this, bottone, srt, count, "Eliminare anche gli ordini evasi?",
            [&](bool ancheEvasi, const std::function<void(long)>& progress) {
                return amb::archives::compattaordini(f.tot, f.orc, ancheEvasi, progress);
            }))
        caricaordini();
}

} // namespace amborc
