#pragma once
// Storing an article as the article window does: the record through the article master (over
// the first deleted article in code order, else at count + 1), its extended description at the
// same record, and, for a new article with stock, the "Carico iniziale" movement that opens its
// stock history. The article program and the demo installation store through it.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"

#include <optional>
#include <string>

namespace amb::articles {

// The open archives a store writes.
struct ArticleArchives
{
    archives::MasterArchive<archives::ArticleMaster>& articles;
    vb::Archive<records::RecDescrizione>& descriptions;
    vb::Archive<records::RecMovMag>& movements;
    archives::CountersFile& counters;
};

// The load movement that opens the stock history of a new article at record `record`: the
// stock and committed quantities at the average value, dated `today`.
records::RecMovMag caricoIniziale(const records::RecArticolo& article, long record,
                                  const vb::Date& today);

struct StoredArticle
{
    archives::MasterPlace place;
    bool descriptionWritten = true;
    // No movement was due, or it was written; false when it was due and could not be.
    bool movementWritten = true;
};

// Stores a new article; `prodotto` and `eliminato` are written 0. The movement is written when
// `disponibile` + `impegnato` is above 0, at count + 1 of the movements under their counters
// lock. None when the article could not be stored (archive full, counters not locked, a failed
// write: the error is in the archives' Err).
std::optional<StoredArticle> storeNewArticle(const ArticleArchives& a, records::RecArticolo article,
                                             const records::RecDescrizione& description,
                                             const vb::Date& today);

// Writes back the article the card loaded as `loaded` and changed into `article`, with its
// description: only the fields the card changed are put over the records as the files now hold
// them (MasterArchive::change), so a stock movement another program recorded meanwhile stays;
// the index entry only when the card changed the trimmed code. No movement. Written: `loaded`
// and `article` (and `loadedDescription`, `description`) hold what was written. Conflict:
// another program changed a field the card changed too; nothing is written. Failed: the error
// is in the archives' Err (a description not written leaves the article written).
[[nodiscard]] vb::SaveStatus storeChangedArticle(const ArticleArchives& a,
                                                 const archives::MasterPlace& at,
                                                 records::RecArticolo& loaded,
                                                 records::RecArticolo& article,
                                                 records::RecDescrizione& loadedDescription,
                                                 records::RecDescrizione& description);

} // namespace amb::articles
