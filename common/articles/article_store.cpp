#include "common/articles/article_store.h"

#include "common/archives/warehouse_movements.h"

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
    m.quantita = article.disponibile + article.impegnato;
    m.prezzo = article.valoremedio;
    m.tipo = static_cast<int16_t>(records::TipoMovimento::Carico);
    return m;
}

std::optional<StoredArticle> storeNewArticle(const ArticleArchives& a, RecArticolo article,
                                             const RecDescrizione& description,
                                             const vb::Date& today)
{
    article.prodotto = 0;
    article.eliminato = 0;
    const std::optional<archives::MasterPlace> place = a.articles.add(article);
    if (!place)
        return std::nullopt;
    StoredArticle stored{*place};
    stored.descriptionWritten = a.descriptions.put(place->recordNumber, description);
    if (article.disponibile + article.impegnato > 0) {
        const RecMovMag movement = caricoIniziale(article, place->recordNumber, today);
        stored.movementWritten =
            static_cast<bool>(archives::addMovement(a.counters, a.movements, movement));
    }
    return stored;
}

bool storeChangedArticle(const ArticleArchives& a, const archives::MasterPlace& at,
                         const RecArticolo& article, const RecDescrizione& description,
                         const std::string& previousCode)
{
    if (!a.articles.change(at, article, previousCode))
        return false;
    return a.descriptions.put(at.recordNumber, description);
}

} // namespace amb::articles
