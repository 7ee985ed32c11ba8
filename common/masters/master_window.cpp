/*
 * Drives a master window through `modo`, which decides whether a bar move, an edit or a close
 * acts. The scroll bar is the usual way to a record: a move by hand or by a search reaches
 * `scrolled`, which sorts the index if needed, sets `position` and calls the form's `load` step.
 * Long work on the index runs inside `withProgress`, which ends with a reload at position 1.
 * Errors pass through the shared `err_`, so it is cleared before such work and copied before the
 * reload. `opening` must come before `opened`.
 */
#include "common/masters/master_window.h"

#include "common/archives/existence_switches.h"
#include "common/mail/address.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/numbers.h"

#include <algorithm>
#include <initializer_list>

namespace amb::masters {

using forms::MsgIcon;
using forms::MsgStyle;

void wireSearch(forms::TextBox& box, forms::ImageButton& search, forms::ImageButton& list,
                std::function<void()> find, std::function<void()> openList)
{
    // The handler takes its own copy of `find`, since the original is moved into the button below;
    // moving it first would leave Enter with nothing to run. Zeroing the key consumes the Enter.
    box.KeyPress = [find](int& key) {
        if (key == 13) {
            key = 0;
            find();
        }
    };
    search.Click = std::move(find);
    list.Click = std::move(openList);
}

void placeIn(forms::Control& control, std::span<forms::Frame* const> frames, const FramePlace& at)
{
    // Frames are counted from 1 and the span from 0, so a place must name frame 1 or higher. The
    // rectangle is relative to the frame, hence the container first.
    control.setContainer(frames[static_cast<size_t>(at.frame - 1)]);
    control.setRect(at.rect);
}

void placeCaptions(forms::ControlArray<forms::Label>& labels, std::span<forms::Frame* const> frames,
                   std::span<const FrameCaption> captions, bool wrap)
{
    // Label i must exist for every caption. Without `wrap` a label keeps the wrapping it had; it
    // is not turned off.
    for (size_t i = 0; i < captions.size(); ++i) {
        forms::Label& l = labels[static_cast<int>(i)];
        placeIn(l, frames, captions[i].place);
        l.setCaption(captions[i].text);
        if (wrap)
            l.setWordWrap(true);
    }
}

std::string digits(long value, int width)
{
    // Padding first and cutting from the right gives digits(42, 5) = "00042". A value too long for
    // the width loses its leading digits: digits(12345, 3) = "345".
    return vb::right(std::string(static_cast<size_t>(width), '0') + std::to_string(value), width);
}

bool checkRanges(forms::Application& app, forms::ControlArray<forms::TextBox>& boxes,
                 std::span<const BoxRange> ranges)
{
    for (const BoxRange& r : ranges) {
        const double v = vb::val(boxes[r.box].text());
        if (v < r.low || v > r.high) {
            app.msgBox(r.text, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            boxes[r.box].setFocus();
            return false;
        }
        // The range is tested on the number with its fraction, which is cut off only here: 12.7 in
        // a range up to 20 with width 3 becomes "012". Boxes ahead of a refused one have already
        // been rewritten.
        boxes[r.box].setText(digits(static_cast<long>(v), r.width));
    }
    return true;
}

bool checkMailAddress(forms::Application& app, forms::TextBox& box, std::string_view stored)
{
    const std::string address = vb::trim(box.text());
    // Both sides are trimmed, so blanks around the stored address do not count as a change. With
    // `stored` left empty every address typed is validated.
    if (address.empty() || address == vb::trim(stored) || mail::validAddress(address))
        return true;
    app.msgBox(mail::msgBadAddress + address, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    box.setFocus();
    return false;
}

void reportAccount(forms::Application& app, const archives::AccountInsertResult& added)
{
    using archives::AccountInsert;
    // The other statuses pass without a message, so a caller can hand over any result.
    if (added.status == AccountInsert::ChartFull || added.status == AccountInsert::Failed) {
        app.setMousePointer(forms::MousePointer::Default);
        app.msgBox(added.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    }
}

void ExistenceCheck::read(forms::Application& app, const std::string& path)
{
    vb::Err err;
    value = archives::ExistenceSwitches::read(path, err).value(line);
    if (err)
        forms::showFileError(app, err, path);
    // Shown after an error too, so that the buttons and the caption agree with `value`.
    show();
}

void ExistenceCheck::show()
{
    // Any value other than 0 counts as on, not just 1.
    const bool on = value != 0;
    buttons[0].setVisible(!on);
    buttons[1].setVisible(on);
    caption.setCaption("La procedura di controllo dell'esistenza " + whose +
                       (on ? " è attiva." : " non è attiva."));
}

void ExistenceCheck::toggle(forms::Application& app, const std::string& path)
{
    // The other switches are written back as read: a file that cannot be read is not
    // written over.
    vb::Err err;
    const archives::ExistenceSwitches switches = archives::ExistenceSwitches::read(path, err);
    if (err) {
        forms::showFileError(app, err, path);
        return;
    }
    // The new state shows before the write; a failed write turns both `value` and the display
    // back.
    value = value == 0 ? 1 : 0;
    show();
    if (!switches.writeLine(path, line, value)) {
        value = value == 0 ? 1 : 0;
        show();
        forms::showFileError(app, path);
    }
}

// The controls and `err` are held by reference, so the form and its Err must outlive this object.
MasterBrowse::MasterBrowse(MasterControls controls, MasterWords words, MasterSteps steps,
                           vb::Err& err)
    : c_(controls), words_(std::move(words)), steps_(std::move(steps)), err_(err)
{
}

void MasterBrowse::wire(std::function<void()> find, std::function<void()> openList,
                        std::function<void(int)> command, int commandTop)
{
    // The handler captures `this`, so the object must live as long as the bar can raise Change.
    c_.scroll.Change = [this] { scrolled(); };
    wireSearch(c_.nome, c_.cerca, c_.lista, std::move(find), std::move(openList));
    c_.commands.Click = std::move(command);
    forms::pressedLook(c_.commands, commandTop, commandTop + 20);
}

void MasterBrowse::wire(std::function<void()> find, std::function<void()> openList,
                        RecordCommands records, std::function<void(int)> own)
{
    // `recordCommand` gets each index first; 5, 6, 7 and those above 9 fall through to `own`,
    // which must therefore be callable if the row has such buttons.
    wire(std::move(find), std::move(openList),
         [this, records = std::move(records), own = std::move(own)](int index) {
             if (!recordCommand(index, records))
                 own(index);
         });
}

bool MasterBrowse::recordCommand(int index, const RecordCommands& records)
{
    switch (index) {
    case 0:
        sortIndex();
        records.end();
        return true;
    case 1:
        records.fresh();
        return true;
    case 2:
        steps_.edit();
        return true;
    case 3:
        records.duplicate();
        return true;
    case 4:
        records.remove();
        return true;
    case 8:
        records.cancel();
        return true;
    case 9:
        records.store();
        return true;
    default:
        return false;
    }
}

void MasterBrowse::opening()
{
    modo = Modo::Loading;
    // The bar is used without a null check, here and in `withProgress`: a window that hands over
    // no progress bar must call neither.
    forms::ProgressBar& bar = *c_.progress;
    bar.move(260, 8040, bar.width(), bar.height());
    bar.setVisible(false);
}

void MasterBrowse::opened()
{
    // Done while `modo` is still Loading, so that changes of the bar are ignored by `scrolled`;
    // the first record is then loaded explicitly.
    firstPosition();
    steps_.load();
    steps_.browse();
    c_.form.setActiveControl(&c_.nome);
}

void MasterBrowse::firstPosition()
{
    const long n = count();
    // The bar cannot express an empty archive: it stays at 1 to 1 and only `position` 0 tells.
    // With 5 records, position is 1 and the bar runs from 1 to 5.
    position = n < 1 ? 0 : 1;
    c_.scroll.setMin(1);
    c_.scroll.setMax(n < 1 ? 1 : static_cast<int>(n));
    c_.scroll.setValue(1);
}

void MasterBrowse::scrolled()
{
    if (modo != Modo::Browsing || count() <= 1)
        return;
    // The sort comes first because it leaves `position` at 1 when it runs; the bar's value is
    // taken afterwards and wins.
    sortIndex();
    position = c_.scroll.value();
    steps_.load();
}

void MasterBrowse::found(long hit)
{
    if (hit > 0) {
        // Set here for the branch that loads directly; when the bar moves instead, `scrolled` sets
        // it again from the bar.
        position = hit;
        // Records another program added since the bar was set lie past its end: the bar
        // reaches them first, or it would stop short of the position found.
        if (hit > c_.scroll.max())
            c_.scroll.setMax(static_cast<int>(std::max(hit, count())));
        // The bar already there moves nothing: the record is shown afresh all the same.
        if (c_.scroll.value() == hit)
            steps_.load();
        else
            c_.scroll.setValue(static_cast<int>(hit));
    } else {
        // `position` is untouched by a failed search, so the load brings back the record shown
        // before.
        app().msgBox(words_.notFound, MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        steps_.load();
    }
    c_.nome.setText("");
    c_.nome.setFocus();
}

void MasterBrowse::found(std::optional<long> hit)
{
    if (hit)
        return found(*hit);
    forms::showFileError(app(), err_);
    // Cleared once told, so that a later look at the shared Err does not meet the same error
    // again.
    err_.clear();
    c_.nome.setText("");
    c_.nome.setFocus();
}

bool MasterBrowse::mayEdit()
{
    if (modo == Modo::Browsing && count() == 0) {
        c_.nome.setFocus();
        return false;
    }
    // Entering skips the live test, as the new record is not in the archive yet. In New, Modify
    // and Loading the answer is false, so a second edit request during editing does nothing.
    return modo == Modo::Entering || (modo == Modo::Browsing && shownLive());
}

void MasterBrowse::editFrom(forms::Control& first)
{
    if (!mayEdit())
        return;
    editing();
    // Comes last because hiding the search box in `editing` passes the focus on to another
    // control.
    first.setFocus();
}

void MasterBrowse::nameSearchTexts(const std::string& whom)
{
    c_.help.setCaption("Per cercare un " + whom +
                       " utilizzare il cursore a lato oppure inserire nel campo sottostante il "
                       "nominativo o la ragione sociale (o parte di essa) e clic sul bottone "
                       "'cerca'");
    c_.help.setWordWrap(true);
    c_.searchHeading.setCaption("Nome/Ragione sociale " + whom + " da cercare:");
    c_.deletedNote.setCaption("Attenzione:questo " + whom + " è stato eliminato!");
}

void MasterBrowse::editing()
{
    for (forms::Control* c : editOnly_)
        c->setVisible(true);
    c_.help.setVisible(false);
    c_.deletedNote.setVisible(false);
    // Editing before the search box goes, so that the focus it passes on does not start it
    // again.
    modo = Modo::Modify;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &c_.searchHeading, &c_.nome, &c_.cerca, &c_.lista, &c_.scroll})
        c->setVisible(false);
    steps_.hideCommands(true);
}

void MasterBrowse::browsing()
{
    for (forms::Control* c : editOnly_)
        c->setVisible(false);
    app().setMousePointer(forms::MousePointer::Default);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &c_.scroll, &c_.help, &c_.searchHeading, &c_.nome, &c_.cerca, &c_.lista})
        c->setVisible(true);
    steps_.showCommands();
    modo = Modo::Browsing;
    // The search box was hidden during editing, so it gets the focus only after it is visible
    // again.
    c_.nome.setFocus();
}

// An empty result means the work succeeded. When it returned false the Err is handed back,
// possibly holding no error, and the caller decides what that means.
std::optional<vb::Err> MasterBrowse::withProgress(const std::function<bool(const Progress&)>& work)
{
    err_.clear();
    app().setMousePointer(forms::MousePointer::Hourglass);
    steps_.hideCommands(false);
    forms::ProgressBar& bar = *c_.progress;
    bar.setMin(0);
    bar.setVisible(true);
    std::optional<vb::Err> failure;
    if (!work([this, &bar](long step, long steps) {
            bar.setMax(static_cast<double>(steps));
            bar.setValue(static_cast<double>(step));
            // Lets the window handle its pending events, repainting included, between steps of the
            // work.
            app().doEvents();
        }))
        failure = err_; // as the work left it: the reload may record errors of its own
    // Set whether or not the work succeeded, since entries may have changed places. A caller
    // wanting another record sets `position` afterwards, as `scrolled` does.
    position = 1;
    bar.setVisible(false);
    steps_.showCommands();
    steps_.load();
    app().setMousePointer(forms::MousePointer::Default);
    return failure;
}

void MasterBrowse::sortIndex()
{
    // Fewer than two entries are in order by themselves, so the command row does not give way to
    // the bar for them.
    if (!needsSort() || count() < 2)
        return;
    // A sort that found nothing to do (another program sorted the index first) records no
    // error: only a failure is told.
    if (const std::optional<vb::Err> failure =
            withProgress([this](const Progress& progress) { return sortEntries(progress); });
        failure && *failure)
        forms::showFileError(app(), *failure);
}

bool MasterBrowse::rebuildIndex()
{
    // Unlike in `sortIndex`, a false from the work counts as a failure even when the Err holds no
    // error.
    if (const std::optional<vb::Err> failure =
            withProgress([this](const Progress& progress) { return rewriteIndex(progress); }))
        return forms::showFileError(app(), *failure);
    return true;
}

void MasterBrowse::reorder()
{
    if (count() >= 2 && rebuildIndex())
        app().msgBox("Riordino eseguito", MsgStyle::OkOnly | MsgIcon::Information,
                     "Riordino archivio");
}

void MasterBrowse::refused(vb::SaveStatus status, const vb::Err& failure, const std::string& name)
{
    // A written record matches neither case and shows nothing, so the delete and recover steps
    // call this with whatever status they got.
    if (status == vb::SaveStatus::Conflict)
        forms::showSaveConflict(app(), words_.subject + name);
    else if (status == vb::SaveStatus::Failed)
        forms::showFileError(app(), failure);
}

bool MasterBrowse::duplicate(const std::string& title)
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question, title) !=
        forms::MsgResult::Yes)
        return false;
    // The edit step answers through `modo`: it reaches Modify only if the record may be edited.
    steps_.edit();
    // A deleted record or an empty archive cannot be edited: the duplicate would store a
    // record the window does not show as being entered.
    if (modo != Modo::Modify)
        return false;
    // Only the mode changes; the fields on the form stay as the starting point of the new record.
    modo = Modo::New;
    return true;
}

void MasterBrowse::enterNew()
{
    // Entering lets `mayEdit` agree even with an empty archive or a deleted record shown. The edit
    // step then sets Modify, so New has to be set after it.
    modo = Modo::Entering;
    steps_.edit();
    modo = Modo::New;
}

void MasterBrowse::closeBoxEnds(std::function<void()> end)
{
    // `modo` is read when the box is clicked, not when this is wired. Entering needs no mention:
    // it lasts only while `enterNew` runs.
    forms::closeBoxAsks(
        c_.form, [this] { return modo == Modo::New || modo == Modo::Modify; }, std::move(end));
}

} // namespace amb::masters
