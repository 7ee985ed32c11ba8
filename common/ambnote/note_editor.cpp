/*
 * Wires the controls of a notes window to the formatting commands and keeps the toolbar in step
 * with the selection. A click reaches comando by the button's key and acts on the text box; a
 * changed selection comes back through aggiornatoolbar, which sets the pressed states. Commands
 * are chosen by key but states are read and set by position, so the button table here and the
 * ToolbarButton numbers must agree. The constructor builds the toolbar and connects the events,
 * and avvio then fills the font and size boxes.
 */
#include "common/ambnote/note_editor.h"

#include "platform/forms/application.h"
#include "platform/forms/host.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cstdio>
#include <iterator>

namespace amb::ambnote {

namespace {

// A button shows its theme icon; the three that the usual themes draw no icon for carry a
// short caption instead.
struct ButtonSpec
{
    const char* key;
    const char* toolTip;
    forms::Toolbar::ButtonStyle style;
    const char* icon = "";
    const char* caption = "";
};

using Style = forms::Toolbar::ButtonStyle;

// The place in this table is the toolbar position, counted from 1 with separators included: the
// seventh entry is a separator, so "taglia" is 8 as in ToolbarButton. Moving an entry means
// changing its number there too. The closing separator must stay last, because the constructor
// leaves it out by its place.
constexpr ButtonSpec buttons[] = {
    {"grassetto", "Grassetto", Style::Check, "format-text-bold"},
    {"corsivo", "Corsivo", Style::Check, "format-text-italic"},
    {"sott", "Sottolineato", Style::Check, "format-text-underline"},
    {"barrato", "Barrato", Style::Check, "format-text-strikethrough"},
    {"colorefont", "Colore dei caratteri", Style::Default, "", "Colore"},
    {"font", "Stile dei caratteri", Style::Default, "preferences-desktop-font"},
    {"", "", Style::Separator},
    {"taglia", "Taglia", Style::Default, "edit-cut"},
    {"copia", "Copia", Style::Default, "edit-copy"},
    {"incolla", "Incolla", Style::Default, "edit-paste"},
    {"elimina", "Elimina", Style::Default, "edit-delete"},
    {"", "", Style::Separator},
    {"annulla", "Annulla l'ultima modifica (undo)", Style::Default, "edit-undo"},
    {"", "", Style::Separator},
    {"sx", "Sinistra", Style::Check, "format-justify-left"},
    {"centro", "Centro", Style::Check, "format-justify-center"},
    {"dx", "Destra", Style::Check, "format-justify-right"},
    {"puntato", "Puntato", Style::Check, "", "Punti"},
    {"numerato", "Lista", Style::Default, "", "1. 2. 3."},
    {"", "", Style::Separator},
};

} // namespace

// "a\nb" becomes "1. a\nb\n", then "1. a\n2. b\n", and the loop stops because nothing follows the
// last break. An empty line between two others gets a number as well, since the text behind it
// still counts: "a\n\nb" gives "1. a\n2. \n3. b\n".
std::string numera(std::string_view plain)
{
    std::string text = "1. " + std::string(plain) + "\n";
    int k = 2;
    size_t pos = text.find('\n');
    while (pos != std::string::npos) {
        std::string_view rest = std::string_view(text).substr(pos + 1);
        std::string_view trimmed = rest;
        while (!trimmed.empty() && trimmed.front() == ' ')
            trimmed.remove_prefix(1);
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.remove_suffix(1);
        if (trimmed.empty() || trimmed == "\n")
            break;
        std::string number = std::to_string(k) + ". ";
        text.insert(pos + 1, number);
        ++k;
        // Continues behind the number just inserted, whose length grows from "10. " on.
        pos = text.find('\n', pos + 1 + number.size());
    }
    return text;
}

// Code 7 gives "$$$007$$$". unisci searches for exactly this text, so inseriscicampo matches it
// when its entry begins with the code in three digits.
std::string marcatore(int code)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "$$$%03d$$$", code);
    return buf;
}

// The event handlers keep this editor's address and the editor keeps references to the controls,
// so it must stay in place for as long as those events can fire.
NoteEditor::NoteEditor(forms::Form& form, forms::RichTextBox& testo, forms::Toolbar& toolbar,
                       forms::ComboBox& combo3, forms::ComboBox& combo4,
                       forms::CommonDialog& dialog, Options options)
    : form_(form), immagini_(form, "ImageList1"), testo_(testo), toolbar_(toolbar), combo3_(combo3), combo4_(combo4),
      dialog_(dialog), options_(options)
{
    toolbar_.setImageList(&immagini_);
    for (const ButtonSpec& b : buttons) {
        // The last entry is recognised by its address in the table, so the loop variable has to
        // remain a reference.
        if (&b == &buttons[std::size(buttons) - 1] && !options_.finalSeparator)
            break;
        forms::Toolbar::Button button;
        button.key = b.key;
        button.toolTip = b.toolTip;
        button.style = b.style;
        button.caption = b.caption;
        if (*b.icon)
            button.image = immagini_.add(forms::Picture({}, b.icon), b.key);
        toolbar_.addButton(button);
    }
    toolbar_.ButtonClick = [this](int, const std::string& key) { comando(key); };
    testo_.SelChange = [this] { aggiornatoolbar(); };
    testo_.KeyDown = [this](int& keyCode, int) { ultimotasto_ = keyCode; };
    combo3_.Click = [this] {
        testo_.setSelFontName(combo3_.list(combo3_.listIndex()));
        testo_.setFocus();
    };
    combo4_.Click = [this] {
        double size = vb::val(combo4_.list(combo4_.listIndex()));
        testo_.setSelFontSize(size);
        testo_.setFocus();
    };
    combo4_.GotFocus = [this] { Combo4_GotFocus(); };
}

