#pragma once
// The behaviour that the import windows of the masters (customers, suppliers, articles) share:
// the seven rows of the field map over the scroll bar, the file choice, the checks and
// questions that open a run, the status line and the buttons while it goes, and, for the
// masters with a counters slot, the test run into the work file, the real run through
// appendImported and the closing messages.
//
// Each form takes the shared controls from the bases below, declares its own with their names
// and geometry and hands them over; it keeps its captions, its replacement boxes, its buttons'
// and close box's steps and the steps of its own run:
//
//     amb::masters::ImportWindow window_{{*this, *this, *this, VScroll1[0], msg, bottone,
//                                         buttonTop},
//                                        words, {map.start, map.length, label, 25}};
//     VScroll1.Change = [this](int) { window_.scrolled(); };

#include "common/archives/counters_file.h"
#include "common/masters/import_run.h"
#include "common/records/account.h"
#include "platform/forms/application.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace amb::masters {

// The run a customer or supplier import window's button starts.
enum class ImportMode {
    Import,
    Test,
};

// The words of one master's import window.
struct ImportWords
{
    std::string title;     // of its messages: "Importazione clienti"
    std::string testTitle; // of the test questions and lists: "Test importazione clienti"
    std::string one;       // "cliente"
    std::string many;      // "clienti"
    std::string testButton =
        "Test"; // the caption of the test run's button, after "Esci", "Importa"
};

// The boxes of the record structure's rows, one under the other 360 twips apart: the field
// names (column 0), the starts (1) and the lengths (2).
inline std::function<forms::Rect(int)> importRowLayout(int column)
{
    static constexpr forms::Rect first[3] = {
        {240, 1700, 3000, 315}, {3300, 1700, 1200, 315}, {4560, 1700, 1200, 315}};
    return forms::downFrom(first[column], 360);
}

// The controls every import window has, as bases that register them with the form in the
// windows' order. A window derives from the form, then ImportHead, a struct of its own file
// boxes and browse button (ImportFile), ImportRecordBoxes, its scroll bar (ImportScroll, or one of
// its own), ImportChecks, and declares its replacement controls, status line and buttons after
// them:
//
//     class Ambclii : public forms::Form, public amb::masters::ImportHead, public ImportFile,
//                     public amb::masters::ImportRecordBoxes, public amb::masters::ImportScroll,
//                     public amb::masters::ImportChecks

// The file frame, `width` wide, and the caption of the file-name box.
struct ImportHead
{
    ImportHead(forms::Form& form, int width);
    forms::Frame Frame1;
    forms::Label Label1;
};

// The window's boxes `name` (0 the file name, 1 the record length, then the window's own
// values), `count` of them at `places`, and the browse button at `browse`.
struct ImportFile
{
    ImportFile(forms::Form& form, const char* name, int count,
               std::function<forms::Rect(int)> places, forms::Rect browse,
               const char* browseCaption);
    forms::ControlArray<forms::TextBox> text2;
    forms::ImageButton command1;
};

// The browse button's dialog, the record-structure frame with its headings and the seven rows
// of field names (voce), starts (mot) and lengths (cred).
struct ImportRecordBoxes
{
    explicit ImportRecordBoxes(forms::Form& form);
    forms::CommonDialog CMDialog1;
    forms::Frame Frame2;
    forms::Label Label2;
    forms::Label Label3;
    forms::Label Label4;
    forms::ControlArray<forms::TextBox> voce;
    forms::ControlArray<forms::TextBox> mot;
    forms::ControlArray<forms::TextBox> cred;
};

// The scroll bar beside the rows.
struct ImportScroll
{
    explicit ImportScroll(forms::Form& form);
    forms::VScrollBar VScroll1;
};

// The options of the file's records under the rows, and the replacement frame, `width` wide,
// beside them.
struct ImportChecks
{
    ImportChecks(forms::Form& form, int width);
    forms::CheckBox elimina;
    forms::CheckBox cr;
    forms::Label Label5;
    forms::Frame Frame3;
};

