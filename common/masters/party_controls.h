#pragma once
// The controls the customer and supplier windows both have, in the order that gives their tab
// order. A window derives from the frames first, then from a struct of its own controls (on
// PartyOwnControls), then from the browsing row, so that its controls register with the form
// in that order:
//
//     class Ambcli : public forms::Form,
//                    public amb::masters::PartyFrames,
//                    public CustomerControls,
//                    public amb::masters::PartyBrowse

#include "common/archives/existence_switches.h"
#include "common/masters/master_window.h"
#include "common/masters/office_layout.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/form.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace amb::masters {

// The background, the three frames (registered office and tax data, second office and
// commercial data, accounting data), the `boxes` data boxes and `labels` captions the window
// places in them, and the payment list of frame 3.
struct PartyFrames
{
    PartyFrames(forms::Form& form, int boxes, int labels);

    forms::Image xsfondo;
    forms::Frame Frame1;
    forms::Frame Frame2;
    forms::Frame Frame3;
    forms::ControlArray<forms::TextBox> Text2;
    forms::ControlArray<forms::Label> fieldLabel;
    forms::ComboBox Combo1;
};

// The check boxes both windows have, each under its control name; a window places them itself.
enum class PartyCheck { soggiva, differ, alle, indeti, postael };

// The base of a window's own controls, declared between the frames and the browsing row: the
// form they register with and the frames that hold them.
struct PartyOwnControls
{
    PartyOwnControls(forms::Form& form, PartyFrames& frames) : form_(form), frames_(frames) {}

    // Controls inside a frame have frame-relative geometry, in the rows the masters share.
    static constexpr int row(int r) { return amb::masters::row(r); }
    // Check box `which` with its name and caption, at `rect` in `frame`.
    forms::CheckBox check(PartyCheck which, forms::Rect rect, forms::Frame& frame) const;

protected:
    forms::Form& form_;
    PartyFrames& frames_;
};

// The selection list of a window, from the floor that holds it: the list button opens it and
// the window's Activate takes a pick back.
struct ListSteps
{
    std::function<void()> open;
    std::function<void()> activate;
};

// The customer or supplier window's own steps its events run.
struct PartySteps
{
    std::function<void()> tables; // the code tables into the lists, at Load
    std::function<void()> fresh;  // the commands new, duplicate, cancel and store
    std::function<void()> duplicate;
    std::function<void()> cancel;
    std::function<void()> store;
    std::function<bool(int)> own;   // another command; false when it is none of the window's
    std::function<void(int)> check; // the check buttons (0 tax code, 1 VAT number)
    const char* stored; // a new record's VAT number already stored (checkNotStored)
};

// Under the frames: the deleted-record note, the scroll bar, the search help, heading, box and
// buttons; in the frames the tax code and VAT check buttons, the copy button and the
// existence switch with its caption; the command row and the progress bar over it.
struct PartyBrowse
{
    PartyBrowse(forms::Form& form, PartyFrames& frames);

private:
    PartyFrames& cardFrames_;

public:
    forms::Label label2;
    forms::HScrollBar HScroll1;
    forms::Label Label3;
    forms::Label Lab1;
    forms::TextBox nome;
    forms::ImageButton b_cerca;
    forms::ImageButton b_lista;
    forms::ControlArray<forms::ImageButton> b_iva;
    forms::ImageButton b_copia;
    forms::ControlArray<forms::ImageButton> b_chk;
    forms::Label controll;
    // Twelve places along the bottom edge; store and cancel, shown only while editing, take
    // the last two.
    forms::ControlArray<forms::ImageButton> bottone;
    forms::ProgressBar srtval;

    // The check buttons "verifica" run `check` (0 the tax code, 1 the VAT number) and go 10
    // twips down while the mouse button is held; the copy button writes the registered office
    // into the second office's boxes; the existence switch runs `toggle`. The check and copy
    // buttons show only while `window` edits a record.
    void wireButtons(MasterBrowse& window, std::function<void(int)> check,
                     std::function<void()> toggle);

    // The command row of browsing: all but store and cancel; commands 6, 7 and 11 open other
    // programs' windows and show only where those programs are installed.
    void browsingCommands(bool six, bool seven, bool eleven);
    // The command row hidden; `confirm` shows store and cancel.
    void editingCommands(bool confirm);

