/*
 * Drives an import window from the field map to the closing message: it builds the shared
 * controls, wires their events, checks the input before a run and reports how the run ended. The
 * seven rows are a view of the map's start and length arrays; offset_ is the field number shown in
 * the top row, and edits go straight into the arrays. A run opens with begin(), which leaves the
 * hourglass on, so the later steps or endRun() must bring the normal pointer back. Progress during
 * the run lets window events through, which is why the buttons are hidden meanwhile.
 */
#include "common/masters/import_window.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::masters {

using forms::MsgIcon;
using forms::MsgResult;
using forms::MsgStyle;

namespace {

// Zero stands for "not set" and shows as an empty box, which vb::val reads back as 0. The trim
// drops the blank that Str puts before a positive number, so 12 shows as "12".
std::string numberBox(double v)
{
    return v == 0 ? std::string() : vb::trim(vb::str(v));
}

} // namespace

ImportHead::ImportHead(forms::Form& form, int width)
    : Frame1(form, "Frame1", {120, 120, width, 780}, nullptr, "Selezione file da importare"),
      Label1(form, "Label1", {240, 420, 2000, 255}, nullptr, "Nome del file da importare")
{
}

// `count` must be at least 2, since begin() reads box 0 as the file name and box 1 as the record
// length.
ImportFile::ImportFile(forms::Form& form, const char* name, int count,
                       std::function<forms::Rect(int)> places, forms::Rect browse,
                       const char* browseCaption)
    : text2(form, name, count, std::move(places)),
      command1(form, "command1", browse, nullptr, browseCaption)
{
}

// Label3 and Label4 have no caption here; the ImportWindow constructor sets both, as the start and
// length headings.
ImportRecordBoxes::ImportRecordBoxes(forms::Form& form)
    : CMDialog1(form, "CMDialog1"), Frame2(form, "Frame2", {120, 1020, 6300, 3960}, nullptr,
                                           "Struttura record del file da importare"),
      Label2(form, "Label2", {240, 1420, 3000, 255}, nullptr, "Descrizione del campo da importare"),
      Label3(form, "Label3", {3300, 1260, 1200, 420}),
      Label4(form, "Label4", {4560, 1260, 1200, 420}), voce(form, "voce", 7, importRowLayout(0)),
      mot(form, "mot", 7, importRowLayout(1)), cred(form, "cred", 7, importRowLayout(2))
{
}

ImportScroll::ImportScroll(forms::Form& form) : VScroll1(form, "VScroll1", {5820, 1700, 255, 2475})
{
}

ImportChecks::ImportChecks(forms::Form& form, int width)
    : elimina(form, "elimina", {240, 4260, 2500, 255}, nullptr, "Elimina il 1' record"),
      cr(form, "cr", {2800, 4260, 2500, 255}, nullptr, "Record terminato da CR+ LF"),
      Label5(form, "Label5", {240, 4590, 3000, 255}, nullptr,
             "Lughezza totale del record (in bytes)"),
      Frame3(form, "Frame3", {6540, 1020, width, 3960}, nullptr,
             "Sostituzione e compilazione automatica campi")
{
}

