/*
 * Builds a window from fixed tables of positions and captions, then carries a confirmed set of
 * ticks through to the reset. The index of a check box is the link between the parts: the layout
 * tables, the date and year pairs and the request handed to the reset all use it. The confirm
 * button first tests the input and whether the company is free, then asks. After two yes answers
 * it takes the company's lock and holds it while the safety copy is made and the reset runs. The
 * outcome chooses the closing message and whether the window closes.
 */
#include "shell/company/zulaazz.h"

#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/company/company_files.h"
#include "shell/company/running_check.h"
#include "shell/tables/window_helpers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace amb::company {

namespace {

int lineTop(int line)
{
    return 600 + line * 340;
}

// Where one check box goes and its caption. Its position in `places` is the index of the box in
// `azz`.
struct BoxPlace
{
    int line;
    bool atLineEnd; // the PDF box at the right end of the line of the box before it
    const char* caption;
};

constexpr std::array<BoxPlace, Zulaazz::boxes> places = {{
    {0, false, "Elimina le fatture emesse prima del:"},
    {1, false, "Elimina i files per la ristampa fatture dell'anno:"},
    {1, true, "Elimina i files in formato PDF"},
    {3, false, "Elimina le ricevute fiscali emesse prima del:"},
    {4, false, "Elimina i files per la ristampa ricevute dell'anno:"},
    {4, true, "Elimina i files in formato PDF"},
    {5, false, "Elimina l'archivo dell'anno"},
    {6, false, "Crea l'archivo per l'anno"},
    {7, false, "Elimina le fatture ricevute registrate prima del:"},
    {8, false, "Elimina i movimenti di magazzino registrati prima del:"},
    {9, false, "Crea le scritture di apertura di magazzino"},
    {10, false, "Elimina i DDT emessi prima del:"},
    {11, false, "Elimina i files per la ristampa dei DDT dell'anno:"},
    {11, true, "Elimina i files in formato PDF"},
    {12, false, "Elimina le scritture contabili registrate prima del:"},
    {13, false, "Elimina gli ordini clienti evasi completamente"},
    {13, true, "Elimina i files in formato PDF"},
    {14, false, "Elimina gli ordini fornitori evasi completamente"},
    {14, true, "Elimina i files in formato PDF"},
    {15, false, "Elimina i preventivi accettati ed evasi"},
    {15, true, "Elimina i files in formato PDF"},
    {16, false, "Elimina le lavorazioni completate ed evase"},
    {17, false, "Elimina i depositi estinti"},
    {2, false, "Elimina le parcelle proforma emesse prima del:"},
}};

struct Group
{
    int line;
    const char* caption;
};

constexpr std::array<Group, Zulaazz::groups> groupPlaces = {{
    {0, "Fatture emesse"},
    {3, "Ricevute fiscali emesse"},
    {5, "Corrispettivi"},
    {7, "Fatture ricevute"},
    {8, "Magazzino e DDT"},
    {12, "Movimenti contabili"},
    {13, "Ordini e preventivi"},
    {16, "Conto lavorazione e deposito"},
}};

// The step box and its date box, in the order the dates are examined.
constexpr std::array<std::pair<int, int>, 6> datedSteps = {
    {{0, 0}, {3, 2}, {8, 6}, {9, 7}, {11, 8}, {14, 10}}};
// The step box and its year box; the years name files, so they are examined too.
constexpr std::array<std::pair<int, int>, 5> yearSteps = {{{1, 1}, {4, 3}, {6, 4}, {7, 5}, {12, 9}}};

// The line of each date box and year box (-1: no box of a step).
constexpr std::array<int, 12> dateLines = {0, -1, 3, -1, -1, -1, 7, 8, 10, -1, 12, 2};
constexpr std::array<int, 10> yearLines = {-1, 1, -1, 4, 5, 6, -1, -1, -1, 11};

// Said for a bad year too, as both loops of checkDates refuse through the same message.
constexpr const char* invalidDate =
    "La data di azzeramento per uno degli archivi selezionati non è valida";
constexpr const char* title = "Azzeramento archivi";

bool isFourDigits(const std::string& t)
{
    // The cast matters: std::isdigit is undefined for a negative char, which an accented letter
    // can be where char is signed.
    return t.size() == 4 && std::all_of(t.begin(), t.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

} // namespace

bool Zulaazz::isDateBox(int index)
{
    return index >= 0 && index < 12 && dateLines[static_cast<size_t>(index)] >= 0;
}

bool Zulaazz::isYearBox(int index)
{
    return index >= 0 && index < 10 && yearLines[static_cast<size_t>(index)] >= 0;
}

forms::Rect Zulaazz::groupRect(int group)
{
    return {120, lineTop(groupPlaces[static_cast<size_t>(group)].line), 2560, 255};
}

// The columns of a line don't overlap: the first box ends at 2760 + 5000 = 7760, the date starts
// at 7860 and ends at 9360, and the PDF box starts at 9540. The 15 taken off the top centres a box
// 285 high on its 255 high heading.
forms::Rect Zulaazz::boxRect(int box)
{
    const BoxPlace& p = places[static_cast<size_t>(box)];
    return p.atLineEnd ? forms::Rect{9540, lineTop(p.line) - 15, 2700, 285}
                       : forms::Rect{2760, lineTop(p.line) - 15, 5000, 285};
}

forms::Rect Zulaazz::dateRect(int index)
{
    // A box of no step has line -1, which becomes 0 here: it still gets a valid rectangle, on the
    // first line, and the constructor hides it.
    const int line = std::max(0, dateLines[static_cast<size_t>(index)]);
    return {7860, lineTop(line) - 30, 1500, 300};
}

forms::Rect Zulaazz::yearRect(int index)
{
    const int line = std::max(0, yearLines[static_cast<size_t>(index)]);
    return {7860, lineTop(line) - 30, 900, 300};
}

Zulaazz::Zulaazz(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulaazz", {0, 0, 12840, 9000}, "Azzeramento archivi"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    intestazione[0].setCaption("Archivio");
    intestazione[1].setCaption("Operazione");
    for (int g = 0; g < groups; ++g)
        gruppo[g].setCaption(groupPlaces[static_cast<size_t>(g)].caption);
    for (int b = 0; b < boxes; ++b)
        azz[b].setCaption(places[static_cast<size_t>(b)].caption);
    for (int i = 0; i < 12; ++i)
        text[i].setVisible(isDateBox(i));
    for (int i = 0; i < 10; ++i) {
        Text1[i].setVisible(isYearBox(i));
        Text1[i].setText("0000");
    }
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Conferma");

    // Sets the starting values at each load: no step ticked, and every date and year filled in, so
    // a tick alone gives a complete request.
    Load = [this] {
        amb::tables::layWindow(*this, xsfondo);
        // The main window's own files are closed here, well before the confirm button asks for the
        // company alone.
        main_.closeAllFiles();
        const vb::Date today = vb::today(main_.install());
        for (int b = 0; b < boxes; ++b)
            azz[b].setValue(forms::CheckBox::Unchecked);
        for (int i = 0; i < 12; ++i)
            if (isDateBox(i))
                text[i].setText("01/01/" + std::to_string(today.year()));
        // The deletions are offered for the year before and the creation of a takings year, box 5,
        // for the current one: with today in 2025 these show 2024 and box 5 shows 2025.
        for (int i : {1, 3, 4, 9})
            Text1[i].setText(std::to_string(today.year() - 1));
        Text1[5].setText(std::to_string(today.year()));
        msg.setCaption("Seleziona gli archivi da azzerare abilitando l'apposita casella di "
                       "controllo e compila il campo data (se previsto)");
        show();
        Text1[1].setFocus();
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

// Reads the boxes as they stand at the call. Dates and years are filled in for unticked steps as
// well, so `azz` is what says whether a step is wanted; the elements of hidden boxes keep their
// initial value.
ResetRequest Zulaazz::request() const
{
    ResetRequest r;
    for (int b = 0; b < boxes; ++b)
        r.azz[static_cast<size_t>(b)] = azz[b].value() == forms::CheckBox::Checked;
    for (int i = 0; i < 12; ++i)
        if (isDateBox(i))
            r.cutoff[static_cast<size_t>(i)] = cutoffKey(text[i].text());
    for (int i = 0; i < 10; ++i)
        if (isYearBox(i))
            r.year[static_cast<size_t>(i)] = vb::trim(Text1[i].text());
    return r;
}

// Stops at the first box refused, so one message is shown and the focus goes to that box. A date
// is tested by its length alone: "01/01/2025" has the 10 characters wanted, "1/1/2025" has 8 and
// is refused. A year is trimmed here just as request() trims it, so the text tested is the text
// sent.
bool Zulaazz::checkDates()
{
    auto refuse = [this](forms::Control& box) {
        main_.app().msgBox(invalidDate, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        box.setFocus();
        return false;
    };
    for (const auto& [step, box] : datedSteps)
        if (azz[step].value() == forms::CheckBox::Checked &&
            vb::trim(text[box].text()).size() != 10)
            return refuse(text[box]);
    // A year names the files a step deletes or creates: anything but four digits could
    // name other files.
    for (const auto& [step, box] : yearSteps)
        if (azz[step].value() == forms::CheckBox::Checked && !isFourDigits(vb::trim(Text1[box].text())))
            return refuse(Text1[box]);
    return true;
}

bool Zulaazz::othersClosed()
{
    // The programs of this computer on this company are named; one on another company keeps
    // nothing out, and one of another desk is seen by the company's hold (companyAlone).
    return nothingRunsOn(main_, main_.aziendacorrente(), "all'azzeramento degli archivi");
}

void Zulaazz::sayCompanyInUse()
{
    main_.app().msgBox("Prima di procedere all'azzeramento degli archivi è necessario chiudere "
                       "i programmi di Ambrelo che usano gli archivi dell'azienda, anche sugli "
                       "altri computer: nessun archivio è stato modificato.",
                       forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                       forms::titleAttenzione);
}

// The two ways of failing are told apart by `heldByAnother`: a company in use gets the message
// about closing programs, while a lock file that can't be had is shown as a file error. In both
// the caller gets an empty optional and need only stop, as the person has already been told.
std::optional<vb::FileLock> Zulaazz::companyAlone()
{
    vb::Err cause;
    bool heldByAnother = false;
    std::optional<vb::FileLock> alone =
        takeCompanyAlone(main_.install(), main_.aziendacorrente(), &cause, &heldByAnother);
    if (alone)
        return alone;
    if (heldByAnother) {
        cause.dismiss("said now: another program holds the company");
        sayCompanyInUse();
    } else {
        // The lock file cannot be had: nothing would keep the other programs out.
        const std::string file = cause.file();
        forms::showFileError(main_.app(), cause, file);
    }
    return alone;
}

ResetOutcome Zulaazz::azzeraarchivi(const vb::FileLock* alone)
{
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    // The qualified name is needed: inside this member the plain name would find the member
    // itself. The request is built before the reset starts, so ticks or dates changed while
    // doEvents runs between steps don't alter it.
    const ResetOutcome outcome = amb::company::azzeraarchivi(
        main_.install(), main_.aziendacorrente(), request(),
        [&](const std::string& step) {
            msg.setCaption(step);
            app.doEvents();
        },
        alone);
    app.setMousePointer(forms::MousePointer::Default);
    return outcome;
}

// Until the second yes nothing is written. A refused check or a failure returns with the window
// open and the choices still there to try again; a no, or a finished reset, closes it.
void Zulaazz::bottone_Click(int index)
{
    if (index == 0) {
        unload();
        return;
    }
    // The tests run left to right and stop at the first that fails, so one message is said at
    // most. The lock from companyAlone() is a temporary that ends with this condition: here it
    // only shows that the company is free, and it isn't held while the questions wait for an
    // answer.
    if (index != 1 || !checkDates() || !othersClosed() || !companyAlone())
        return;
    forms::Application& app = main_.app();
    app.msgBox("Prima di procedere all'azzeramento degli archivi è consigliabile duplicare "
               "l'azienda utilizzando l'omonima funzione proposta dal menu 'aziende'. La "
               "duplicazione dell'azienda consente la gestione dell'iva ad esigibilità "
               "differita relativa al periodo contabile precedente e, inoltre, consente il "
               "recupero degli archivi in caso di errore di azzeramento!",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
    const forms::MsgStyle question = forms::MsgStyle::YesNo | forms::MsgIcon::Question;
    if (app.msgBox("Confermi l'azzeramento degli archivi selezionati (se non è stata eseguita "
                   "la duplicazione azienda clickare su 'NO')?",
                   question, title) != forms::MsgResult::Yes ||
        app.msgBox("Sei proprio sicuro?", question, title) != forms::MsgResult::Yes) {
        unload();
        return;
    }
    // A program started meanwhile could still be writing the archives. From here to the
    // reset's end the company stays held alone: the safety copy is of the archives the reset
    // then rewrites, with no program of any desk at work on them in between.
    if (!othersClosed())
        return;
    // Kept in a local so that the hold lasts to the end of the function, through the copy, the
    // reset and the closing message. Used as a temporary, as in the first test, it would be let go
    // before the copy began.
    const std::optional<vb::FileLock> alone = companyAlone();
    if (!alone)
        return;
    // The safety copy: without it nothing is touched.
    const Aside copied =
        copyAside(main_.install(), main_.aziendacorrente(), "prima-dell-azzeramento",
                  app.drawingNowAndThen());
    const std::string& aside = copied.folder;
    // Names what the copy had to leave out. It is added to the closing messages of a failed and of
    // a finished reset, as in both cases the person may turn to that copy.
    const std::string note = leftOutNote(
        copied.leftOut, "dalla copia degli archivi fatta prima dell'azzeramento");
    if (aside.empty()) {
        app.msgBox("Non è stato possibile copiare gli archivi dell'azienda prima "
                   "dell'azzeramento" +
                       (copied.why.empty() ? std::string() : " (" + copied.why + ")") +
                       ": nessun archivio è stato modificato.",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
        return;
    }
    // The reset is given the lock already held, so the company isn't let go between the copy and
    // the first step.
    const ResetOutcome outcome = azzeraarchivi(&*alone);
    msg.setCaption("");
    // Looked at before `done`, so that this case gets the message about closing programs and not
    // the one naming a failed step.
    if (outcome.companyInUse) {
        sayCompanyInUse();
        return;
    }
    if (!outcome.done) {
        // What could not be put back is said: the archives are then not as they were, and the
        // copy made before the reset is where they are.
        const std::string after =
            outcome.notRestored.empty()
                ? "Gli archivi sono rimasti come erano prima dell'azzeramento."
                : "Non è stato possibile rimettere gli archivi come erano prima "
                  "dell'azzeramento (" +
                      outcome.notRestored.front() +
                      "): la copia degli archivi fatta prima dell'azzeramento è nella cartella " +
                      aside + ".";
        app.msgBox("Azzeramento non effettuato: errore nella fase \"" + outcome.step + "\" (" +
                       outcome.detail + "). " + after + note,
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
        return;
    }
    // A reset interrupted earlier and finished or undone first is said with this one's end.
    const std::string earlier = outcome.earlier.empty() ? "" : "\r\n" + outcome.earlier;
    // Files that could not be deleted don't make the reset a failure: it is reported as done, with
    // a warning giving their number and the first name only.
    if (!outcome.notDeleted.empty()) {
        app.msgBox("Azzeramento effettuato, ma " + std::to_string(outcome.notDeleted.size()) +
                       " files non sono stati eliminati (tra questi " +
                       outcome.notDeleted.front() + ")." + earlier + note,
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, title);
    } else {
        app.msgBox("Operazione effettuata" + earlier + note,
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Information, title);
    }
    unload();
}

} // namespace amb::company
