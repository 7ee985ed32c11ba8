/*
 * Lays out the utilities panel and carries out what its buttons start. A click reaches
 * command3d6_Click, which clears the shared error state and, for the price, stock and VAT runs,
 * asks through `confirm`, gathers the selection and options from the controls and hands them to
 * the functions of article_utilities.h. Those runs finish in `afterRun`, which reloads the card
 * and tells of failures. The two category works go through categoryUtility instead, which holds
 * the company alone while it writes and ends the program afterwards.
 */
#include "masters/ambart/selpre.h"

#include "common/archives/company_use.h"
#include "common/archives/deposit_returns.h"
#include "common/archives/invoice_parts.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/ambartr.h"
#include "masters/ambart/program.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"

namespace ambart {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// The top of row r, rows being 420 units apart: row 6 lies at 300 + 6 * 420 = 2820. Captions,
// buttons, boxes and lists take their tops from here, so that a row moves as one; the close button
// alone has a fixed top.
constexpr int rowTop(int r)
{
    return 300 + r * 420;
}

// clang-format off
struct Caption
{
    forms::Rect rect;
    const char* text;
};
// The constructor sizes `didascalia` by this table and takes each label's place and text from it,
// so a caption can be added here without another change.
const Caption captions[] = {
    {{2160, rowTop(0) + 45, 9000, 270}, "Ricalcolo prezzi secondo le percentuali attribuite a ciascun articolo"},
    {{2160, rowTop(1) + 45, 1440, 270}, "Ricalcolo libero"},
    {{3660, rowTop(1), 2940, 400}, "Aumenta il prezzo di vendita 1 del (%)"},
    {{7260, rowTop(1), 2940, 400}, "Aumenta il prezzo di vendita 2 del (%)"},
    {{10860, rowTop(1), 2700, 400}, "Aumenta il prezzo di acquisto del (%)"},
    {{2160, rowTop(2) + 45, 2400, 270}, "Ricalcolo comparato"},
    {{1080, rowTop(3), 5880, 360}, "Calcola il prezzo di vendita 1 aumentando il prezzo di acquisto del (%)"},
    {{7560, rowTop(3), 5880, 360}, "Calcola il prezzo di vendita 2 aumentando il prezzo di acquisto del (%)"},
    {{1080, rowTop(4), 5880, 360}, "Calcola il prezzo di vendita 2 aumentando il prezzo di vendita 1 del (%)"},
    {{7560, rowTop(4), 5880, 360}, "Calcola il prezzo di acquisto scontando il prezzo di vendita 1 del (%)"},
    {{1080, rowTop(5) + 45, 12600, 270}, "Ricalcolo giacenze (attenzione: è necessario aver tenuto correttamente le scritture di magazzino)"},
    {{1080, rowTop(6) + 45, 2040, 270}, "Modifica codice iva da:"},
    {{6300, rowTop(6) + 45, 360, 270}, "a:"},
    {{1080, rowTop(7) + 45, 12600, 270}, "Converti le categorie merceologiche di articoli creati con versioni di Ambrelo precedenti la 13"},
    {{1080, rowTop(8) + 45, 12600, 270}, "Riordina le categorie merceologiche in ordine alfabetico"},
    {{240, rowTop(9) + 45, 2280, 270}, "Analizza solo gli articoli:"},
    {{2640, rowTop(9) + 45, 1560, 270}, "dal codice articolo"},
    {{6120, rowTop(9) + 45, 1560, 270}, "al codice articolo"},
    {{9600, rowTop(9) + 45, 1440, 270}, "Cat.merceologica"},
    {{240, rowTop(10) + 45, 1440, 270}, "Arrotondamenti:"},
};
// The image buttons: the run of each row at the left, its preview beside it.
const forms::Rect buttons[11] = {
    {240, rowTop(0), 780, 330},   {240, rowTop(1), 780, 330},   {240, rowTop(2), 780, 330},
    {13140, 4800, 1020, 330},     {240, rowTop(5), 780, 330},   {1080, rowTop(0), 1020, 330},
    {1080, rowTop(1), 1020, 330}, {1080, rowTop(2), 1020, 330}, {9120, rowTop(6), 780, 330},
    {240, rowTop(7), 780, 330},   {240, rowTop(8), 780, 330},
};
// Parallel to `buttons`: the position in both tables is the index command3d6_Click switches on, so
// the two tables and its cases must change together.
const char* const buttonCaptions[11] = {"esegui", "esegui", "esegui", "chiudi", "esegui",
                                        "anteprima", "anteprima", "anteprima", "esegui",
                                        "esegui", "esegui"};
// pre(0) .. pre(6), then pre(11) and pre(12) at 7 and 8 of this table.
const forms::Rect boxes[9] = {
    {6660, rowTop(1), 540, 300},  {10260, rowTop(1), 540, 300}, {13620, rowTop(1), 540, 300},
    {7020, rowTop(3), 540, 300},  {13440, rowTop(3), 540, 300}, {7020, rowTop(4), 540, 300},
    {13440, rowTop(4), 540, 300}, {4260, rowTop(9), 1800, 300}, {7740, rowTop(9), 1800, 300},
};
// clang-format on

} // namespace

