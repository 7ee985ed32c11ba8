#pragma once
// The list of the articles stored in the warehouse that the row editors show under their
// rows ("Lista articoli memorizzati in magazzino"): one entry for every article in use, the
// code and description as stored, then blanks that push the record number out of sight.
//
//     vb::RandomFile blocks(err, amb::docedit::articleBlockLength);  // ambrelo.art again
//     blocks.open(companyFile("ambrelo.art"));
//     amb::docedit::caricaarticoli(List1, blocks, tot);
//     long record = amb::docedit::entryRecord(List1.list(List1.listIndex()));

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "platform/forms/controls.h"
#include "platform/vb/archive.h"

#include <string>
#include <string_view>
#include <vector>

namespace amb::docedit {

// Twenty article records read at once.
inline constexpr int articleBlockRecords = 20;
inline constexpr int articleBlockLength = records::RecArticolo::length * articleBlockRecords;

// The order of an entry's head: the code first (the order of every row editor's searches) or
// the description first.
enum class EntryOrder : int { ByCode = 0, ByDescription = 1 };
// The order of a row editor's list state (0 by code, 1 by description).
inline constexpr EntryOrder entryOrder(int modo)
{
    return modo == 1 ? EntryOrder::ByDescription : EntryOrder::ByCode;
}

// The entries of the articles in use, in record order: code (15 as stored), " - ",
// description (40 as stored) (or the description, " - ", the code when `order` is
// ByDescription), `blanks` blanks, a blank and the record number. Reads the blocks
// covering count / 20 + 1 whole blocks of the counters' article count; every record of them
// whose deletion mark is 0 and whose code holds a printable character is listed, one past the
// count too. A block that cannot be read adds nothing. The entries are made in the strings of
// `room` (whatever they hold), as many as it has, for their memory to be used again.
std::vector<std::string> storedArticleEntries(vb::RandomFile& blocks,
                                              archives::CountersFile& counters, int blanks = 90,
                                              EntryOrder order = EntryOrder::ByCode,
                                              std::vector<std::string> room = {});

// Fills `list` (a sorted list keeps its order) with the entries above, made in the room of the
// items it held before (see ListControl::takeSpareItems), the hourglass showing meanwhile.
void caricaarticoli(forms::ListControl& list, vb::RandomFile& blocks,
                    archives::CountersFile& counters, int blanks = 90,
                    EntryOrder order = EntryOrder::ByCode);

// The record number at the end of an entry: the value of its last five characters.
long entryRecord(std::string_view entry);

} // namespace amb::docedit
