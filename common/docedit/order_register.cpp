/*
 * Fills the register's list from the counters file and the first record of each order, and turns
 * clicks and buttons into calls of the two virtual steps that open windows. Column 0 links the
 * list to the archive: caricaordini writes each registration number there and elenco_Click reads
 * it back. The program's shared opening values are reset before an order, a new order or the
 * fulfilment is opened. After a compaction the list is filled again from the archive.
 */
#include "common/docedit/order_register.h"

#include "common/archives/order_archive.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/register_compaction.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <optional>
#include <utility>

namespace amb::docedit {

namespace {

using forms::MsgIcon;
using forms::MsgStyle;

// The button positions and the captions both run in the order of the `ordini...` indexes: element
// 8, left 1380, is "Evasione ordini". A new or moved button has to change in both lists and in
// those constants together.
RegisterLayout layoutOrdini(const VarianteRegistroOrdini& v)
{
    return {"amborc",
            {0, 0, 14910, 8520},
            v.caption,
            14850,
            {240, 420, 14475, 5715},
            {240, 6180, 1000, 255},
            // The date button sorts by the stored date out of sight; the last one sorts nothing.
            {0, 1, colonnaDataOrdine, 3, 4, -1},
            {240, 6540, 4800, 720},
            {5160, 6540, 4560, 480},
            {9840, 6540, 3900, 480},
            {13800, 6540, 810, 255},
            "Per compattare l'archivio cancellando definitivamente gli ordini eliminati",
            v.versione ? std::optional<forms::Rect>(forms::Rect{240, 7440, 2000, 255})
                       : std::nullopt,
            // From the left: new order, fulfilment, the five reports, reload, exit.
            {13500, 12240, 120, 2640, 3900, 5160, 6420, 7680, 1380},
            {"Fine lavoro", "Aggiorna lista", "Nuovo ordine", "Elenco ordini", "Scadenziario",
             "Valorizzazione", v.schede, "Schede articoli", "Evasione ordini"},
            &records::RecGenerale::vistaordini};
}

} // namespace

// The variant is kept by reference, not copied, so it must live as long as the register.
OrderRegister::OrderRegister(forms::Application& app, RegisterProgram program,
                             const VarianteRegistroOrdini& variante, ArchiviRegistroOrdini archivi)
    : RegisterWindow(app, program, layoutOrdini(variante)), variante_(variante),
      archivi_(std::move(archivi)), endProgram_(program.endProgram)
{
    // The layout gives this label a place only when the variant has a `versione`, hence the test.
    if (xx_versione)
        xx_versione->setCaption(variante.versione);
}

void OrderRegister::Form_Load()
{
    avviaregistro(archivi_.avvio, archivi_.apriarchivi, [this] { impostaelenco(); });
}

void OrderRegister::bottone_Click(int index)
{
    archivi_.primaattivazione = 0;
    switch (index) {
    case ordiniFine:
        endProgram_();
        return;
    case ordiniAggiorna:
        caricaordini();
        return;
    case ordiniNuovo:
    case ordiniEvasione:
        if (!controparti())
            return;
        archivi_.modoapertura = 0;
        apribottone(index);
        return;
    default:
        // Buttons 3 to 7: the reports, which show the register again when they close.
        if (index >= ordiniElenco && index <= ordiniSchedeArticoli)
            apribottone(index);
        return;
    }
}

void OrderRegister::impostaelenco()
{
    const char* const headers[6] = {"Registr.",           "Ordine",  "Data", variante_.controparte,
                                    "Descrizione ordine", "Evasione"};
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
    // The last visible column takes the width the five fixed ones leave: they add up to 13100, so
    // a list 14475 wide gives it 14475 - 340 - 13100 = 1035.
    elenco.setColWidth(colonnaEvasioneOrdine, elenco.width() - 340 - used);
    // Columns 6 and 7 are not used; the sort key of the dates lies out of sight.
    for (int c = 6; c <= colonnaDataOrdine; ++c)
        elenco.setColHidden(c, true);
    dispostipulsanti(elenco, srx, srx.count());
}

void OrderRegister::caricaordini()
{
    // Each way out below goes through fineElenco with the number of rows filled, 0 when the
    // counters fail, and does so before a message is shown.
    inizioElenco();
    // Counts that cannot be read list nothing, said naming the file: no order left out unsaid.
    const std::optional<long> counted = archives::slotCount(archivi_.tot, variante_.ordini);
    // The second count is read only if the first one was, so an empty `contate` stands for either
    // failure and one test covers both.
    const std::optional<long> contate =
        counted ? archives::slotCount(archivi_.tot, variante_.controparti) : std::nullopt;
    if (!contate) {
        fineElenco(0);
        forms::showFileError(app(), archivi_.tot.err(), archivi_.tot.path());
        archivi_.tot.err().clear();
        return;
    }
    const long count = *counted;
    const long counterparties = *contate;
    const long first = primaMostrata(count);
    const NomiControparti nomi = archivi_.nomi();
    // Each counterparty's name as the list shows it, cut once, not on every order of theirs.
    vb::Kept<long, std::string> nomiMostrati(
        [&nomi](const long& c) { return vb::left(nomi.nome(c), 40); });
    int r = 0;
    long n = first;
    bool letto = true;
    // Of each order's first record only the members the list shows, its bytes in one buffer.
    using records::RecRigaOrd;
    RecRigaOrd o;
    std::string bytes;
    // Row 0 holds the headings, so the last row filled is righeMassime - 1. After the loop `n` is
    // the first order not listed: starting from 1 with a limit of 1000, orders 1 to 999 fill the
    // rows and `n` is 1000.
    for (; n <= count && r < righeMassime - 1; ++n) {
        // An order that cannot be read ends the list there and is said, never listed empty.
        if (archivi_.ordini.readMembers<&RecRigaOrd::eliminato, &RecRigaOrd::cliente,
                                        &RecRigaOrd::data, &RecRigaOrd::numero,
                                        &RecRigaOrd::testo1, &RecRigaOrd::ordineevaso,
                                        &RecRigaOrd::dataevasione>(
                archives::primorecordordine(n), o, bytes) == vb::ReadStatus::Failed) {
            letto = false;
            break;
        }
        // A deleted order takes a row too, with its number and the notice alone; its other columns
        // are not written.
        ++r;
        elenco.setTextMatrix(r, colonnaRegistrazioneOrdine, std::to_string(n));
        if (o.eliminato == 1) {
            elenco.setTextMatrix(r, 3, "Ordine eliminato");
            continue;
        }
        // As yyyymmdd the dates sort correctly as plain text: "20240131" comes before "20240201".
        elenco.setTextMatrix(r, colonnaDataOrdine, o.data);
        elenco.setTextMatrix(r, 1, o.numero);
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(o.data));
        // A number outside the counted range is not looked up and leaves the name blank: with 50
        // counterparties, 0 and 51 do.
        if (o.cliente >= 1 && o.cliente <= counterparties)
            elenco.setTextMatrix(r, 3, nomiMostrati(o.cliente));
        else
            elenco.setTextMatrix(r, 3, std::string());
        elenco.setTextMatrix(r, 4, o.testo1);
        elenco.setTextMatrix(r, colonnaEvasioneOrdine,
                             o.ordineevaso == 1 ? "EVASO" : vb::shownFromYmd(o.dataevasione));
    }
    fineElenco(r);
    // The orders read before the failure stay listed. Here too `n` is not past `count`, so without
    // this return the message about the row limit would give a wrong reason for the short list.
    if (!letto) {
        forms::showArchiveError(app(), archivi_.ordini);
        return;
    }
    nomi.diciErrore(app());
    if (n <= count)
        app().msgBox("L'elenco può mostrare " + std::to_string(righeMassime - 1) +
                         " ordini: gli ordini dalla registrazione " + std::to_string(n) + " alla " +
                         std::to_string(count) + " non sono elencati",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

bool OrderRegister::controparti()
{
    const std::optional<bool> contate =
        archives::slotHasRecords(archivi_.tot, variante_.controparti);
    // An unreadable counter and an empty archive both answer false, each with its own message; the
    // error is cleared once shown, as the counters file is shared.
    if (!contate) {
        forms::showFileError(app(), archivi_.tot.err(), archivi_.tot.path());
        archivi_.tot.err().clear();
        return false;
    }
    if (*contate)
        return true;
    app().msgBox(variante_.nessunaControparte, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    return false;
}

void OrderRegister::elenco_Click()
{
    const int r = elenco.mouseRow();
    if (r < 1 || r >= elenco.rows())
        return;
    // The order comes from column 0, not from the row's position, which sorting changes. An empty
    // cell gives 0 and the click does nothing.
    const long n = static_cast<long>(vb::val(elenco.textMatrix(r, colonnaRegistrazioneOrdine)));
    if (n <= 0)
        return;
    records::RecRigaOrd o;
    // The whole record is read again: the list took only some members, and the order may have been
    // deleted since it was filled.
    if (!forms::readRecord(app(), archivi_.ordini, archives::primorecordordine(n), o))
        return;
    if (o.eliminato == 1) {
        app().msgBox("Ordine annullato", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    archivi_.primaattivazione = 0;
    archivi_.modoapertura = 0;
    apriordine(n, o);
}

void OrderRegister::srtt_Click()
{
    const long count = archivi_.tot.read(variante_.ordini).count;
    // `count` only sets the progress bar's length. After a run the blocks may have moved, so the
    // numbers in column 0 must be reloaded before another click uses them.
    if (compattaregistro(
            app(), archivi_.solo, *this, bottone, srt, count, "Eliminare anche gli ordini evasi?",
            [&](bool ancheEvasi, const std::function<void(long)>& progress) {
                return archives::compattaordini(archivi_.tot, archivi_.ordini, ancheEvasi, progress,
                                                variante_.ordini);
            }))
        caricaordini();
}

} // namespace amb::docedit
