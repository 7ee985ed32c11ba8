/*
 * Stores new articles and writes back edited ones, keeping the description at the article's own
 * record number. A new article goes first because its place decides where the description goes,
 * and the opening movement follows from its stock. A change is checked on both records before
 * either is written.
 */
#include "common/articles/article_store.h"

#include "common/archives/warehouse_movements.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"

namespace amb::articles {

using records::CounterSlot;
using records::RecArticolo;
using records::RecDescrizione;
using records::RecMovMag;

RecMovMag caricoIniziale(const RecArticolo& article, long record, const vb::Date& today)
{
    RecMovMag m;
    m.data = today.ymd();
    m.descrizione = "Carico iniziale";
    m.articolo = static_cast<int16_t>(record);
    // Committed pieces count as loaded too: 10 available and 2 committed open the history with 12.
    m.quantita = article.disponibile + article.impegnato;
    m.prezzo = article.valoremedio;
    m.tipo = static_cast<int16_t>(records::TipoMovimento::Carico);
    return m;
}

std::optional<StoredArticle> storeNewArticle(const ArticleArchives& a, RecArticolo article,
                                             const RecDescrizione& description,
                                             const vb::Date& today)
{
    // `article` is a copy, so the caller's record keeps its own values in these two fields.
    article.prodotto = 0;
    article.eliminato = 0;
    const std::optional<archives::MasterPlace> place = a.articles.add(article);
    if (!place)
        return std::nullopt;
    // From here the article is stored, and a later failure does not take it back: it shows only in
    // the two flags of the result.
    StoredArticle stored{*place};
    stored.descriptionWritten = a.descriptions.put(place->recordNumber, description);
    if (article.disponibile + article.impegnato > 0) {
        const RecMovMag movement = caricoIniziale(article, place->recordNumber, today);
        stored.movementWritten = static_cast<bool>(
            archives::addMovement(a.counters, a.movements, a.articles.records(), movement));
    }
    return stored;
}

vb::SaveStatus storeChangedArticle(const ArticleArchives& a, const archives::MasterPlace& at,
                                   RecArticolo& loaded, RecArticolo& article,
                                   RecDescrizione& loadedDescription, RecDescrizione& description)
{
    // The description is merged under its lock before the article is written and written after
    // it, so that a conflict in either writes nothing at all.
    const vb::FileLock lock = vb::lockRecord(a.descriptions, at.recordNumber);
    // The lock is held until the function returns, so the description merged below is still
    // current when writeMerged() puts it down.
    if (!lock.locked())
        return vb::SaveStatus::Failed;
    vb::RecordSave<RecDescrizione> text =
        vb::mergeChanges(a.descriptions, at.recordNumber, loadedDescription, description);
    if (text.status != vb::SaveStatus::Written)
        return text.status;
    const vb::SaveStatus saved = a.articles.change(at, loaded, article);
    // On a conflict or failure in the article, the merged description is dropped unwritten.
    if (saved != vb::SaveStatus::Written)
        return saved;
    if (!vb::writeMerged(a.descriptions, at.recordNumber, text))
        return vb::SaveStatus::Failed;
    // Copied before the move on the next line, which leaves text.written without a dependable
    // value.
    description = text.written;
    loadedDescription = std::move(text.written);
    return saved;
}

} // namespace amb::articles
