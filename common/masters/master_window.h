#pragma once
// The behaviour that the master windows (customers, suppliers, agents, articles, products)
// share: one record at a time in name-index order under the scroll bar, the search box and its
// list button, the browsing and editing layouts, the long steps on the index with the progress
// bar in place of the command row, the store of a new or changed record, delete and recover,
// the reorder, and the messages of a refused or failed write.
//
// Each form declares its own controls with their names and geometry and hands them over with
// its words and its steps (how a record is shown, which commands show while browsing); it
// keeps its own fields, checks, commands and the order of its own steps:
//
//     amb::masters::MasterWindow<amb::archives::CustomerMaster> window_{
//         amb::masters::masterControls(*this),
//         {"Anagrafica non trovata", "Il cliente "},
//         {[this] { caricacliente(); }, [this] { viscliente(); }, [this] { controllaposizione(); },
//          [this] { mostrabottoni(); }, [this](bool editing) { nascondibottoni(editing); }},
//         program_.files().customers, program_.files().err};

#include "common/archives/chart.h"
#include "common/archives/master_archive.h"
#include "platform/forms/application.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/file_error.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace amb::masters {

// What a master window is doing: its layout and which handlers act.
enum class Modo : int {
    Browsing = 0,
    New = 1,
    Modify = 2,
    Entering = 99,
    Loading = 999,
};

// The controls the shared behaviour drives.
struct MasterControls
{
    forms::Form& form;
    forms::HScrollBar& scroll;
    forms::Label& help;          // how to search, shown while browsing
    forms::Label& searchHeading; // over the search box
    forms::TextBox& nome;        // the search box
    forms::ImageButton& cerca;
    forms::ImageButton& lista;
    forms::Label& deletedNote;    // shown over a deleted record
    forms::ProgressBar* progress; // none where the window runs no long step
    forms::ControlArray<forms::ImageButton>& commands;
};

// The controls of a form that names them as the master windows do: HScroll1, Label3, Lab1,
// nome, b_cerca, b_lista, label2, srtval where it has one, bottone.
template <class F> MasterControls masterControls(F& f)
{
    forms::ProgressBar* progress = nullptr;
    if constexpr (requires { f.srtval; })
        progress = &f.srtval;
    return {f,         f.HScroll1, f.Label3, f.Lab1,   f.nome,
            f.b_cerca, f.b_lista,  f.label2, progress, f.bottone};
}

struct MasterWords
{
    std::string notFound; // a search that found nothing: "Anagrafica non trovata"
    std::string subject;  // what a refused write names before the record's name: "Il cliente "
};

// The form's own steps the shared ones call.
struct MasterSteps
{
    std::function<void()> load;             // shows the record at `position`, or the empty card
    std::function<void()> show;             // shows the record in hand again
    std::function<void()> edit;             // goes into editing the record shown, if it may
    std::function<void()> browse;           // back to browsing, with the form's own controls
    std::function<void()> showCommands;     // the command row of browsing
    std::function<void(bool)> hideCommands; // hides it; true shows store and cancel
};

// The commands at the same places in the command row of the customer, supplier, agent and
// article windows: 0 ends the program (the index put in order first), 1 new, 2 change (the
// form's edit step), 3 duplicate, 4 delete or recover, 8 cancel, 9 store.
struct RecordCommands
{
    std::function<void()> end;
    std::function<void()> fresh;
    std::function<void()> duplicate;
    std::function<void()> remove;
    std::function<void()> cancel;
    std::function<void()> store;
};

// Enter in the search box and its button run `find`; the list button runs `openList`.
void wireSearch(forms::TextBox& box, forms::ImageButton& search, forms::ImageButton& list,
                std::function<void()> find, std::function<void()> openList);

// A range a data box must hold before a store: its message when it does not, else the box is
// rewritten with `width` digits.
struct BoxRange
{
    int box;
    long low, high;
    int width;
    const char* text;
};

// Where a data box or a caption of a master window stands: frame 1, 2 ... of the window's
// frames, and the rectangle in it.
struct FramePlace
{
    int frame;
    forms::Rect rect;
};
struct FrameCaption
{
    FramePlace place;
    const char* text;
};

// Puts `control` into its frame at its place.
void placeIn(forms::Control& control, std::span<forms::Frame* const> frames, const FramePlace& at);
// Puts caption i of `captions` into label i, word-wrapped when `wrap` is set.
void placeCaptions(forms::ControlArray<forms::Label>& labels, std::span<forms::Frame* const> frames,
                   std::span<const FrameCaption> captions, bool wrap);

