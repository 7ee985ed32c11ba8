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

#include "common/masters/master_window.h"
#include "common/masters/office_layout.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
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

// The customer or supplier window's own steps its events run.
struct PartySteps
{
    std::function<void()> load;     // the form's Load
    std::function<void()> activate; // the form's Activate
    std::function<void()> find;     // the search by name
    std::function<void()> openList; // the list button
    RecordCommands records;         // the command row's shared commands; `end` on closing too
    std::function<void(int)> own;   // the other commands
    std::function<void(int, int&)> keyPress; // a character typed into data box i
    std::function<void(int)> check;          // the check buttons (0 tax code, 1 VAT number)
    std::function<void()> toggle;            // the existence switch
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
    // referenceMessage refuses it).
    template <class M, class Files>
    static void deleteOrRecover(MasterWindow<M>& window, Files& files)
    {
        window.deleteOrRecover("L'anagrafica selezionata è stata eliminata: vuoi recuperarla?",
                               "Eliminazione anagrafica", [&window, &files] {
                                   auto ref = findReference(files, window.recordNumber);
                                   return ref == decltype(ref)::None ? std::string()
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

    // Wires the window's events to `steps`: Load, Activate, the closing, the search, the
    // command row through `window`, the data boxes' keys, the VAT number checked against
    // `existence` as the cursor leaves it, the buttons of wireButtons; putting the cursor into
    // a data box, a price option or one of `editable` starts changing the record shown.
    template <class M>
    void wireEvents(forms::Form& form, MasterWindow<M>& window, PartySteps steps,
                    const ExistenceCheck& existence,
                    forms::ControlArray<forms::OptionButton>& prices,
                    std::initializer_list<forms::Control*> editable)
    {
        form.Load = std::move(steps.load);
        form.Activate = std::move(steps.activate);
        form.QueryUnload = [end = steps.records.end](bool&, forms::UnloadMode) { end(); };
        window.wire(std::move(steps.find), std::move(steps.openList), std::move(steps.records),
                    std::move(steps.own));
        forms::ControlArray<forms::TextBox>& boxes = cardFrames_.Text2;
        boxes.KeyPress = std::move(steps.keyPress);
        boxes.LostFocus = [this, &window, &existence, stored = steps.stored](int i) {
            checkNotStored(window, i, existence, stored);
        };
        wireButtons(window, std::move(steps.check), std::move(steps.toggle));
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
        if (!program.checkLaunch())
            return;
        program.loadSettings();
        window.opening();
        bottone[8].setTop(8010);
        bottone[9].setTop(8010);
        tables();
        program.openArchives();
        window.opened();
    }
};

} // namespace amb::masters
