#pragma once
// The interbank F24 payment file of one form: fixed records of 120 characters, each ended by
// CR LF: header F4, contributor 10 and 20, the section records 40 (a record per filled row and
// a total per section), payment 50-01 and 50-02, trailer EF. Amounts are whole cents on 15
// digits.
//
//     ambkf24::DatiFileF24 dati{record, "AZIENDA", bank, cfcreditore, today};
//     ambkf24::FileF24 file = ambkf24::componifilef24(dati);
//     if (!file.rifiuto.empty()) ...tell it; nothing is written...

#include "common/archives/code_tables.h"
#include "common/records/f24.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"

#include <string>
#include <vector>

namespace ambkf24 {

inline constexpr int lunghezzaRecordF24 = 120;

struct DatiFileF24
{
    amb::records::RecF24 record;
    std::string azienda;               // line 1 of the company header
    amb::archives::Bank banca;         // the bank of the payment (empty when none)
    std::string cfcreditore;           // the creditor fiscal code kept with bank 1
    vb::Date oggi;                     // the date of creation
};

struct FileF24
{
    // The records in file order, 120 Windows-1252 bytes each, without line ends.
    std::vector<std::string> records;
    // Why the form cannot be sent as it stands; empty when the records were made.
    std::string rifiuto;
};

// The records of the form, or the refusal: an amount below zero (importoNegativo), a section
// row with amounts but no key code, a date of birth or payment date that is no date, a negative
// final balance.
FileF24 componifilef24(const DatiFileF24& dati);

// The date of birth as typed (ddmmyyyy, dd/mm/yyyy, dd/mm/yy) as a date; the empty date
// when the text is no date.
vb::Date datanascitaDi(const std::string& typed);

// Writes the records whole at `path` (a work copy renamed in): on failure no partial file is
// left and the error names the file.
[[nodiscard]] bool scrivifilef24(vb::Err& err, const std::string& path, const FileF24& file);

} // namespace ambkf24