// `value` in `width` digits, leading zeros.
std::string digits(long value, int width);

// Checks the boxes in order: the first out of its range shows its message and takes the
// focus, and false is returned.
bool checkRanges(forms::Application& app, forms::ControlArray<forms::TextBox>& boxes,
                 std::span<const BoxRange> ranges);

// Checks the e-mail address typed in `box`: blank, or one mailbox (common/mail/address.h).
// Any other shows "Indirizzo e-mail non valido: " and the address (critical icon, "Attenzione"),
// puts the focus on the box, and false is returned: the record is not stored. An address the
// same as `stored` (the record's as read) passes as it is: a record stored before the check,
// or by another program, can still have its other fields changed.
bool checkMailAddress(forms::Application& app, forms::TextBox& box, std::string_view stored = {});

// Tells of a ledger account that could not be made for the record stored (a full chart or a
// failed write).
void reportAccount(forms::Application& app, const archives::AccountInsertResult& added);

// The switch of a master's check that a new record is not already stored: line `line` of the
// company's switches file, shown by its off and on buttons and the caption beside them.
struct ExistenceCheck
{
    forms::ControlArray<forms::ImageButton>& buttons;
    forms::Label& caption;
    int line;
    std::string whose; // "dei clienti"
    int value = 0;

    // Reads the switch from the file and shows it; a file that is there and cannot be read is
    // said, naming it, and shows the switch off.
    void read(forms::Application& app, const std::string& path);
    void show();
    // Turns it the other way and writes it; a file that cannot be read is told and left as it
    // is, a failed write is told and the switch shows what the file holds.
    void toggle(forms::Application& app, const std::string& path);
};

// The part of the behaviour that does not depend on the record type.
class MasterBrowse
{
public:
    using Progress = std::function<void(long step, long steps)>;

    MasterBrowse(MasterControls controls, MasterWords words, MasterSteps steps, vb::Err& err);
    virtual ~MasterBrowse() = default;
    MasterBrowse(const MasterBrowse&) = delete;
    MasterBrowse& operator=(const MasterBrowse&) = delete;

    Modo modo = Modo::Loading;
    long position = 0;     // in the name index; 0 with an empty archive
    long recordNumber = 0; // of the record shown; 0 with none

    // Wires the search box and the list button (wireSearch), the command row to `command`
    // with its pressed look 20 twips down from `commandTop`.
    void wire(std::function<void()> find, std::function<void()> openList,
              std::function<void(int)> command, int commandTop = 8010);
    // The same, the command row running `records` and `own` the others.
    void wire(std::function<void()> find, std::function<void()> openList, RecordCommands records,
              std::function<void(int)> own);
    // Runs command `index` of `records`; false when it is none of theirs.
    bool recordCommand(int index, const RecordCommands& records);

    // The start of the window's Load, before the archives open: loading, the progress bar
    // hidden in its place over the command row.
    void opening();
    // The end of it, with the archives open: the first record shown, browsing, the cursor in
    // the search box.
    void opened();
    // The scroll bar over the archive as it opens: position 1, or 0 when it is empty.
    void firstPosition();
    // A move of the scroll bar while browsing, through two records or more: the index is put
    // in order first, then the record at the bar's value is shown.
    void scrolled();
    // The end of a search: the record at `hit` is shown (1 and more), else the words'
    // message; the search box is emptied and takes the focus.
    void found(long hit);
    // The same for a search that can fail: none when a file could not be read (the error in
    // the window's Err), said naming the file, the search box emptied and focused.
    void found(std::optional<long> hit);

    // Whether the record shown may be changed: while browsing a live record, or entering a
    // new one. An empty archive sends the focus back to the search box.
    bool mayEdit();
    // Goes into editing the record shown when it may be changed, the cursor in `first`.
    void editFrom(forms::Control& first);
    // The texts of a window that searches its records by name, for `whom` ("cliente"): how to
    // search, the heading over the search box and the note over a deleted record.
    void nameSearchTexts(const std::string& whom);
    // The form's controls that show only while a record is edited (check and copy buttons).
    void showWhileEditing(std::vector<forms::Control*> controls)
    {
        editOnly_ = std::move(controls);
    }
    // The editing layout: the form's editing controls shown, the search and the notes hidden,
    // store and cancel in the command row.
    void editing();
    // The browsing layout: the editing controls hidden, the normal pointer and the focus in the
    // search box.
    void browsing();

