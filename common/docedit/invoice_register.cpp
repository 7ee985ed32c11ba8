/*
 * Runs the list window of an invoice register: its view buttons, its grid, its command bar and the
 * reordering of its archives. `collega` ties the window's functions to the events and should come
 * before the load, since `caricamento` hides the reorder buttons only of a bar it already knows.
 * Each fill of the grid goes between `inizio`, which hides it, and `fine`, which shows it again
 * and keeps the used row count that `ordina` later cuts the grid to. `riordinaRegistro` holds the
 * company alone, asks, rewrites the archives through `eseguiriordino` and lists them again.
 */
#include "common/docedit/invoice_register.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"

#include <optional>
#include <vector>

namespace amb::docedit {

// Keeps references to the form, the settings and the controls, which must outlive the frame.
// `vista` is a pointer to member: it picks the field of the general record where this register's
// view is stored, so several registers can each keep their own.
RegisterFrame::RegisterFrame(forms::Form& form, printing::Settings& settings,
                             int16_t records::RecGenerale::*vista, forms::FlexGrid& elenco,
                             forms::ControlArray<forms::OptionButton>& selvis,
                             forms::ControlArray<forms::OptionButton>& visua)
    : form_(form), settings_(settings), vista_(vista), elenco_(elenco), selvis_(selvis),
      visua_(visua)
{
}

void RegisterFrame::impostavista()
{
    // While this is 1 `vistaScelta` refuses, so clicks raised by setting the buttons neither store
    // the view again nor fill the grid.
    caricamento_ = 1;
    mostravista(settings_.generale.*vista_, visua_, selvis_);
    caricamento_ = 0;
}

bool RegisterFrame::vistaScelta()
{
    if (caricamento_ != 0)
        return false;
    memorizzavista(form_.app(), settings_, settings_.generale.*vista_, visua_, selvis_);
    return true;
}

void RegisterFrame::collegaviste(const std::function<void()>& riempi)
{
    // Both button groups share one handler, whichever button was clicked. It holds its own copy of
    // `riempi` but points at this frame, which must stay where it is while the buttons live.
    auto scelta = [this, riempi](int) {
        if (vistaScelta())
            riempi();
    };
    selvis_.Click = scelta;
    visua_.Click = scelta;
}

void RegisterFrame::preparaControlli(forms::PictureBox& vista, forms::PictureBox& partenza,
                                     forms::ListBox& lista, forms::Label& versione)
{
    opzioniVista(selvis_, visua_);
    for (forms::PictureBox* p : {&vista, &partenza})
        p->setBorder(false);
    for (forms::PictureBox* p : {&vista, &partenza})
        p->setBackColor(form_.backColor());
    lista.setVisible(false);
    lista.setSorted(true);
    versione.setCaption("Dez. U.15.1");
    versione.setAlignment(forms::Alignment::Right);
}

// Titles, alignments and sort buttons must match in number, and `colonne` must be no smaller.
// `larghezze` needs an entry for each titled column but the last.
void RegisterFrame::intestazioni(int colonne, std::span<const char* const> titoli,
                                 std::span<const int> larghezze,
                                 std::span<const forms::Alignment> allineamenti,
                                 forms::ControlArray<forms::CommandButton>& srx)
{
    elenco_.setCols(colonne);
    elenco_.setRow(0);
    const int titolate = static_cast<int>(titoli.size());
    // The last titled column takes what is left of the grid's width, less these 340. In a grid
    // 10000 wide with two columns of 1000 and 2000 before it, it gets 10000 - 3340 = 6660.
    int somma = 340;
    for (int c = 0; c < titolate; ++c) {
        elenco_.setTextMatrix(0, c, titoli[c]);
        const int w = c < titolate - 1 ? larghezze[c] : elenco_.width() - somma;
        elenco_.setColWidth(c, w);
        somma += w;
        elenco_.setColAlignment(c, allineamenti[c]);
    }
    // Columns past the titles stay in the grid as hidden data, which the click handlers can still
    // read.
    for (int c = titolate; c < colonne; ++c)
        elenco_.setColHidden(c, true);
    dispostipulsanti(elenco_, srx, titolate);
}

bool RegisterFrame::pdfCliccato(int colonna, const std::function<void(const std::string&)>& apri)
{
    const int r = elenco_.row();
    if (elenco_.col() != colonna || elenco_.textMatrix(r, colonna) != "PDF")
        return false;
    // The column after the "PDF" mark holds the text handed to `apri`. Moving the current column
    // there makes `text()` read it, and the grid is left on that column.
    elenco_.setCol(colonna + 1);
    apri(elenco_.text());
    return true;
}

long RegisterFrame::registrazioneCliccata()
{
    elenco_.setCol(0);
    // Column 0 holds the registration number. A filler row has no text there and gives 0, which
    // the caller takes as no registration.
    return static_cast<long>(vb::val(elenco_.textMatrix(elenco_.row(), 0)));
}

// Returns the number of the invoice to open, or 0 when there is nothing more to do. `fattura` is
// filled by the read even when the invoice turns out to be cancelled, so callers must go by the
// result and not by the record.
long RegisterFrame::fatturaCliccata(const InvoiceCommandBar& comandi,
                                    vb::Archive<records::RecFattura>& archivio,
                                    const std::function<void(const std::string&)>& apri,
                                    records::RecFattura& fattura)
{
    // The bar is asked first: while it reports a reorder choice, a click on the "PDF" cell opens
    // nothing either. The mark is in column 7 and its text in column 8.
    if (comandi.sceltaRiordino() || pdfCliccato(7, apri))
        return 0;
    const long numero = registrazioneCliccata();
    if (numero <= 0)
        return 0;
    if (!forms::readRecord(form_.app(), archivio, numero, fattura))
        return 0;
    if (fattura.eliminata == 1) {
        form_.app().msgBox("Fattura annullata", forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           "Attenzione");
        return 0;
    }
    return numero;
}

InvoiceCommandBar::InvoiceCommandBar(forms::ControlArray<forms::ImageButton>& bottone,
                                     forms::Label& etichetta, std::vector<Riordino> riordini,
                                     Etichetta comandi)
    : bottone_(bottone), etichetta_(etichetta), riordini_(std::move(riordini)), comandi_(comandi)
{
    static const char* const captions[primoRiordino] = {"Fine lavoro", "Aggiorna lista", "Riordina",
                                                        "Fattura", "Nota credito"};
    for (int i = 0; i < primoRiordino; ++i)
        bottone_[i].setCaption(captions[i]);
    // Reorder k sits on button primoRiordino + k, the same offset that `click` takes off again.
    // The button array must reach that far.
    for (size_t k = 0; k < riordini_.size(); ++k)
        bottone_[primoRiordino + static_cast<int>(k)].setCaption(riordini_[k].caption);
    etichetta_.setCaption("Inserisci:");
    // The handler points at this bar, so the bar must neither move nor go away while the buttons
    // can be clicked.
    bottone_.Click = [this](int i) { click(i); };
    forms::pressedLook(bottone_, 8010, 8030);
}

void InvoiceCommandBar::nascondiRiordini()
{
    for (int i = primoRiordino; i < bottone_.count(); ++i) {
        bottone_[i].setVisible(false);
        bottone_[i].setTop(8010);
    }
}

void InvoiceCommandBar::click(int index)
{
    switch (index) {
    case 0:
        fine();
        break;
    case 1:
        aggiorna();
        break;
    case 2:
        // Swaps the two sets: the commands disappear and the reorder buttons show, with the label
        // as their prompt. `mostracomandi` swaps them back.
        for (int i = 0; i < bottone_.count(); ++i)
            bottone_[i].setVisible(i >= primoRiordino);
        etichetta_.setWidth(6000);
        etichetta_.setCaption("Seleziona il tipo di riordino da eseguire");
        break;
    case 3:
    case 4:
        // Button 3 asks for a new invoice as 0, button 4 for a credit note as 1.
        nuovo(index - 3);
        break;
    default:
        // A button past the last entry of `riordini_` does nothing.
        if (index >= primoRiordino && index - primoRiordino < static_cast<int>(riordini_.size()))
            riordina(riordini_[static_cast<size_t>(index - primoRiordino)].ordine);
        break;
    }
}

void InvoiceCommandBar::mostracomandi()
{
    for (int i = 0; i < bottone_.count(); ++i)
        bottone_[i].setVisible(i < primoRiordino);
    etichetta_.setWidth(comandi_.larghezza);
    etichetta_.setCaption(comandi_.testo);
    if (comandi_.mostra)
        etichetta_.setVisible(true);
}

void InvoiceCommandBar::avviaRiordino()
{
    for (int i = primoRiordino; i < bottone_.count(); ++i)
        bottone_[i].setVisible(false);
    etichetta_.setVisible(false);
    etichetta_.setCaption("Inserisci");
}

bool anagrafichePresenti(forms::Application& app, archives::CountersFile& tot,
                         records::CounterSlot slot)
{
    // A count below 1 means that nothing is stored yet; the message is shown here, so the caller
    // only has to stop.
    if (tot.read(slot).count >= 1)
        return true;
    app.msgBox("Nessuna anagrafica memorizzata", forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
               "Attenzione");
    return false;
}

void RegisterFrame::collega(Eventi eventi, int& flag,
                            forms::ControlArray<forms::CommandButton>& srx,
                            InvoiceCommandBar* comandi)
{
    form_.Load = eventi.carica;
    // `flag` is captured by reference and read at each activation, so the variable must live as
    // long as the form's events.
    form_.Activate = [this, &flag, aggiorna = eventi.aggiorna] { attivazione(flag, aggiorna); };
    form_.QueryUnload = [fine = eventi.fine](bool&, forms::UnloadMode) { fine(); };
    collegaviste(eventi.elenca);
    elenco_.Click = eventi.clic;
    srx.Click = eventi.ordina;
    comandi_ = comandi;
    // A window without a command bar passes null. For a bar only `fine` and `aggiorna` are set
    // here, not `nuovo` and `riordina`.
    if (comandi) {
        comandi->fine = eventi.fine;
        comandi->aggiorna = eventi.aggiorna;
    }
}

// Stops at the first step that fails and returns false, leaving the later ones undone. The view is
// set between `impostazioni` and `apri` because it is read from the settings, and the archives
// open only after that.
bool RegisterFrame::caricamento(forms::Image& sfondo, forms::ProgressBar& srt,
                                const std::function<bool()>& avvia,
                                const std::function<bool()>& impostazioni,
                                const std::function<bool()>& apri)
{
    if (!avvia())
        return false;
    form_.centre();
    sfondo.move(0, 0, form_.width() - 60, 8550);
    if (!impostazioni())
        return false;
    impostavista();
    if (!apri())
        return false;
    srt.setVisible(false);
    srt.move(360, 8040, srt.width(), srt.height());
    if (comandi_)
        comandi_->nascondiRiordini();
    return true;
}

void iniziaElenco(forms::Application& app, forms::FlexGrid& elenco, int rows)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Cutting to the header row first throws away the old data rows, so that the new ones start
    // empty. The grid stays hidden until `RegisterFrame::fine`.
    elenco.setRows(1);
    elenco.setRows(rows);
}