// The handlers capture `this`, and c_ and map_ refer to controls and arrays owned elsewhere. The
// window object must therefore stay at its address, and those must outlive it, for as long as the
// controls can raise events.
ImportWindow::ImportWindow(ImportControls controls, ImportWords words, ImportMap map)
    : c_(controls), words_(std::move(words)), map_(std::move(map))
{
    c_.startHeading.setCaption("Posizione di\ninizio (bytes)");
    c_.lengthHeading.setCaption("Lunghezza del\ncampo (bytes)");
    c_.startHeading.setAlignment(forms::Alignment::Center);
    c_.lengthHeading.setAlignment(forms::Alignment::Center);
    c_.msg.setAlignment(forms::Alignment::Center);
    c_.msg.setTransparent(true);
    const std::string captions[3] = {"Esci", "Importa", words_.testButton};
    for (int i = 0; i < 3; ++i)
        c_.bottone[i].setCaption(captions[i]);
    for (int i = 0; i < 7; ++i)
        c_.voce[i].setLocked(true);
    c_.scroll.setMin(1);
    c_.scroll.setMax(map_.scrollMax);
    c_.scroll.setValue(1);

    c_.browse.Click = [this] {
        c_.dialog.filter = "";
        c_.dialog.fileName = "*.txt";
        // The dialog opens with the pattern "*.txt" as its name; a name that still holds an
        // asterisk is a pattern and not a file, so the box keeps its former text.
        if (c_.dialog.showOpen() && vb::instr(vb::trim(c_.dialog.fileName), "*") == 0)
            c_.text2[0].setText(vb::trim(c_.dialog.fileName));
    };
    forms::pressedLook(c_.browse, 345, 365);
    // The file name is set through the browse button only.
    c_.text2.GotFocus = [this](int i) {
        if (i == 0)
            c_.mot[0].setFocus();
    };
    // The field names are for reading only: focus passes on to the start box of the same row.
    c_.voce.GotFocus = [this](int i) { c_.mot[i].setFocus(); };
    c_.mot.Change = [this](int i) {
        // Row to field number: with offset_ at 5, row 2 edits field 7. The size check below drops
        // edits in rows past the end of the map.
        const auto n = static_cast<size_t>(i + offset_);
        if (!showing_ && n < map_.start.size())
            map_.start[n] = vb::val(c_.mot[i].text());
    };
    c_.mot.KeyPress = [this](int i, int& key) {
        if (key == 13) {
            // A zeroed key cancels the keystroke, so Enter only moves the focus.
            key = 0;
            c_.cred[i].setFocus();
        }
    };
    c_.cred.Change = [this](int i) {
        const auto n = static_cast<size_t>(i + offset_);
        if (!showing_ && n < map_.length.size())
            map_.length[n] = vb::val(c_.cred[i].text());
    };
    c_.cred.KeyPress = [this](int i, int& key) { credKeyPress(i, key); };
    forms::pressedLook(c_.bottone, c_.buttonTop, c_.buttonTop + 20);
}

void ImportWindow::firstRows()
{
    offset_ = 1;
    c_.scroll.setValue(1);
    visvoci();
}

void ImportWindow::scrolled()
{
    offset_ = c_.scroll.value();
    visvoci();
}

void ImportWindow::visvoci()
{
    // Filling the boxes is no edit by the user: while the flag is set, the Change handlers leave
    // the map alone.
    showing_ = true;
    for (int r = 0; r < 7; ++r) {
        const int n = r + offset_;
        const auto at = static_cast<size_t>(n);
        const bool inMap = at < map_.start.size();
        c_.voce[r].setText(map_.label(n));
        c_.mot[r].setText(inMap ? numberBox(map_.start[at]) : "");
        c_.cred[r].setText(inMap ? numberBox(map_.length[at]) : "");
    }
    showing_ = false;
}

// Enter in a length box goes on to the next row's start box; from the last row it scrolls the
// map one field on.
void ImportWindow::credKeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (index < 6) {
        // Below the last row the scroll value moves by one and the focus stays in row 6. With
        // fields 1 to 7 shown, Enter in the length of field 7 brings up fields 2 to 8 and lands on
        // the start of field 8. The rows follow only because the form wires the scroll bar's
        // Change to scrolled(). At the scroll bar's maximum Enter does nothing.
        c_.mot[index + 1].setFocus();
    } else if (c_.scroll.value() < c_.scroll.max()) {
        c_.scroll.setValue(c_.scroll.value() + 1);
        c_.mot[6].setFocus();
    }
}

void ImportWindow::error(const std::string& text) const
{
    c_.form.app().msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, words_.title);
}

std::optional<ImportStart> ImportWindow::begin(bool test) const
{
    ImportStart s;
    s.file = vb::trim(c_.text2[0].text());
    if (s.file.empty()) {
        error("Non è stato specificato il nome del file");
        return std::nullopt;
    }
    // A blank box or one without a number reads as 0 and is refused by the check below.
    s.recordLength = vb::val(c_.text2[1].text());
    if (s.recordLength < 1) {
        error("Non è stata specificata la lunghezza del record");
        return std::nullopt;
    }
    if (s.recordLength > maxImportRecordLength) {
        error("La lunghezza del record è superiore a 1024 bytes");
        return std::nullopt;
    }
    forms::Application& app = c_.form.app();
    // A mapped field the rule leaves out would import as blank or zero in silence: named,
    // with why, before the person starts the run.
    if (const std::string leftOut = fieldsLeftOut(s.recordLength); !leftOut.empty())
        app.msgBox(leftOut, MsgStyle::OkOnly | MsgIcon::Exclamation,
                   test ? words_.testTitle : words_.title);
    // Only a test run can be partial, and only on the answer No; a real run keeps the default
    // false.
    if (test)
        s.partial = app.msgBox("Test completo?", MsgStyle::YesNo | MsgIcon::Question,
                               words_.testTitle) == MsgResult::No;
    if (app.msgBox(test ? "Iniziare il test?" : "Iniziare l'importazione?",
                   MsgStyle::YesNo | MsgIcon::Question, words_.title) != MsgResult::Yes)
        return std::nullopt;
    // Set last, so a run refused or declined above leaves the pointer as it was.
    app.setMousePointer(forms::MousePointer::Hourglass);
    return s;
}

