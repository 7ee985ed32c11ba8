#pragma once
// The checks of the Italian tax code and VAT number by their check characters. The verdicts
// only inform: nothing is refused or changed because of them; the store of a master refuses
// a VAT number by controllapartitaiva.

#include <string>

namespace forms {
class Application;
}

namespace amb::masters {

enum class Verdict {
    NotVerifiable,
    Wrong,
    Right,
};

// The eleven-digit check (VAT numbers and the tax code of a company): each character counts
// as its code minus that of "0", digits or not, so letters get a verdict too.
bool elevenDigitsRight(const std::string& text);

// The tax code as typed: trimmed and upper-cased, 11 characters by the eleven-digit check, 16
// by the check letter (a character outside the conversion tables adds 16383), any other
// length not verifiable.
Verdict checkTaxCode(const std::string& typed);

// The VAT number with the letters typed before it: only with no letters or "IT" (any case)
// and 11 characters is it verified.
Verdict checkVatNumber(const std::string& letters, const std::string& number);

// The VAT-number test of a master's store: trims `text` in place, then true only for eleven
// digits whose last is the check digit. Any other character (a letter, a sign, an inner
// blank) is refused, even where its code would give the right check digit.
bool controllapartitaiva(std::string& text);

// What the check buttons of a master form tell of a verdict: the message, its title and
// whether it says the code is right.
struct CheckMessage
{
    const char* text;
    const char* title;
    bool right;
};
CheckMessage taxCodeMessage(Verdict verdict);
CheckMessage vatNumberMessage(Verdict verdict);
// Shows the message of a check button: a code found right is a success and shows the
// information icon, one wrong or not verifiable the exclamation icon.
void showCheck(forms::Application& app, const CheckMessage& message);

} // namespace amb::masters
