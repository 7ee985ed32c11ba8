#include "accounting/ambgio/ambgio.h"

#include "accounting/ambgio/ambgioa.h"
#include "accounting/ambgio/ambgiom.h"
#include "accounting/ambgio/program.h"
#include "common/archives/account_code.h"
#include "common/archives/block_compaction.h"
#include "common/archives/company_use.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/ascii.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/text_into.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace ambgio {

using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The grid is sized to this many rows before it is filled; a longer range grows it.
constexpr int righeGriglia = 32000;
// A shorter list is followed by empty rows up to this many.
constexpr int righeMinime = 26;

// A stored account code as the list shows it, from its bytes when they are plain ASCII.
std::string contomostrato(std::string_view stored)
{
    return vb::isAscii(stored) ? amb::archives::contomostrato(stored)
                               : amb::archives::contomostrato(vb::fromCp1252(stored));
}

void messaggio(forms::Application& app, const std::string& text)
{
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

} // namespace

RigaGiornale rigagiornale(const amb::printing::Settings& settings,
                          vb::RecordBytes<amb::records::RecMovimento> m)
{
    RigaGiornale riga;
    rigagiornale(settings, m, riga);
    return riga;
}

void rigagiornale(const amb::printing::Settings& settings,
                  vb::RecordBytes<amb::records::RecMovimento> m, RigaGiornale& riga)
{
    using amb::records::RecMovimento;
    vb::textInto<&RecMovimento::data>(m, riga.memorizzata);
    riga.data = vb::shownFromYmd(riga.memorizzata);
    riga.dare.clear();
    riga.avere.clear();
    riga.importo.clear();
    if (!amb::records::movimentoInVigore(m.get<&RecMovimento::annullato>())) {
        // The cancellation of another program may leave the rows in the record.
        riga.descrizione = amb::records::movimentoAnnullato;
        return;
    }
    vb::textInto<&RecMovimento::descrizione>(m, riga.descrizione);
    // One pass over the rows: the debit total, and of each side its only row or that it has
    // two or more ("Diversi", the same account twice too).
    const amb::records::RigheMovimento righe(m.bytes());
    constexpr auto dare = static_cast<int16_t>(amb::records::Segno::Dare);
    constexpr auto avere = static_cast<int16_t>(amb::records::Segno::Avere);
    const amb::records::RigheMovimento::Riga* sola[2] = {nullptr, nullptr};
    bool diversi[2] = {false, false};
    double totale = 0;
    for (int k = 1; k <= amb::records::righeMovimento; ++k) {
        const amb::records::RigheMovimento::Riga& r = righe.riga(k);
        if (r.codice <= 0 || (r.segno != dare && r.segno != avere))
            continue;
        if (r.segno == dare)
            totale += r.importo;
        const int lato = r.segno == dare ? 0 : 1;
        diversi[lato] = diversi[lato] || sola[lato];
        sola[lato] = &r;
    }
    std::string* conti[2] = {&riga.dare, &riga.avere};
    for (int lato = 0; lato < 2; ++lato) {
        if (diversi[lato])
            *conti[lato] = "Diversi";
        else if (sola[lato])
            *conti[lato] = contomostrato(sola[lato]->conto);
    }
    riga.importo = amb::printing::formimporto(settings, totale);
}

Ambgio::Ambgio(Program& program)
    : forms::Form(program.app(), "ambgio", {0, 0, 15180, 8580}, "Gestione movimenti contabili"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[6] = {"Fine lavoro",     "Aggiorna lista", "Riordina",
                                            "Nuovo movimento", "Automatismi",    "Cerca"};
    for (int i = 0; i < 6; ++i) {
        bottone[i].setCaption(captions[i]);
        if (i == bottoneCerca)
            forms::pressedLook(bottone[i], 7440, 7460);
        else
            forms::pressedLook(bottone[i], 8010, 8030);
    }
    for (int i = 0; i < 6; ++i)
        srx[i].setCaption(i <= 2 ? "Riordina" : " ");
    selvis[0].setCaption("Visualizza tutte le registrazioni");
    selvis[1].setCaption("Visualizza solo le ultime 1000 registrazioni");
    selvis[2].setCaption("Visualizza solo le ultime 5000 registrazioni");
    visua[0].setCaption("Visualizza a partire dalla prima registrazione");
    visua[1].setCaption("Visualizza a partire dall'ultima registrazione");
    Label1.setCaption("Cerca registrazione");
    xx_versione.setCaption("Dez. U.15.1");
    srt.setVisible(false);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    srx.Click = [this](int i) { srx_Click(i); };
    selvis.Click = [this](int) { vista_Click(); };
    visua.Click = [this](int) { vista_Click(); };
}