std::string ImportWindow::fieldsLeftOut(double recordLength) const
{
    std::string said;
    for (size_t n = 1; n < map_.start.size() && n < map_.length.size(); ++n) {
        const double start = map_.start[n];
        const double length = map_.length[n];
        const std::string label = map_.label(static_cast<int>(n));
        // Passes over places without a label and fields with no start or length, which the user
        // has not mapped. With records of 100 bytes, start 97 and length 3 give 100 and are read;
        // start 98 and length 3 give 101 and are named, though their last byte is byte 100.
        if (label.empty() || !(start > 0 && length > 0) ||
            fieldInRecord(start, length, recordLength))
            continue;
        said += "Il campo \"" + label + "\" (inizio " + numberBox(start) + ", lunghezza " +
                numberBox(length) + ") non sarà importato: inizio più lunghezza (" +
                numberBox(start + length) + ") supera la lunghezza del record (" +
                numberBox(recordLength) + ").\n";
    }
    if (said.empty())
        return said;
    return said + "Un campo è importato solo quando la sua posizione di inizio più la sua "
                  "lunghezza non supera la lunghezza del record.";
}

std::optional<std::string> ImportWindow::readFile(const std::string& path) const
{
    vb::Err err;
    std::string bytes = vb::readFile(err, path);
    if (!err)
        return bytes;
    // The hourglass from begin() is still on, so it is taken off before the message waits for an
    // answer.
    c_.form.app().setMousePointer(forms::MousePointer::Default);
    error("Non è possibile aprire il file selezionato");
    return std::nullopt;
}

void ImportWindow::refuseEncoding() const
{
    c_.form.app().setMousePointer(forms::MousePointer::Default);
    error("Il file selezionato non è un file di testo Windows-1252 (è scritto in un'altra "
          "codifica): nessun " +
          words_.one + " è stato importato");
}

void ImportWindow::showButtons(bool visible) const
{
    // Hidden buttons cannot be clicked while progress() handles pending events, so a second run
    // cannot start inside the first.
    for (int i = 0; i < 3; ++i)
        c_.bottone[i].setVisible(visible);
}

void ImportWindow::progress(const std::string& text) const
{
    c_.msg.setCaption(text);
    c_.form.app().doEvents();
}

void ImportWindow::endRun() const
{
    c_.form.app().setMousePointer(forms::MousePointer::Default);
    c_.msg.setCaption("");
    showButtons(true);
}

// For a test run `outcome` is not looked at: runMaster comes here only when the work file was
// written, and a test without problems ends with no message. An unreadable chart is reported by
// runMaster too, not here.
void ImportWindow::reportMasterRun(bool test, ImportOutcome outcome,
                                   const std::vector<std::string>& problems) const
{
    std::string skipped;
    for (const std::string& p : problems)
        skipped += "\n" + p;
    forms::Application& app = c_.form.app();
    if (test) {
        if (!skipped.empty())
            app.msgBox("Record che non saranno importati:" + skipped,
                       MsgStyle::OkOnly | MsgIcon::Exclamation, words_.testTitle);
        return;
    }
    // These two endings leave the skipped records unnamed, since no record at all was added.
    if (outcome == ImportOutcome::TooMany)
        return error("L'archivio " + words_.many + " non può contenere più di 32767 " +
                     words_.many + ": nessun " + words_.one + " è stato importato");
    if (outcome == ImportOutcome::Failed)
        return error("Errore di scrittura negli archivi: nessun " + words_.one +
                     " è stato importato");
    std::string text = "Operazione completata";
    if (!skipped.empty())
        text += "\nRecord non importati:" + skipped;
    app.msgBox(text, MsgStyle::OkOnly | MsgIcon::Information, words_.title);
}

} // namespace amb::masters