void NoteEditor::avvio()
{
    toolbar_.setButtonPressed(sx, true);
    // Both lists are emptied before filling, so a further call does not leave fonts or sizes in
    // them twice.
    combo3_.clear();
    for (const std::string& name : form_.app().printer().fonts())
        combo3_.addItem(name);
    combo4_.clear();
    for (int size = 8; size <= 72; size += 2)
        combo4_.addItem(std::to_string(size));
    combo3_.setText("Arial");
    combo4_.setText("8");
}

void NoteEditor::inseriscicampo(const std::string& entry)
{
    testo_.setSelText(" $$$" + vb::left(entry, 3) + "$$$ ");
    testo_.setFocus();
}

// A Tab pressed in the text is noticed here, as focus arriving in Combo4 with Tab as the last key.
// The tab character is put in and the focus handed back. The remembered key is cleared first, so
// that a later click on the box is not taken for the same Tab.
void NoteEditor::Combo4_GotFocus()
{
    if (!options_.tabInsertion || ultimotasto_ != forms::Key::Tab)
        return;
    ultimotasto_ = 0;
    testo_.setSelText("\t");
    testo_.setFocus();
}

// A partly bold selection shows its button up, so the next click presses it and makes the whole
// selection bold. Paragraphs of different alignments leave all three alignment buttons up.
void NoteEditor::aggiornatoolbar()
{
    toolbar_.setButtonPressed(grassetto,
                              testo_.selectionIs([](const forms::CharFormat& f) { return f.bold; }));
    toolbar_.setButtonPressed(
        corsivo, testo_.selectionIs([](const forms::CharFormat& f) { return f.italic; }));
    toolbar_.setButtonPressed(
        sott, testo_.selectionIs([](const forms::CharFormat& f) { return f.underline; }));
    toolbar_.setButtonPressed(
        barrato, testo_.selectionIs([](const forms::CharFormat& f) { return f.strikethrough; }));
    auto aligned = [this](forms::Alignment a) {
        return testo_.selectedParagraphsAre(
            [a](const forms::ParagraphFormat& p) { return p.alignment == a; });
    };
    toolbar_.setButtonPressed(sx, aligned(forms::Alignment::Left));
    toolbar_.setButtonPressed(centro, aligned(forms::Alignment::Center));
    toolbar_.setButtonPressed(dx, aligned(forms::Alignment::Right));
    toolbar_.setButtonPressed(puntato, testo_.selectedParagraphsAre(
                                           [](const forms::ParagraphFormat& p) { return p.bullet; }));
}

// The alignment buttons are separate check buttons, so the other two are released here; the
// clicked one keeps the state its click gave it.
void NoteEditor::allinea(forms::Alignment a, int pressed)
{
    for (int b : {sx, centro, dx})
        if (b != pressed)
            toolbar_.setButtonPressed(b, false);
    testo_.setSelAlignment(a);
}

void NoteEditor::comando(const std::string& key)
{
    auto on = [this](int b) { return toolbar_.button(b).pressed; };
    forms::Host& host = form_.app().host();
    if (key == "grassetto") {
        testo_.setSelBold(on(grassetto));
    } else if (key == "corsivo") {
        testo_.setSelItalic(on(corsivo));
    } else if (key == "sott") {
        testo_.setSelUnderline(on(sott));
    } else if (key == "barrato") {
        testo_.setSelStrikethrough(on(barrato));
    } else if (key == "colorefont") {
        dialog_.color = testo_.selColor();
        if (dialog_.showColor())
            testo_.setSelColor(dialog_.color);
    } else if (key == "font") {
        dialog_.font = forms::Font{testo_.selFontName(), testo_.selFontSize(),
                                   testo_.selBold(),     testo_.selItalic(),
                                   testo_.selUnderline(), testo_.selStrikethrough()};
        // An accepted dialog sets all six properties on the whole selection, so mixed formats in
        // it become uniform.
        if (dialog_.showFont()) {
            const forms::Font& f = dialog_.font;
            testo_.setSelFontName(f.name);
            testo_.setSelFontSize(f.size);
            testo_.setSelBold(f.bold);
            testo_.setSelItalic(f.italic);
            testo_.setSelUnderline(f.underline);
            testo_.setSelStrikethrough(f.strikethrough);
        }
    } else if (key == "taglia") {
        toolbar_.setButtonEnabled(incolla, true);
        // The clipboard gets the plain text without its formats, and gets it before the selection
        // is emptied.
        host.setClipboardText(testo_.selText());
        testo_.setSelText("");
    } else if (key == "copia") {
        toolbar_.setButtonEnabled(incolla, true);
        host.setClipboardText(testo_.selText());
    } else if (key == "incolla") {
        testo_.setSelText(host.clipboardText());
    } else if (key == "elimina") {
        testo_.setSelText("");
    } else if (key == "sx") {
        allinea(forms::Alignment::Left, sx);
    } else if (key == "centro") {
        allinea(forms::Alignment::Center, centro);
    } else if (key == "dx") {
        allinea(forms::Alignment::Right, dx);
    } else if (key == "puntato") {
        // Decided by the paragraphs and not by the button's state: if some lack a bullet, all get
        // one; if all have one, all lose it.
        bool all = testo_.selectedParagraphsAre(
            [](const forms::ParagraphFormat& p) { return p.bullet; });
        testo_.setSelBullet(!all);
    } else if (key == "numerato") {
        testo_.setText(numera(testo_.text()));
    } else if (key == "annulla") {
        if (!options_.undo)
            return;
        if (testo_.canUndo())
            testo_.undo();
        testo_.setFocus();
    }
}

} // namespace amb::ambnote