    // The cursor leaving data box `index`: a VAT number typed into a new record, while the
    // existence switch is on, that a stored record already holds gives `message` and the
    // cursor goes back into it.
    template <class M>
    void checkNotStored(MasterWindow<M>& window, int index, const ExistenceCheck& existence,
                        const char* message)
    {
        forms::TextBox& vat = cardFrames_.Text2[7];
        if (index != 7 || window.modo != Modo::New || existence.value != 1)
            return;
        if (window.alreadyStored(&M::Record::partitaiva, vat.text())) {
            window.app().msgBox(message, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                                "Attenzione");
            vat.setFocus();
        }
    }
    // The delete command: a deleted record is recovered after the question, a live one is
    // marked deleted unless a document names it (findReference of the program's `files`, whose
    // referenceMessage refuses it); a document that cannot be read refuses it too, said naming
    // its file.
    template <class M, class Files>
    static void deleteOrRecover(MasterWindow<M>& window, Files& files)
    {
        window.deleteOrRecover("L'anagrafica selezionata è stata eliminata: vuoi recuperarla?",
                               "Eliminazione anagrafica", [&window, &files] {
                                   auto ref = findReference(files, window.recordNumber);
                                   using Reference = decltype(ref);
                                   // A document that cannot be read may refer to it.
                                   if (ref == Reference::Unreadable) {
                                       std::string text = forms::fileErrorText(files.err);
                                       files.err.clear();
                                       return text;
                                   }
                                   return ref == Reference::None ? std::string()
                                                                 : referenceMessage(ref);
                               });
    }
    // The ledger card of `account` (its code and description handed over through `program`),
    // loaded afresh when one is already open.
    template <class P, class A> static void showLedgerCard(P& program, const A& account)
    {
        program.codconto = account.codice;
        program.desconto = account.descrizione;
        program.ambstis().unload();
        program.ambstis().show();
    }
    // The ledger card of the account whose code reads as `code` (findAccount over the `count`
    // accounts of `con`); `missing` said when there is none. An account that cannot be read is
    // said naming the file and no card is opened.
    template <class P>
    static void showLedgerCardOf(P& program, forms::Application& app,
                                 vb::Archive<records::RecConto>& con, long count,
                                 const std::string& code, const std::string& missing)
    {
        bool failed = false;
        const long at = archives::findAccount(con, count, code, failed);
        records::RecConto account;
        if (failed || (at > 0 && con.read(at, account) == vb::ReadStatus::Failed)) {
            forms::showArchiveError(app, con);
            return;
        }
        if (at == 0) {
            app.msgBox(missing, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
            return;
        }
        showLedgerCard(program, account);
    }

    // The record at the window's position shown by `show` and marked when deleted; without
    // one (an empty archive) the data boxes emptied and false.
    template <class M> bool showRecord(MasterWindow<M>& window, const std::function<void()>& show)
    {
        if (window.readShown()) {
            show();
            window.markIfDeleted(cardFrames_.Text2[0]);
            return true;
        }
        for (int i = 0; i <= cardFrames_.Text2.ubound(); ++i)
            cardFrames_.Text2[i].setText("");
        return false;
    }

    // Wires the window's events to `steps`: Load (the tables, then the existence switch read),
    // Activate and the list button to `list`, the
    // closing and command 0 to the program's end, the search, the command row through `window`
    // (4 delete or recover, 5 the program's import window, 12 reorder, a command the window
    // does not have "Funzione non ancora disponibile"), Enter in a data box to the next one, the
    // VAT number checked against `existence` as the cursor leaves it, the buttons of
    // wireButtons with the existence switch sending the cursor to `afterSwitch`; putting the
    // cursor into a data box, a price option or one of `editable` starts changing the record
    // shown.
    template <class P, class M>
    void wireEvents(forms::Form& form, P& program, MasterWindow<M>& window, PartySteps steps,
                    ListSteps list, ExistenceCheck& existence, forms::Control& afterSwitch,
                    forms::ControlArray<forms::OptionButton>& prices,
                    std::initializer_list<forms::Control*> editable)
    {
        form.Load = [this, &form, &program, &window, &existence, tables = std::move(steps.tables)] {
            load(form, program, window, [&program, &existence, &tables] {
                tables();
                existence.read(program.app(),
                               program.companyFile(amb::archives::ExistenceSwitches::fileName));
            });
        };
        form.Activate = std::move(list.activate);
        RecordCommands records{[&program] { program.endProgram(); },
                               std::move(steps.fresh),
                               std::move(steps.duplicate),
                               [&window, &program] { deleteOrRecover(window, program.files()); },
                               std::move(steps.cancel),
                               std::move(steps.store)};
        window.closeBoxEnds(records.end);
        window.wire([&window] { window.searchTyped(); }, std::move(list.open), std::move(records),
                    [&program, &window, own = std::move(steps.own)](int i) {
                        if (i == 5)
                            program.ambclii().show();
                        else if (i == 12)
                            window.reorder();
                        else if (!own(i))
                            window.app().msgBox("Funzione non ancora disponibile",
                                                forms::MsgStyle::OkOnly |
                                                    forms::MsgIcon::Exclamation,
                                                "Attenzione");
                    });
        forms::ControlArray<forms::TextBox>& boxes = cardFrames_.Text2;
        boxes.KeyPress = [&boxes](int i, int& keyAscii) {
            if (keyAscii == 13 && i < boxes.ubound()) {
                keyAscii = 0;
                boxes[i + 1].setFocus();
            }
        };
        boxes.LostFocus = [this, &window, &existence, stored = steps.stored](int i) {
            checkNotStored(window, i, existence, stored);
        };
        wireButtons(window, std::move(steps.check), [&program, &existence, &afterSwitch] {
            existence.toggle(afterSwitch.app(),
                             program.companyFile(amb::archives::ExistenceSwitches::fileName));
            afterSwitch.setFocus();
        });
        auto edit = [&window, &boxes] { window.editFrom(boxes[0]); };
        boxes.GotFocus = [edit](int) { edit(); };
        prices.GotFocus = [edit](int) { edit(); };
        for (forms::Control* c : editable)
            c->GotFocus = edit;
    }

    // The window's Load: centred, the background across it; when the launch line lets the
    // program run, its settings, the loading layout with store and cancel on the command row,
    // `tables` (the code tables into the lists), the archives opened and the first record
    // shown with the cursor in the search box.
    template <class P>
    void load(forms::Form& form, P& program, MasterBrowse& window,
              const std::function<void()>& tables)
    {
        form.centre();
        cardFrames_.xsfondo.move(0, 0, form.width() - 60, 8550);
        if (!program.avvia())
            return;
        window.opening();
        bottone[8].setTop(8010);
        bottone[9].setTop(8010);
        tables();
        if (!program.openArchives())
            return;
        window.opened();
    }
};

} // namespace amb::masters
