#pragma once
// Composing text-file lines the way the language's two output statements wrote them:
// - the print statement (`PrintLine`): numbers with a blank (or "-") in front and one blank
//   after, the decimal comma of the Italian regional settings, texts unchanged, items
//   separated by ";" written one after the other and "," moving to the next print zone of 14
//   columns;
// - the write statement (`WriteLine`): texts in double quotes, numbers locale-free with a
//   decimal point and no blanks, dates as #yyyy-mm-dd#, booleans as #TRUE# or #FALSE#, the
//   fields joined by ",".
// These are pure string functions: the text-file layer writes the line and its line end.
// Columns count characters, one a byte in the Windows-1252 files.

#include "platform/vb/date.h"

#include <string>
#include <string_view>

namespace vb {

// The print statement's text of a single number: " 5 ", "-5 ", " 12,5 ", " ,5 ", "-,5 ",
// " 1,5E-07 ". Doubles to 15 significant digits, Singles to 7.
std::string printNumber(double value);
// printNumber's text appended to `out`, without a string of its own.
void appendPrintNumber(double value, std::string& out);
std::string printSingle(float value);

class PrintLine
{
public:
    // An item written right after the previous one (the ";" separator). Texts are written
    // unchanged, without quotes.
    PrintLine& text(std::string_view s);
    PrintLine& number(double value);
    PrintLine& single(float value);
    PrintLine& integer(long long value);
    // Booleans are written "True" and "False" whatever the regional settings, as the
    // original statement did.
    PrintLine& boolean(bool value);
    // Dates in the short date form "dd/mm/yyyy"; an empty date writes nothing.
    PrintLine& date(const Date& d);

    // The "," separator: blanks up to the start of the next 14-column print zone (columns 1,
    // 15, 29 ...). At the start of a zone it still moves on to the following one.
    PrintLine& nextZone();

    // Spc(n): n blanks.
    PrintLine& spc(long n);

    // Tab(n): blanks up to column n (1-based; below 1 counts as 1). When the line already
    // stands past column n, the statement went on at column n of a new line: the text then
    // holds "\r\n" and the columns count from that new line.
    PrintLine& tab(long n);

    // The composed text, without the final line end.
    const std::string& str() const { return text_; }

    // The column the next item would start at (1-based).
    long column() const { return column_; }

private:
    void append(std::string_view s);

    std::string text_;
    long column_ = 1;
};

class WriteLine
{
public:
    // A text in double quotes. A double quote inside the text cannot be written by the
    // statement; it is written as a single quote so that the line still reads back as one
    // field per value.
    WriteLine& text(std::string_view s);
    // Numbers with a point, no blanks and no "0" before the point of a value below 1: "5",
    // "-2.5", ".5".
    WriteLine& number(double value);
    WriteLine& single(float value);
    WriteLine& integer(long long value);
    WriteLine& boolean(bool value);
    // #yyyy-mm-dd#; an empty date writes an empty field.
    WriteLine& date(const Date& d);
    // #yyyy-mm-dd hh:mm:ss#, or the date alone when the time is midnight.
    WriteLine& dateTime(const Date& d, const TimeOfDay& t);
    // An empty field (an uninitialised value writes nothing between its commas).
    WriteLine& empty();

    // The fields joined by ",", without the final line end.
    const std::string& str() const { return text_; }

private:
    void field(std::string_view s);

    std::string text_;
    bool first_ = true;
};

} // namespace vb
