#pragma once
// The merge of a rich-text letter: every marker "$$$nnn$$$" of the codes 1 .. last replaced by
// the field's value in the character format of the marker's first character, code by code in
// ascending order. Each program gives the values of its own fields.
//
//     forms::RichText letter = template;
//     amb::ambnote::unisci(letter, 41, [&](int code) { return valueOf(code); });

#include "platform/forms/printer.h"
#include "platform/forms/rich_text.h"

#include <functional>
#include <string>

namespace amb::ambnote {

// Every occurrence of each code's marker is replaced; the search for the same code goes on
// after the value just put, so a value that holds its own marker is left as it is. Codes
// above `last` are not looked for and stay as typed.
void unisci(forms::RichText& letter, int last, const std::function<std::string(int)>& value);

// Prints a merged letter on the printer as a print job of its own.
void stampalettera(forms::Printer& printer, const forms::RichText& letter);

} // namespace amb::ambnote
