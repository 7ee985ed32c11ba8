#pragma once
// The mask formatter of the language runtime: numbers by digit masks such as
// "###,###,###,##0.#0", dates and times by masks such as "dd/mm/yyyy" and "hh:mm:ss".

#include "platform/vb/date.h"

#include <string>
#include <string_view>

namespace vb {

// The separators that a mask's "," and "." stand for. The suite runs with the Italian ones
// whatever the process locale; other pairs exist so that callers can reproduce what the
// programs did under other regional settings.
struct NumberSeparators
{
    char thousands = '.';
    char decimal = ',';
};

// Formats `value` by a digit mask:
// - "0" shows a digit always, "#" only when the number has one there; the leftmost
//   placeholder of the whole part also takes every further digit the number has;
// - the first "." stands for the decimal separator, which is written whenever the mask has
//   one, even with no fraction digits to follow ("0.##" gives "5," for 5, as the original);
// - a "," between placeholders of the whole part groups thousands; "," right after the last
//   whole placeholder divides by 1000 for each such comma;
// - after the separator the number is rounded to as many digits as there are placeholders
//   (halves away from zero, judged on its 15-digit decimal form) and trailing zeros are
//   dropped down to the last "0" placeholder, so ".#0" gives exactly two decimals and ".###"
//   up to three;
// - "%" multiplies by 100 and is written; "\x" writes x, "text" in double quotes writes
//   text; any other character is written as it stands;
// - up to three sections separated by ";": positive and zero; negative (written without a
//   minus); zero.
// A minus goes in front of a negative result; a value that rounds to nothing shows no minus
// ("-0,00" is never written). A mask with no digit placeholder ("###" for 0 included) can
// give empty text. An empty mask gives `cstr`'s form with the given decimal separator; so
// does a value that is infinite or not a number ("Inf", "NaN"), whatever the mask.
std::string format(double value, std::string_view mask, NumberSeparators separators = {});

// Formats a date (and time of day) by a mask: "d" day, "dd" two-digit day, "ddd" and "dddd"
// Italian day names ("lun", "lunedì"), "m", "mm" month, "mmm" and "mmmm" Italian month names
// ("gen", "gennaio"), "yy" two-digit and "yyyy" four-digit year, "y" day of the year, "h" and
// "hh" hours 0 to 23, "n" and "nn" minutes, "s" and "ss" seconds; "m" or "mm" right after
// an hour or right before a second means minutes ("hh:mm:ss", "dhhmmss"); "/" and ":" are
// written as they stand (the Italian date and time separators); "\x" and "text" in double
// quotes are literals; other characters are written as they stand. An empty date gives
// empty text.
std::string formatDate(const Date& date, std::string_view mask);
std::string formatDateTime(const Date& date, const TimeOfDay& time, std::string_view mask);

// Formats a time of day alone ("hh:mm:ss", "hh:nn").
std::string formatTime(const TimeOfDay& time, std::string_view mask);

} // namespace vb