long primaRegistrazione(const forms::ControlArray<forms::OptionButton>& selvis, long count,
                        const ViewLimits& limiti)
{
    long first = 1;
    // Button 1 or 2 limits the list to the latest registrations: 250 records and a limit of 100
    // start at 151, which lists exactly 100. With fewer records than the limit the result would
    // fall below 1 and is raised to 1.
    if (selvis[1].value())
        first = count - limiti.prima + 1;
    else if (selvis[2].value())
        first = count - limiti.seconda + 1;
    return first < 1 ? 1 : first;
}

void RegisterFrame::inizio()
{
    iniziaElenco(form_.app(), elenco_, righeElenco);
}

long RegisterFrame::primo(long count) const
{
    return primaRegistrazione(selvis_, count);
}

void RegisterFrame::fine(int riga)
{
    // `riga` counts the header and the filled rows, so it is also the first unused row. `ordina`
    // depends on it.
    rigalista_ = riga;
    elenco_.setRows(riga < 26 ? 26 : riga);
    // With this view the list opens at its end: for 50 rows the top row becomes 28, and rows 28 to
    // 49 are the last 22.
    if (visua_[1].value() && riga > 23)
        elenco_.setTopRow(elenco_.rows() - 22);
    coloraSeDueColori(elenco_, settings_.generale);
    elenco_.setVisible(true);
    form_.app().setMousePointer(forms::MousePointer::Default);
}

