#pragma once
// The internal barcodes of the articles: an EAN-8 or EAN-13 code made from the number typed in
// the barcode box, or, when the box holds no number, from the next number of the company's
// internal series (the serial of counters slot 3, 1 .. 9,999,999, taken under the slot's lock
// so that two programs never give the same number).
//
//     auto code = amb::articles::internalBarcode(tot, box.text(), Ean::Ean13, ottanta);
//     if (code) box.setText(*code);

#include "common/archives/counters_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace amb::articles {

enum class Ean : int {
    Ean8 = 7, // data digits
    Ean13 = 12,
};

// The check digit of the data digits (7 for EAN-8, 12 for EAN-13), as a character.
char eanCheckDigit(std::string_view data);
// Whether `code` is a whole EAN-13 or EAN-8 code: 13 or 8 digits, the last the check digit of
// the others.
bool eanValid(std::string_view code);

// The code for the number `value` (as the box reads it): its decimal text cut to the data
// digits, padded on the left with zeros, "80" in front when `ottanta`, then the check digit.
std::string eanCode(double value, Ean kind, bool ottanta);

// The highest number of the internal series; the next after it is 1.
inline constexpr long maxInternalSerial = 9999999;

// Takes the next number of the series under the lock of slot 3; none when the slot could not
// be locked or written (the error is in the counters file's Err).
std::optional<long> nextInternalSerial(archives::CountersFile& counters);

// The box's text read as a plain number; 0 takes a new number of the series. None when the
// series could not be advanced.
std::optional<std::string> internalBarcode(archives::CountersFile& counters, const std::string& box,
                                           Ean kind, bool ottanta);

} // namespace amb::articles