Selpre::Selpre(forms::Form& form, Program& program)
    : frame(form, "selpre", {240, 420, 14370, 5700}, nullptr, "Utilità"),
      didascalia(form, "selpreLabel", static_cast<int>(std::size(captions))),
      command3d6(form, "command3d6", 11), pre(form, "pre", 13), Combo2(form, "Combo2", 2),
      arro(form, "arro", 5), form_(form), program_(program)
{
    for (int i = 0; i < static_cast<int>(std::size(captions)); ++i) {
        didascalia[i].setContainer(&frame);
        didascalia[i].setRect(captions[i].rect);
        didascalia[i].setCaption(captions[i].text);
        didascalia[i].setWordWrap(true);
    }
    for (int i = 0; i < 11; ++i) {
        command3d6[i].setContainer(&frame);
        command3d6[i].setRect(buttons[i]);
        command3d6[i].setCaption(buttonCaptions[i]);
    }
    for (int i = 0; i < 13; ++i) {
        pre[i].setContainer(&frame);
        // The hidden boxes only keep the numbering and get neither place nor length. Skipping them
        // matters: below, 7 - 4 to 10 - 4 would give them entries 3 to 6, which belong to
        // percentages, while 11 and 12 rightly reach 7 and 8.
        if (i >= 7 && i <= 10) {
            pre[i].setVisible(false);
            continue;
        }
        pre[i].setRect(boxes[i <= 6 ? i : i - 4]);
        // Four characters take a percentage such as 12,5 but not 12,55.
        pre[i].setMaxLength(i <= 6 ? 4 : 15);
    }
    for (int i = 0; i < 2; ++i) {
        Combo2[i].setContainer(&frame);
        Combo2[i].setRect({i == 0 ? 3240 : 6720, rowTop(6), 2280, 315});
        Combo2[i].setStyle(forms::ComboBox::Style::DropDownList);
    }
    static const char* const options[5] = {"1", "10", "100", "0,1", "non arrotondare"};
    for (int i = 0; i < 5; ++i) {
        arro[i].setContainer(&frame);
        arro[i].setRect({1800 + i * 960, rowTop(10), i == 4 ? 1800 : 840, 300});
        arro[i].setCaption(options[i]);
    }
    // "non arrotondare" is chosen at the start, so prices are left unrounded until another option
    // is picked.
    arro[4].setValue(true);
    command3d6.Click = [this](int i) { command3d6_Click(i); };
    // Enter moves on through the percentages to the range; the last box keeps it.
    pre.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        // Cleared before the index is looked at, so Enter is swallowed in box 12 too, where no
        // focus change follows.
        key = 0;
        if (i <= 5)
            pre[i + 1].setFocus();
        else if (i == 6)
            pre[11].setFocus();
        else if (i == 11)
            pre[12].setFocus();
    };
}

void Selpre::clearInputs()
{
    // Boxes 7 to 10 are left out as unused. The rounding option and the two VAT lists keep their
    // choice.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 11, 12})
        pre[i].setText("");
}

Selection Selpre::selection() const
{
    // With nothing chosen in the list its index is -1, which `max` turns into 0, the filter that
    // lets all categories through; an index of 5 is passed on as 5.
    return {pre[11].text(), pre[12].text(), std::max(0, program_.ambart().Combo1[2].listIndex())};
}