void RegisterFrame::ordina(int colonna)
{
    const int righe = elenco_.rows();
    // Filler rows would be sorted in among the data. With 10 used rows out of 26 the grid is cut
    // to 10, rows 1 to 9 are sorted, and the 16 filler rows come back below them.
    const bool ridotta = rigalista_ < 26;
    if (ridotta)
        elenco_.setRows(rigalista_);
    // A negative column skips the sort but still redraws the stripes. A grid with the header alone
    // has no row 1 to select.
    if (colonna >= 0 && elenco_.rows() > 1) {
        elenco_.setRow(1);
        elenco_.setRowSel(elenco_.rows() - 1);
        elenco_.setCol(colonna);
        elenco_.setColSel(colonna);
        elenco_.sort(forms::SortMode::GenericAscending);
    }
    form_.app().doEvents();
    if (ridotta)
        elenco_.setRows(righe);
    coloraSeDueColori(elenco_, settings_.generale);
    elenco_.setFocus();
}

void RegisterFrame::ordinaPulsante(int index, int colonnaData)
{
    // Buttons 0 and 4 sort by the column of the same number and button 1 by `colonnaData`; any
    // other passes -1, which sorts nothing.
    ordina(index == 0 ? 0 : index == 1 ? colonnaData : index == 4 ? 4 : -1);
}

