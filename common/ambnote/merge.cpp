/*
 * Fills the numbered markers of a letter with field values, one code after the other, and prints
 * the finished letter.
 */
#include "common/ambnote/merge.h"

#include "common/ambnote/note_editor.h"
#include "platform/forms/rich_text_print.h"
#include "platform/vb/strings.h"

namespace amb::ambnote {

void unisci(forms::RichText& letter, int last, const std::function<std::string(int)>& value)
{
    for (int code = 1; code <= last; ++code) {
        const std::string marker = marcatore(code);
        long from = 1;
        for (long at = vb::instr(letter.text(), marker, from); at > 0;
             at = vb::instr(letter.text(), marker, from)) {
            const std::string v = value(code);
            const int pos = static_cast<int>(at - 1);
            letter.replace(pos, static_cast<int>(marker.size()), v, letter.formatAt(pos));
            // Resumes behind the inserted value; searching from its start would find a marker
            // inside the value again and might not end.
            from = at + vb::len(v);
        }
    }
}

void stampalettera(forms::Printer& printer, const forms::RichText& letter)
{
    forms::printRichText(printer, letter);
    printer.endDoc();
}

} // namespace amb::ambnote
