/*
 * Detects unsaved input by comparing snapshots: the watched controls are turned into strings, and
 * typed() compares them with those that take() kept. The close box functions share one QueryUnload
 * handler, which asks before dropping input and then runs the window's way out. They differ only
 * in which unloads run `close` and in whether the window is hidden instead of unloaded.
 */
#include "platform/forms/typed_work.h"

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/rich_text_box.h"

#include <utility>

namespace forms {

std::vector<std::string> TypedWork::values() const
{
    std::vector<std::string> out;
    out.reserve(controls_.size());
    // One string per control, in the order of controls_, so that two snapshots compare place by
    // place. A combo box gives index and text, "2 Contanti" say, so either one changing counts. A
    // control of another type gives an empty string and never counts as typed.
    for (const Control* c : controls_) {
        if (auto* t = dynamic_cast<const TextBox*>(c))
            out.push_back(t->text());
        else if (auto* r = dynamic_cast<const RichTextBox*>(c))
            out.push_back(r->text());
        else if (auto* d = dynamic_cast<const DatePicker*>(c))
            out.push_back(d->text());
        else if (auto* k = dynamic_cast<const CheckBox*>(c))
            out.push_back(std::to_string(k->value()));
        else if (auto* o = dynamic_cast<const OptionButton*>(c))
            out.push_back(o->value() ? "1" : "0");
        else if (auto* l = dynamic_cast<const ComboBox*>(c))
            out.push_back(std::to_string(l->listIndex()) + " " + l->text());
        else if (auto* b = dynamic_cast<const ListBox*>(c))
            out.push_back(std::to_string(b->listIndex()));
        else if (auto* bar = dynamic_cast<const ScrollBar*>(c))
            out.push_back(std::to_string(bar->value()));
        else
            out.emplace_back();
    }
    return out;
}

namespace {

// Where the close box's `close` runs, and whether the window unloads.
enum class Chiusura {
    OgniUscita,   // at every unload, the window unloading
    SoloChiusura, // at the close box alone, the window unloading
    Nasconde,     // at the close box alone, the window hidden and kept loaded
};

void installCloseBox(Form& form, std::function<bool()> typed, std::function<void()> close,
                     Chiusura chiusura)
{
    // Assigning QueryUnload replaces whatever handler the form had.
    form.QueryUnload = [&form, typed = std::move(typed), close = std::move(close),
                        chiusura](bool& cancel, UnloadMode mode) {
        const bool closeBox = mode == UnloadMode::FormControlMenu;
        if (chiusura == Chiusura::Nasconde) {
            if (!closeBox)
                return;
            // Set before the question, so the window stays loaded whatever the answer; a refusal
            // merely returns before hide().
            cancel = true;
        }
        // The order matters: typed() is consulted only at the close box, and the question appears
        // only when it returns true.
        if (closeBox && typed && typed() && !uscireSenzaMemorizzare(form.app())) {
            cancel = true;
            return;
        }
        if (chiusura == Chiusura::Nasconde)
            form.hide();
        if (close && (chiusura == Chiusura::OgniUscita || closeBox))
            close();
    };
}

} // namespace

void closeBoxAsks(Form& form, std::function<bool()> typed, std::function<void()> close)
{
    installCloseBox(form, std::move(typed), std::move(close), Chiusura::OgniUscita);
}

void closeBoxAsksAlone(Form& form, std::function<bool()> typed, std::function<void()> close)
{
    installCloseBox(form, std::move(typed), std::move(close), Chiusura::SoloChiusura);
}

void closeBoxHides(Form& form, std::function<bool()> typed, std::function<void()> close)
{
    installCloseBox(form, std::move(typed), std::move(close), Chiusura::Nasconde);
}

} // namespace forms