// The five bases in that order, for a window with the shared scroll bar: the file frame
// `headWidth` wide, the file boxes (ImportFile's arguments), the rows, the scroll bar and the
// options with the replacement frame `checksWidth` wide.
//
//     class Ambclii : public forms::Form, public amb::masters::ImportBases
struct ImportBases : ImportHead, ImportFile, ImportRecordBoxes, ImportScroll, ImportChecks
{
    ImportBases(forms::Form& form, int headWidth, const char* name, int count,
                std::function<forms::Rect(int)> places, forms::Rect browse,
                const char* browseCaption, int checksWidth)
        : ImportHead(form, headWidth),
          ImportFile(form, name, count, std::move(places), browse, browseCaption),
          ImportRecordBoxes(form), ImportScroll(form), ImportChecks(form, checksWidth)
    {
    }
};

// The controls the shared behaviour drives. `text2` holds the file name at 0 and the record
// length at 1.
struct ImportControls
{
    ImportControls(forms::Form& form, forms::ControlArray<forms::TextBox>& text2,
                   forms::ImageButton& browse, forms::CommonDialog& dialog,
                   forms::Label& startHeading, forms::Label& lengthHeading,
                   forms::ControlArray<forms::TextBox>& voce,
                   forms::ControlArray<forms::TextBox>& mot,
                   forms::ControlArray<forms::TextBox>& cred, forms::VScrollBar& scroll,
                   forms::Label& msg, forms::ControlArray<forms::ImageButton>& bottone,
                   int buttonTop = 0)
        : form(form), text2(text2), browse(browse), dialog(dialog), startHeading(startHeading),
          lengthHeading(lengthHeading), voce(voce), mot(mot), cred(cred), scroll(scroll), msg(msg),
          bottone(bottone), buttonTop(buttonTop)
    {
    }
    // The rows' controls from the window's shared bases.
    ImportControls(forms::Form& form, ImportFile& file, ImportRecordBoxes& rows,
                   forms::VScrollBar& scroll, forms::Label& msg,
                   forms::ControlArray<forms::ImageButton>& bottone, int buttonTop)
        : ImportControls(form, file.text2, file.command1, rows.CMDialog1, rows.Label3, rows.Label4,
                         rows.voce, rows.mot, rows.cred, scroll, msg, bottone, buttonTop)
    {
    }

    forms::Form& form;
    forms::ControlArray<forms::TextBox>& text2;
    forms::ImageButton& browse;
    forms::CommonDialog& dialog;
    forms::Label& startHeading;
    forms::Label& lengthHeading;
    forms::ControlArray<forms::TextBox>& voce;
    forms::ControlArray<forms::TextBox>& mot;
    forms::ControlArray<forms::TextBox>& cred;
    forms::VScrollBar& scroll;
    forms::Label& msg;
    forms::ControlArray<forms::ImageButton>& bottone;
    int buttonTop = 0; // the bottom buttons' resting top
};

// The field map the rows show and change: start and length by field number (place 0 unused;
// every place is kept, also those past the last field), the label of field n ("" past the
// last), and the highest value of the scroll bar.
struct ImportMap
{
    std::span<double> start;
    std::span<double> length;
    std::function<std::string(int)> label;
    int scrollMax = 25;
};

// What the checks at the start of a run give.
struct ImportStart
{
    std::string file;
    double recordLength = 0;
    bool partial = false; // a test run that stops after partialImportRecords records
};

// The preview list of a test run in `elenco`: the first `written` records of the work file
// `testFile` (31,999 at the most, 27 rows at the least) with their `name`, street, postcode
// and town, and their record number in column 4.
template <class R>
void listImported(forms::FlexGrid& elenco, const std::string& testFile, long written,
                  const std::string R::*name)
{
    forms::Application& app = elenco.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    const long n = std::min<long>(written, 31999);
    elenco.setRows(static_cast<int>(std::max<long>(n + 1, 28)));
    vb::Err err;
    vb::Archive<R> test(err);
    test.open(testFile);
    for (long k = 1; k <= n; ++k) {
        const R r = test.get(k);
        const int row = static_cast<int>(k);
        elenco.setTextMatrix(row, 0, r.*name);
        elenco.setTextMatrix(row, 1, r.indirizzo);
        elenco.setTextMatrix(row, 2, r.cap);
        elenco.setTextMatrix(row, 3, r.citta);
        elenco.setTextMatrix(row, 4, std::to_string(k));
    }
    elenco.setVisible(true);
    app.setMousePointer(forms::MousePointer::Default);
}

class ImportWindow
{
public:
    // Sets the captions and wires the events the three windows share: the browse button, the
    // file-name box's focus, the rows and their keys, the pressed look of the buttons. The
    // form wires the scroll bar's Change to scrolled().
    ImportWindow(ImportControls controls, ImportWords words, ImportMap map);

