#pragma once
// What the person typed into a window since it last showed a record as stored, and the close
// box that asks before it drops it.
//
//     amb::forms::TypedWork typed_{{&data, &descrizione, &importo, &mezzo}};
//     righe_ = forms::TypedWork(forms::controlli(Text1, importo)); // Text1: a control array
//     typed_.take();                       // after a record is shown, cleared or stored
//     forms::closeBoxAsks(*this, [this] { return typed_.typed(); }, [this] { back(); });

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace forms {

class Control;
class Form;
template <class T> class ControlArray;

// The values of a window's boxes that make the record it edits: the texts of text boxes and rich
// text boxes, the dates of pickers, the states of check and option buttons, the choices of
// lists and the positions of scroll bars (a record chosen by its place).
class TypedWork
{
public:
    TypedWork() = default;
    TypedWork(std::initializer_list<Control*> controls) : controls_(controls) {}
    explicit TypedWork(std::vector<Control*> controls) : controls_(std::move(controls)) {}

    // What the boxes hold now is the record as shown (loaded, cleared or stored).
    void take() { taken_ = values(); }
    // They hold something else: the person typed or chose something not stored.
    bool typed() const { return values() != taken_; }

private:
    std::vector<std::string> values() const;

    std::vector<Control*> controls_;
    std::vector<std::string> taken_;
};

// The controls given, a control array standing for its controls in index order: what a
// window's TypedWork watches.
inline void aggiungiControlli(std::vector<Control*>& out, Control& control)
{
    out.push_back(&control);
}
template <class T> void aggiungiControlli(std::vector<Control*>& out, ControlArray<T>& array)
{
    for (int i = 0; i < array.count(); ++i)
        out.push_back(&array[i]);
}
template <class... Controlli> std::vector<Control*> controlli(Controlli&... controlli)
{
    std::vector<Control*> out;
    (aggiungiControlli(out, controlli), ...);
    return out;
}

// The form's close box: while `typed` says that what the person typed would be dropped, the
// close goes on only once "I dati inseriti non sono stati memorizzati: uscire senza
// memorizzarli?" is answered Yes (uscireSenzaMemorizzare), else the window stays as it is; then
// `close` runs, when there is one (where the window goes: back to another window, the program's
// end). An unload by the program runs `close` unasked. Installs the form's QueryUnload.
void closeBoxAsks(Form& form, std::function<bool()> typed, std::function<void()> close);
// As closeBoxAsks, but `close` runs at the close box alone: an unload by the program (its end)
// runs nothing.
void closeBoxAsksAlone(Form& form, std::function<bool()> typed, std::function<void()> close);
// As closeBoxAsksAlone, but the close box hides the window, which stays loaded with what it
// holds, before `close` runs (its way back to another window); without `typed` it asks nothing.
// Any other unload goes on as asked.
void closeBoxHides(Form& form, std::function<bool()> typed, std::function<void()> close);

} // namespace forms