void RegisterFrame::attivazione(int& flag, const std::function<void()>& reload)
{
    // The list is reloaded only when the general record asks for it and `flag` is 1. The flag is
    // cleared after the reload, so the next activation does not repeat it; with the option off it
    // stays set.
    if (settings_.generale.autoliste == "1" && flag == 1) {
        reload();
        flag = 0;
    }
}

std::string messaggioRiordino(archives::Resort::Stage fase, const vb::Err& err)
{
    using Stage = archives::Resort::Stage;
    // The text for the stages that the switch leaves alone: None, Write and Counters.
    const char* testo = " durante la procedura di salvataggio dei dati riordinati.";
    switch (fase) {
    case Stage::Load:
        testo = " durante la procedura di caricamento in memoria del dati da riordinare.";
        break;
    case Stage::Sort:
        testo = " durante la procedura di riordino dei dati in memoria del dati da riordinare.";
        break;
    case Stage::Copy:
        testo = " durante la procedura di duplicazione del file indici.";
        break;
    case Stage::Open:
        testo = " durante la procedura di apertura del file indici.";
        break;
    case Stage::None:
    case Stage::Write:
    case Stage::Counters:
        break;
    }
    static constexpr const char* causa =
        " Probabilmente qualche applicazione non è stata chiusa correttamente oppure qualche "
        "computer della rete sta utilizzando Ambrelo. Verificate ed eventualmente riavviate "
        "Windows.";
    return "Si è verificato l'errore " + std::to_string(err.number()) + testo + causa;
}

std::string messaggioRiordino(int fase, const vb::Err& err)
{
    using Stage = archives::Resort::Stage;
    // `fase` must be 1 to 4, since it is used unchecked: 1 is the load, 2 the copy, 3 the opening
    // and 4 the writing.
    static constexpr Stage fasi[4] = {Stage::Load, Stage::Copy, Stage::Open, Stage::Write};
    return messaggioRiordino(fasi[fase - 1], err);
}

bool eseguiriordino(forms::Application& app, forms::ProgressBar& srt, archives::CountersFile& tot,
                    const archives::InvoiceReorder& reorder, long count,
                    const std::function<void()>& chiudi, const std::function<void()>& riapri,
                    const std::function<void(int fase, const vb::Err& err)>& errore)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    srt.setMin(1);
    // An empty archive still gets a maximum of 1, so that the bar's end never lies below its
    // minimum.
    srt.setMax(static_cast<int>(count < 1 ? 1 : count));
    srt.setVisible(true);
    const auto done = archives::riordinaFatture(
        tot, reorder, count,
        [&](long i) {
            srt.setValue(static_cast<int>(i));
            // Lets the window repaint, so that the bar is seen to move during the work.
            app.doEvents();
        },
        chiudi, riapri);
    if (done)
        return true;
    // The cause is reported first, then, if there is any, the text about what could not be put
    // back.
    errore(done.fase, done.err);
    if (!done.notRestored.empty())
        app.msgBox(done.notRestored, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   "Attenzione");
    return false;
}

bool riordinaRegistro(forms::Application& app, const archives::CompanyForWork& solo,
                      const vb::Installation& install, int company, const InvoicePair& pair,
                      int ordine, const char* domanda, const RegisterReorder& registro)
{
    // Puts the window back to its commands. It runs after `elenca`, whose fill may change the
    // mouse pointer.
    auto fine = [&] {
        registro.srt.setVisible(false);
        registro.comandi();
        app.setMousePointer(forms::MousePointer::Default);
    };
    // The archives are replaced whole: the company stays alone until the work ends.
    const std::optional<archives::CompanyAlone> alone = solo("al riordino");
    if (!alone) {
        fine();
        return false;
    }
    // Counted once the company is held alone, so that the number still stands when the reorder
    // uses it.
    const long n = registro.conta();
    if (app.msgBox(domanda, forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                   "Riordino archivio") != forms::MsgResult::Yes) {
        registro.elenca();
        fine();
        return false;
    }
    const archives::InvoiceReorder reorder{
        install.companyFile(company, pair.testate),
        install.companyFile(company, pair.seconde),
        install.companyFile(company, "ambrelo.$$$"),
        install.companyFile(company, "ambrelo.$2$"),
        pair.slot,
        [ordine](const records::RecFattura& fattura, long numero) {
            // The sort key of each invoice is made from the record, the chosen `ordine` and its
            // number.
            return archives::chiaveRiordino(fattura, ordine, numero);
        },
        pair.reset};
    if (!eseguiriordino(app, registro.srt, registro.tot, reorder, n, registro.chiudi,
                        registro.riapri, registro.errore))
        return false;
    // The grid still shows the old order, so the records are counted and listed again before the
    // commands return.
    registro.conta();
    registro.elenca();
    fine();
    return true;
}

} // namespace amb::docedit