    const ImportWords& words() const { return words_; }

    // The rows from the first field, the scroll bar at its top.
    void firstRows();
    // The rows from the scroll bar's value.
    void scrolled();
    // Fills the seven rows from the map at the current offset.
    void visvoci();

    // `list` unloaded and shown afresh.
    static void reopen(forms::Form& list)
    {
        list.unload();
        list.show();
    }
    // An error message (error icon) under the window's title.
    void error(const std::string& text) const;
    // Every mapped field (start and length set) that records of `recordLength` bytes leave out
    // (fieldInRecord), each on a line with its start, length and why, then the rule; empty
    // when the map reads every field it places.
    std::string fieldsLeftOut(double recordLength) const;
    // The checks and questions before a run, then the hourglass: no file name, no record
    // length or one above the limit end with their message; the mapped fields the record
    // length leaves out are named (fieldsLeftOut) before anything is asked; a test run asks whether
    // to test the whole file; both ask whether to begin. Nothing when the run does not go on.
    std::optional<ImportStart> begin(bool test) const;
    // The whole file; on failure the normal pointer and "Non è possibile aprire il file
    // selezionato".
    std::optional<std::string> readFile(const std::string& path) const;
    // The message of a file in another encoding, after the normal pointer.
    void refuseEncoding() const;
    // The run's buttons hidden or shown again.
    void showButtons(bool visible) const;
    // The status line and the pending window events.
    void progress(const std::string& text) const;
    // The normal pointer, an empty status line and the buttons shown again.
    void endRun() const;

    // The end of a master's run: "Operazione completata" with the records left out, or why
    // nothing was written; after a test run, the records that will be left out.
    void reportMasterRun(bool test, ImportOutcome outcome,
                         const std::vector<std::string>& problems) const;

    // The run of a master with a counters slot over records already read: the test run writes
    // them into `testFile` (records 1 .. n) and shows `showList`; the real run appends them
    // through appendImported with `account` for each record's account. `prepare` (the
    // proposed accounts, the status line) runs on each record before it is written;
    // `written` is the number of records the run wrote. Returns the counters slot after a
    // real run.
    template <class M>
    std::optional<records::RecContatore>
    runMaster(bool test, const std::string& testFile, archives::CountersFile& counters,
              vb::Archive<typename M::Record>& archive, vb::Archive<typename M::Entry>& index,
              vb::Archive<records::RecConto>& chart, std::vector<typename M::Record>& records,
              const std::vector<std::string>& problems, long& written,
              const std::function<void(typename M::Record&)>& prepare,
              const std::function<bool(const typename M::Record&, long)>& account,
              const std::function<void()>& showList) const
    {
        showButtons(false);
        std::optional<records::RecContatore> counter;
        ImportOutcome outcome = ImportOutcome::Written;
        bool chartUnreadable = false;
        vb::Err testErr;
        if (test) {
            vb::Archive<typename M::Record> work(testErr);
            if (!work.open(testFile)) {
                c_.form.app().setMousePointer(forms::MousePointer::Default);
                showButtons(true);
                error("Non è possibile aprire il file selezionato");
                return counter;
            }
            for (auto& r : records) {
                prepare(r);
                ++written;
                if (!work.put(written, r)) {
                    outcome = ImportOutcome::Failed;
                    break;
                }
            }
            work.close();
        } else {
            const ImportWrite wrote =
                appendImported<M>(counters, archive, index, chart, records, prepare, account);
            counter = wrote.counter;
            written = wrote.written;
            outcome = wrote.outcome;
            chartUnreadable = wrote.chartUnreadable;
        }
        c_.form.app().setMousePointer(forms::MousePointer::Default);
        if (test && outcome == ImportOutcome::Written)
            showList();
        c_.msg.setCaption("");
        showButtons(true);
        if (test && outcome != ImportOutcome::Written)
            forms::showFileError(c_.form.app(), testErr);
        else if (chartUnreadable)
            forms::showArchiveError(c_.form.app(), chart);
        else
            reportMasterRun(test, outcome, problems);
        return counter;
    }

private:
    void credKeyPress(int index, int& keyAscii);

    ImportControls c_;
    ImportWords words_;
    ImportMap map_;
    int offset_ = 1;
    bool showing_ = false;
};

} // namespace amb::masters