amb::articles::Arrotondamento Selpre::rounding() const
{
    // The button's index is cast as it stands, so the enumerators must keep the order of the five
    // captions set in the constructor.
    for (int i = 0; i < 5; ++i)
        if (arro[i].value())
            return static_cast<amb::articles::Arrotondamento>(i);
    return amb::articles::Arrotondamento::Nessuno;
}

PanelPercentages Selpre::percentages() const
{
    PanelPercentages p;
    for (int i = 0; i < 7; ++i)
        p[static_cast<size_t>(i)] = pre[i].text();
    return p;
}

void Selpre::reportFailures(const RunResult& result)
{
    // The counts alone decide whether anything is shown: an error left in `err` stays silent while
    // both are 0.
    if (result.failed == 0 && result.unreadable == 0)
        return;
    // A record past the end of its file records no error: the article archive is named.
    const vb::Err& err = program_.files().err;
    if (err)
        forms::showFileError(program_.app(), err);
    else
        forms::showFileError(program_.app(), program_.files().art.path());
}

// A refusal also puts back the pointer and the focus, so a caller has only to return. After a yes
// the caller sets the hourglass itself, which keeps it from covering the question.
bool Selpre::confirm(const std::string& title)
{
    if (program_.app().msgBox("Confermi?", MsgStyle::YesNo | MsgIcon::Question, title) ==
        MsgResult::Yes)
        return true;
    program_.app().setMousePointer(forms::MousePointer::Default);
    pre[0].setFocus();
    return false;
}

// Common end of the price, stock and VAT runs. The card is reloaded because the run may have
// rewritten the article it shows, and the pointer is restored before a failure message can wait
// for the user.
void Selpre::afterRun(const RunResult& result)
{
    program_.ambart().caricaarticolo();
    program_.app().setMousePointer(forms::MousePointer::Default);
    reportFailures(result);
    pre[0].setFocus();
}