    // Runs a long step with the progress bar in place of the command row (the step reports its
    // progress through the function it is given), then shows position 1. The error of a failed
    // step, as the step left it.
    std::optional<vb::Err> withProgress(const std::function<bool(const Progress&)>& work);
    // Puts the index in order when it is marked changed; a failed write is told.
    void sortIndex();
    // Rewrites the index from the archive and sorts it; a failed write is told and false
    // returned.
    bool rebuildIndex();
    // The same with two records or more, then "Riordino eseguito" when it succeeded.
    void reorder();

    // Tells of a save, delete or recover that was refused (another program's change) or failed.
    void refused(vb::SaveStatus status, const vb::Err& failure, const std::string& name);
    // The question before a duplicate, then the editing of the record shown as a new one;
    // false when it was not confirmed or the record cannot be edited.
    bool duplicate(const std::string& title);
    // Starts entering a new record over the editing layout.
    void enterNew();
    // The window's close box runs `end` (the program's end); while a record is being entered
    // or changed, only once the person answered Yes to leaving it unstored
    // (forms::closeBoxAsks), else the window stays as it is.
    void closeBoxEnds(std::function<void()> end);

    forms::Application& app() { return c_.form.app(); }
    vb::Err& err() { return err_; }

protected:
    virtual long count() = 0;
    virtual bool needsSort() = 0;
    virtual bool sortEntries(const Progress& progress) = 0;
    virtual bool rewriteIndex(const Progress& progress) = 0;
    virtual bool shownLive() = 0;

    MasterControls c_;
    MasterWords words_;
    MasterSteps steps_;
    vb::Err& err_;
    std::vector<forms::Control*> editOnly_;
};