void Ambgio::Form_Load()
{
    if (!program_.checkLaunch())
        return;
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Settings that could not be read end the program, said: no entry is posted on them.
    if (!program_.loadSettings())
        return;
    caricamento_ = 1;
    amb::docedit::mostravista(program_.settings().generale.vistaprimanota, visua, selvis);
    caricamento_ = 0;
    if (!program_.openArchives())
        return;
    program_.ambgiom().caricamodelli();
    srt.move(360, 8040, srt.width(), srt.height());
    srt.setVisible(false);
    program_.leggicontatore();
    impostaelenco();
    caricagiornale();
}

void Ambgio::impostaelenco()
{
    static const char* const headings[6] = {"Registr.", "Data",  "Descrizione movimento",
                                            "Dare",     "Avere", "Importo"};
    static constexpr int widths[5] = {1000, 1000, 8510, 1200, 1200};
    elenco.setCols(8);
    elenco.setFixedCols(0);
    for (int c = 0; c < 6; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        elenco.setColWidth(c, c < 5 ? widths[c] : elenco.width() - 13250);
        elenco.setColAlignment(c,
                               c == 0 || c == 5 ? forms::Alignment::Right : forms::Alignment::Left);
    }
    // Column 6 stays empty; the sort key of the dates lies out of sight.
    elenco.setColHidden(6, true);
    elenco.setColHidden(colonnaData, true);
    int left = elenco.left();
    for (int i = 0; i < 6; ++i) {
        const int w = elenco.colWidth(i) + (i == 0 ? 60 : 0) + (i == 5 ? 240 : 0);
        srx[i].move(left, srx[i].top(), w, srx[i].height());
        left += w;
    }
}

void Ambgio::caricagiornale()
{
    JournalFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const long count = program_.contatoregio.count;
    long first = 1;
    if (selvis[1].value())
        first = count - 1000;
    else if (selvis[2].value())
        first = count - 4999;
    first = std::max(first, 1L);
    const long entries = std::max(count - first + 1, 0L);
    elenco.setRows(1);
    // A journal longer than the grid's usual size grows it rather than losing entries.
    elenco.setRows(static_cast<int>(std::max<long>(righeGriglia, entries + 1)));
    elenco.setVisible(false);
    int r = 0;
    // One row's texts for the whole fill, the entry's number written into room of its own;
    // each row goes into the grid at once, each text copied into its cell's own room (column
    // 6 empty).
    RigaGiornale riga;
    char numero[24];
    std::string_view testi[colonnaData + 1];
    const auto elenca = [&](long n, vb::RecordBytes<amb::records::RecMovimento> m) {
        ++r;
        rigagiornale(program_.settings(), m, riga);
        testi[0] = std::string_view(numero, std::to_chars(numero, numero + sizeof numero, n).ptr);
        testi[1] = riga.data;
        testi[2] = riga.descrizione;
        testi[3] = riga.dare;
        testi[4] = riga.avere;
        testi[5] = riga.importo;
        testi[colonnaData] = riga.memorizzata;
        elenco.setRowTexts(r, testi);
    };
    const bool letto = vb::scan(f.gio, first, count, letture_, elenca);
    righeelenco_ = r + 1;
    elenco.setRows(std::max(righeelenco_, righeMinime));
    if (visua[1].value() && righeelenco_ > 23)
        elenco.setTopRow(elenco.rows() - 22);
    else
        elenco.setTopRow(1);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // The list stops at an entry that cannot be read rather than showing it empty.
    if (!letto) {
        forms::showFileError(app(), f.gio.file().err(), f.gio.path());
        f.gio.file().err().clear();
    }
}

void Ambgio::Form_Activate()
{
    if (program_.settings().generale.autoliste == "1" && program_.aggiornalista == 1) {
        program_.leggicontatore();
        caricagiornale();
        program_.aggiornalista = 0;
    }
}

void Ambgio::vista_Click()
{
    if (caricamento_ != 0)
        return;
    amb::docedit::memorizzavista(app(), program_.settings(),
                                 program_.settings().generale.vistaprimanota, visua, selvis);
    caricagiornale();
}