void Selpre::command3d6_Click(int index)
{
    forms::Application& app = program_.app();
    ArticleFiles& files = program_.files();
    // `err` belongs to the open archives and outlives a click; emptied here, what reportFailures
    // later finds in it was recorded since this click.
    files.err.clear();
    switch (index) {
    case 0:
    case 1:
    case 2:
        if (!confirm("Ricalcolo prezzi articoli"))
            return;
        app.setMousePointer(forms::MousePointer::Hourglass);
        // The button's index is passed as the mode, so buttons 0, 1 and 2 must stay in the order
        // of the three price modes.
        afterRun(aggiornaprezzi(files, selection(), index, percentages(), rounding(),
                                program_.settings()));
        return;
    case 3:
        // Events are processed between hiding the frame and telling the window, so that the hiding
        // takes effect on the screen first.
        frame.setVisible(false);
        app.doEvents();
        program_.ambart().showPanel(false);
        return;
    case 4: {
        if (!confirm("Ricalcolo giacenze e valorizzazioni"))
            return;
        app.setMousePointer(forms::MousePointer::Hourglass);
        const StockResult result = ricalcolagiacenze(files, selection(), program_.settings());
        // Nothing was recalculated, so there is no card to reload: afterRun is passed over and its
        // pointer and focus steps are done here.
        if (result.noMovements) {
            app.setMousePointer(forms::MousePointer::Default);
            app.msgBox("Nessun movimento di magazzino memorizzato",
                       MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            pre[0].setFocus();
            return;
        }
        // The two checks below follow whatever the run's result was, once the figures are written.
        // Each gives an empty message when it has nothing to name, and then no box appears.
        afterRun(result);
        // An issued invoice counted without its stock movements (a crash of an earlier build)
        // is left out of the figures: named, for the person to mend.
        if (const std::string parts =
                amb::archives::fattureSenzaParti(program_.install(), program_.company).message();
            !parts.empty())
            app.msgBox(parts, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        // So is a deposit whose returns and loads differ (an extinction stopped by a crash).
        if (const std::string resi =
                amb::archives::carichiSenzaResi(program_.install(), program_.company).message();
            !resi.empty())
            app.msgBox(resi, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return;
    }
    case 8: {
        // List position 0 is code 1, and a list without a choice gives -1 + 1 = 0, which the test
        // below catches.
        const int from = Combo2[0].listIndex() + 1;
        const int to = Combo2[1].listIndex() + 1;
        if (from < 1 || to < 1) {
            // Without both codes chosen the change would compare with, or write, code 0.
            app.msgBox("Scegliere il codice iva da modificare e il nuovo codice iva",
                       MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            pre[0].setFocus();
            return;
        }
        if (!confirm("Modifica codici iva"))
            return;
        app.setMousePointer(forms::MousePointer::Hourglass);
        afterRun(modificacodiciiva(files, selection(), from, to));
        return;
    }
    case 9:
        categoryUtility(false);
        return;
    case 10:
        categoryUtility(true);
        return;
    // The previews ask for no confirmation. The kind must be stored before `show`, since the
    // preview takes it from the program: button 6 gives 6 - 5 = 1.
    case 5:
    case 6:
    case 7:
        // The preview of kind 0, 1, 2; one still open only comes to the front.
        program_.tiporicalcolo = index - 5;
        program_.ambartr().show();
        return;
    default:
        return;
    }
}

// The common path of conversion and reorder. It leaves early, with the program still running, when
// the company cannot be had alone, a question is refused, or the table cannot be read or written.
// Past those points it ends the program, even when single articles failed.
void Selpre::categoryUtility(bool reorder)
{
    forms::Application& app = program_.app();
    const std::string title =
        reorder ? "Riordino categorie merceologiche" : "Conversione categorie merceologiche";
    const std::string question =
        reorder ? "Questa funzione permette di riordinare in ordine alfabetico la tabella delle "
                  "categorie merceologiche. Assicurarsi che nessun altro conmputer della rete "
                  "stia lavorando sull'archivio articoli e sulle tabelle. Confermi?"
                : "Questa funzione permette di convertire le categorie merceologiche di articoli "
                  "creati con versioni precedenti la 13 nella nuova struttura tabellare delle "
                  "categorie merceologiche. La conversione deve essere eseguita una sola volta "
                  "dopo l'aggiornamento da versioni precedenti la 13. Confermi?";
    // Declared outside the block below because the hold on the company ends with that block: the
    // messages about the result then wait for the user without keeping the other desks out.
    CategoryResult result;
    ArticleFiles& files = program_.files();
    const std::string path = program_.companyFile("ambrelo.tb2");
    {
        // The table is written anew and every article's category renumbered after it: the
        // company stays alone until the work ends, refused before its questions while any
        // other program of any desk holds it, so that no article is stored meanwhile from the
        // old list and no category added to the table is lost.
        const std::optional<amb::archives::CompanyAlone> alone =
            program_.companyForWork(reorder ? "al riordino delle categorie merceologiche"
                                            : "alla conversione delle categorie merceologiche");
        if (!alone)
            return;
        // Both questions need a yes. A refusal of either returns from inside the block, which
        // gives up the hold with nothing read or written.
        for (const std::string& q : {question, std::string("Sei proprio sicuro?")})
            if (app.msgBox(q, MsgStyle::YesNo | MsgIcon::Question, title) != MsgResult::Yes)
                return;
        app.setMousePointer(forms::MousePointer::Hourglass);
        // The table as the file holds it now, under the hold, not as the window read it when
        // it opened; one that cannot be read is said and nothing is written (writing it would
        // lose the lines that could not be read).
        files.err.clear();
        const amb::archives::CategoryTable table =
            amb::archives::CategoryTable::read(files.err, path);
        if (table.unreadable) {
            app.setMousePointer(forms::MousePointer::Default);
            forms::showFileError(app, files.err, path);
            return;
        }
        result =
            reorder ? riordinacategorie(files, table, path) : convertecategorie(files, table, path);
    }
    app.setMousePointer(forms::MousePointer::Default);
    // Tested before the counts, since the file to name here is the table, whereas reportFailures
    // falls back on the article archive.
    if (result.tableFailed) {
        forms::showFileError(app, files.err, path);
        return;
    }
    reportFailures(result);
    app.msgBox(reorder ? "Riordino eseguito. E' necessario riavviare la procedura di gestione "
                         "archivio articoli per aggiornare la tabella della categorie."
                       : "Conversione eseguita correttamente. E' necessario riavviare la procedura "
                         "di gestione archivio articoli per aggiornare la tabella della "
                         "categorie.",
               MsgStyle::OkOnly | MsgIcon::Exclamation, title);
    // The open window still has the category list it read at its start, whose positions may no
    // longer match the renumbered articles; the next start reads the new table.
    program_.endProgram();
}

} // namespace ambart