template <class M> class MasterWindow : public MasterBrowse
{
public:
    using Record = typename M::Record;

    MasterWindow(MasterControls controls, MasterWords words, MasterSteps steps,
                 archives::MasterArchive<M>& archive, vb::Err& err)
        : MasterBrowse(controls, std::move(words), std::move(steps), err), archive_(archive)
    {
    }

    Record record; // as shown and edited
    Record loaded; // as read or last written, against which a save tells the form's changes

    archives::MasterPlace place() const { return {position, recordNumber}; }

    // The search by name of `text` (MasterArchive::search), the index put in order first: the
    // bar's move sorts it before it shows the position found, which must be the one shown.
    void searchName(const std::string& text)
    {
        sortIndex();
        found(archive_.search(text));
    }

    // The search by name of the text in the search box.
    void searchTyped() { searchName(c_.nome.text()); }

    // Back from a pick in the selection list: the record of the row picked (its name may be
    // empty or shared by others), found in the index put in order first, as the move of the
    // scroll bar would; without one, `search` looks for the text in the search box.
    void showPicked(long picked, const std::function<void()>& search)
    {
        if (picked > 0)
            sortIndex();
        const long at = picked > 0 ? archive_.positionOf(picked) : 0;
        if (at <= 0)
            search();
        else
            found(at);
    }
    // The same, the search being that of the text in the search box.
    void showPicked(long picked)
    {
        showPicked(picked, [this] { searchTyped(); });
    }

    // Reads the record at `position` into `record` and `loaded`; false, with an empty record
    // and no record number, when there is none (also where the index entry names none) or when
    // the entry or the record cannot be read: said naming the file, never shown as an empty
    // record to be stored over it.
    bool readShown()
    {
        bool failed = false;
        if (position > 0) {
            typename M::Entry entry;
            failed = archive_.readEntry(position, entry) == vb::ReadStatus::Failed;
            recordNumber = failed ? 0 : M::number(entry);
        }
        if (position > 0 && recordNumber > 0) {
            failed = archive_.read(recordNumber, record) == vb::ReadStatus::Failed;
            if (!failed) {
                loaded = record;
                return true;
            }
        }
        if (failed) {
            forms::showFileError(app(), err_);
            err_.clear();
        }
        recordNumber = 0;
        record = {};
        return false;
    }

    // The deletion note over a deleted record, whose name box then loses the deletion mark.
    void markIfDeleted(forms::TextBox& nameBox)
    {
        const bool deleted = M::deleted(record) == 1;
        if (deleted)
            nameBox.setText(vb::mid(nameBox.text(), 2));
        c_.deletedNote.setVisible(deleted);
    }

    // The record stored as new at `at`: it is the one shown, live, and the scroll bar reaches
    // it (while not browsing, so that the move neither sorts nor reloads).
    void placed(const archives::MasterPlace& at)
    {
        position = at.position;
        recordNumber = at.recordNumber;
        M::deleted(record) = 0;
        loaded = record;
        c_.scroll.setMin(1);
        c_.scroll.setMax(static_cast<int>(archive_.count()));
        c_.scroll.setValue(static_cast<int>(position));
    }

    // Stores `record` as a new one; false when the archive cannot take it.
    bool storeNew()
    {
        const std::optional<archives::MasterPlace> at = archive_.add(record);
        if (!at)
            return false;
        placed(*at);
        return true;
    }

    // Writes back the record changed on the form; a refused or failed write is told and the
    // change stays on the form. What another program wrote meanwhile shows on it.
    bool storeChange()
    {
        err_.clear();
        const Record edited = record;
        const vb::SaveStatus saved = archive_.change(place(), loaded, record);
        if (saved != vb::SaveStatus::Written) {
            app().setMousePointer(forms::MousePointer::Default);
            refused(saved, err_, vb::trim(M::name(loaded)));
            return false;
        }
        if (vb::encodeRecord(record) != vb::encodeRecord(edited))
            steps_.show();
        return true;
    }

    // Whether a record of the archive, 1 .. the count, holds `text` (trimmed, in capitals) in
    // `field` (trimmed), deleted ones too; false for a blank text. The hourglass while it reads.
    bool alreadyStored(std::string Record::*field, const std::string& text)
    {
        const std::string wanted = vb::ucase(vb::trim(text));
        if (wanted.empty())
            return false;
        app().setMousePointer(forms::MousePointer::Hourglass);
        const long n = archive_.count();
        bool found = false;
        for (long i = 1; i <= n && !found; ++i)
            found = vb::trim(archive_.get(i).*field) == wanted;
        app().setMousePointer(forms::MousePointer::Default);
        return found;
    }

    using Mark = std::function<vb::SaveStatus(const archives::MasterPlace&, Record&)>;

    // Recovers the deleted record shown after `question`; its reload shows the result.
    void recoverShown(const std::string& question, const Mark& recover = {})
    {
        if (app().msgBox(question, forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                         "Attenzione") != forms::MsgResult::Yes)
            return;
        err_.clear();
        const std::string name = vb::trim(vb::mid(M::name(record), 2));
        const vb::SaveStatus done =
            recover ? recover(place(), record) : archive_.recover(place(), record);
        const vb::Err failure = err_; // before the reload reads the archives again
        steps_.load();
        refused(done, failure, name);
    }

    // The delete command: nothing without a record; a deleted record is recovered after
    // `question`; a live one is marked deleted after "Sei proprio sicuro?" under `title`,
    // unless `inUse` (looked up under the hourglass) gives the message that refuses it: false
    // then, once the message is shown.
    bool deleteOrRecover(const std::string& question, const std::string& title,
                         const std::function<std::string()>& inUse, const Mark& recover = {},
                         const Mark& mark = {})
    {
        if (recordNumber <= 0)
            return true;
        if (M::deleted(record) == 1) {
            recoverShown(question, recover);
            return true;
        }
        app().doEvents();
        app().setMousePointer(forms::MousePointer::Hourglass);
        const std::string refusal = inUse();
        app().setMousePointer(forms::MousePointer::Default);
        if (!refusal.empty()) {
            app().msgBox(refusal, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
            return false;
        }
        deleteShown(title, mark);
        return true;
    }

    // Marks the record shown deleted after "Sei proprio sicuro?" under `title`.
    void deleteShown(const std::string& title, const Mark& mark = {})
    {
        if (app().msgBox("Sei proprio sicuro?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                         title) != forms::MsgResult::Yes)
            return;
        app().setMousePointer(forms::MousePointer::Hourglass);
        err_.clear();
        const std::string name = vb::trim(M::name(record));
        const vb::SaveStatus done =
            mark ? mark(place(), record) : archive_.markDeleted(place(), record);
        const vb::Err failure = err_;
        steps_.load();
        app().setMousePointer(forms::MousePointer::Default);
        refused(done, failure, name);
    }

protected:
    long count() override { return archive_.count(); }
    bool needsSort() override { return archive_.needsSort(); }
    bool sortEntries(const Progress& progress) override { return archive_.ordinaindice(progress); }
    bool rewriteIndex(const Progress& progress) override
    {
        return archive_.riordinaarchivio(progress);
    }
    bool shownLive() override { return recordNumber > 0 && M::deleted(record) == 0; }

private:
    archives::MasterArchive<M>& archive_;
};

} // namespace amb::masters
