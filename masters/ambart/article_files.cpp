#include "masters/ambart/article_files.h"

#include "platform/vb/strings.h"

namespace ambart {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecDescrizione;
using amb::records::RecMovMag;

void ArticleFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    art.open(path("art"));
    sra.open(path("sra"));
    srb.open(path("srb"));
    cli.open(path("cli"));
    mag.open(path("mag"));
    orc.open(path("orc"));
    orf.open(path("orf"));
    prv.open(path("prv"));
    pro.open(path("pro"));
    prx.open(path("prx"));
    err.clear();
}

void ArticleFiles::close()
{
    tot.close();
    art.close();
    sra.close();
    srb.close();
    cli.close();
    mag.close();
    orc.close();
    orf.close();
    prv.close();
    pro.close();
    prx.close();
}

RecMovMag caricoIniziale(const RecArticolo& article, long record, const vb::Date& today)
{
    RecMovMag m;
    m.data = today.ymd();
    m.descrizione = "Carico iniziale";
    m.articolo = static_cast<int16_t>(record);
    m.quantita = article.disponibile + article.impegnato;
    m.prezzo = article.valoremedio;
    m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
    return m;
}

std::optional<StoredArticle> storeNewArticle(ArticleFiles& files, RecArticolo article,
                                             const RecDescrizione& description,
                                             const vb::Date& today)
{
    article.prodotto = 0;
    article.eliminato = 0;
    const std::optional<amb::archives::MasterPlace> place = files.articles.add(article);
    if (!place)
        return std::nullopt;
    StoredArticle stored{*place};
    stored.descriptionWritten = files.prx.put(place->recordNumber, description);
    if (article.disponibile + article.impegnato > 0) {
        const RecMovMag movement = caricoIniziale(article, place->recordNumber, today);
        stored.movementWritten =
            amb::archives::insertRecord(files.tot, CounterSlot::MovimentiMagazzino,
                                        [&](long n, float) { return files.mag.put(n, movement); })
                .has_value();
    }
    return stored;
}

bool storeChangedArticle(ArticleFiles& files, const amb::archives::MasterPlace& at,
                         const RecArticolo& article, const RecDescrizione& description,
                         const std::string& previousCode)
{
    if (!files.articles.change(at, article, previousCode))
        return false;
    return files.prx.put(at.recordNumber, description);
}

ArticleReference findArticleReference(ArticleFiles& files, long record)
{
    auto count = [&](CounterSlot slot) { return static_cast<long>(files.tot.read(slot).count); };
    const long movements = count(CounterSlot::MovimentiMagazzino);
    for (long m = 1; m <= movements; ++m)
        if (files.mag.get(m).articolo == record)
            return ArticleReference::Movement;
    // Orders and quotes keep 200 rows a document.
    auto rows = [&](auto& archive, CounterSlot slot) {
        const long documents = count(slot);
        for (long r = 1; r <= documents * 200; ++r)
            if (archive.get(r).articolo == record)
                return true;
        return false;
    };
    if (rows(files.orc, CounterSlot::OrdiniClienti))
        return ArticleReference::CustomerOrder;
    if (rows(files.orf, CounterSlot::OrdiniFornitori))
        return ArticleReference::SupplierOrder;
    if (rows(files.prv, CounterSlot::Preventivi))
        return ArticleReference::Quote;
    const long sheets = count(CounterSlot::Prodotti);
    for (long n = 1; n <= sheets; ++n)
        if (files.pro.get((n - 1) * amb::records::RecProdotto::blockRecords + 1).prodotto == record)
            return ArticleReference::ProductSheet;
    return ArticleReference::None;
}

} // namespace ambart
