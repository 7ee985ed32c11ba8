#pragma once
// The stored-articles pick list of the document line forms: every article that is not deleted,
// read from the article archive twenty records at a time through a second opening of the file
// whose record is a block of 20 x 327 bytes.
//
//     vb::RandomFile blocks(err, 20 * RecArticolo::length);
//     blocks.open(install.companyFile(code, "ambrelo.art"));
//     amb::docedit::caricaarticoli(List1, blocks, tot, 0);   // "CODE - DESCRIPTION ... 12"

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::docedit {

// The entry of article record `numero`: order 0 the code as stored (15 characters), " - ",
// the description as stored (40); order 1 the description first, then " - " and the code;
// then `spazi` blanks, a blank and the record number.
std::string voceArticolo(const records::RecArticolo& a, long numero, int modo, int spazi);

// Empties `List1` and adds the entry of every article from record 1 to the count of counters
// slot 3 whose deleted flag's first byte is 0 and whose code, cleaned of control characters, is
// not empty. Blocks 1 to count / 20 + 1 are read; read errors leave the list as far as it got.
// The hourglass shows meanwhile.
void caricaarticoli(forms::ListBox& List1, vb::RandomFile& blocchi, archives::CountersFile& tot,
                    int modo, int spazi = 88);

} // namespace amb::docedit