void Ambgio::srx_Click(int index)
{
    // Number, stored date and description; the other buttons sort nothing.
    static constexpr int columns[6] = {0, colonnaData, 2, -1, -1, -1};
    const int column = columns[index];
    amb::docedit::riordina(app(), elenco, righeelenco_, column < 0 ? 0 : column, column >= 0,
                           program_.settings().generale);
    elenco.setFocus();
}

void Ambgio::cerca()
{
    const double v = vb::val(Text1.text());
    auto rifiuta = [this](const char* text) {
        messaggio(app(), text);
        Text1.setText("");
        Text1.setFocus();
    };
    if (v < 1 || v > program_.contatoregio.count) {
        rifiuta("Il numero di registrazione cercato non è valido");
        return;
    }
    int found = 0;
    for (int i = 1; i < righeelenco_ && found == 0; ++i) {
        elenco.setRow(i);
        elenco.setCol(0);
        if (vb::val(elenco.textMatrix(i, 0)) == v)
            found = i;
    }
    if (found == 0) {
        rifiuta("Il numero di registrazione cercato non è stato trovato");
        return;
    }
    elenco.setRow(found);
    elenco.setCol(0);
    elenco.setTopRow(found < righeelenco_ - 24 ? found : std::max(elenco.rows() - 24, 1));
}

void Ambgio::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        program_.leggicontatore();
        caricagiornale();
        return;
    case bottoneCerca:
        cerca();
        return;
    case bottoneNuovo:
        program_.numeromovimento = 0;
        hide();
        program_.ambgiom().show();
        return;
    case bottoneRiordina:
        riordinagio();
        return;
    case bottoneAutomatismi:
        hide();
        program_.ambgioa().show();
        return;
    default:
        return;
    }
}

void Ambgio::riordinagio()
{
    // Entry numbers change and the journal is replaced whole: no other program, at this desk or
    // another, may be reading or writing it. The company stays alone until the work ends.
    const std::optional<amb::archives::CompanyAlone> alone = program_.companyForWork("al riordino");
    if (!alone)
        return;
    program_.leggicontatore();
    const long count = program_.contatoregio.count;
    if (app().msgBox("Confermi il riordino?", MsgStyle::YesNo | MsgIcon::Question,
                     "Riordino archivio") != forms::MsgResult::Yes) {
        caricagiornale();
        return;
    }
    app().setMousePointer(forms::MousePointer::Hourglass);
    for (int i = 0; i < 6; ++i)
        bottone[i].setVisible(false);
    srt.setMin(1);
    srt.setMax(static_cast<int>(std::max(count, 1L)));
    srt.setVisible(true);
    JournalFiles& f = program_.files();
    // The places freed up to the old count hold an empty cancelled entry, which no stamp names.
    amb::records::RecMovimento annullata;
    annullata.annullato = 1;
    // The journal as it stood stays in `ambrelo.$$$` after the reorder, as every re-sort keeps
    // its copy: the name of the replaced file, in place of a copy an earlier run left.
    const amb::archives::EsitoCompattazione esito =
        amb::archives::compattablocchi<amb::records::RecMovimento>(
            f.tot, amb::records::CounterSlot::MovimentiContabili, f.gio, 1,
            [](long, vb::RecordBytes<amb::records::RecMovimento> m) {
                return amb::records::movimentoInVigore(
                    m.get<&amb::records::RecMovimento::annullato>());
            },
            annullata,
            [this](long n) {
                srt.setValue(static_cast<int>(n));
                app().doEvents();
            },
            [](long, vb::RecordBytes<amb::records::RecMovimento> m) {
                return m.get<&amb::records::RecMovimento::data>();
            },
            program_.companyFile("ambrelo.$$$"));
    srt.setVisible(false);
    for (int i = 0; i < 6; ++i)
        bottone[i].setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    if (esito.messaggio) {
        messaggio(app(), *esito.messaggio);
        return;
    }
    program_.leggicontatore();
    caricagiornale();
}

void Ambgio::elenco_Click()
{
    elenco.setCol(0);
    const long n = static_cast<long>(vb::val(elenco.textMatrix(elenco.row(), 0)));
    if (n <= 0)
        return;
    // An entry that cannot be read is said and not opened.
    if (!forms::readRecord(app(), program_.files().gio, n, movimento_))
        return;
    program_.numeromovimento = n;
    if (movimento_.annullato == 1) {
        messaggio(app(), "Movimento annullato");
        return;
    }
    hide();
    program_.ambgiom().show();
}

} // namespace ambgio
