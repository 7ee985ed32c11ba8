#include "purchases/ambdis/production_posting.h"

#include "common/archives/warehouse_movements.h"
#include "purchases/ambdis/dis_files.h"

namespace ambdis {

using amb::records::CounterSlot;
using amb::records::RecMovMag;
using amb::records::TipoMovimento;

PostingOutcome registraMovimenti(DisFiles& files, const std::vector<RunRow>& rows,
                                 const std::string& descrizione, const std::string& data,
                                 const UnloadAnyway& unloadAnyway)
{
    PostingOutcome out;
    const int32_t articles = files.sheets.articleCount();
    auto inRange = [&](const RunRow& row) { return row.articolo >= 1 && row.articolo <= articles; };
    long needed = 0;
    for (const RunRow& row : rows)
        if (inRange(row))
            needed += (row.carico != 0) + (row.scarico != 0);
    if (!amb::archives::movementsFit(files.tot, needed)) {
        out.full = true;
        out.failed = files.mag.path();
        return out;
    }
    RecMovMag movement;
    movement.data = data;
    movement.descrizione = descrizione.substr(0, 40);
    auto post = [&](int16_t article, double quantity, TipoMovimento kind) {
        movement.articolo = article;
        movement.quantita = quantity;
        movement.tipo = static_cast<int16_t>(kind);
        const auto at = amb::archives::addStockMovement(files.tot, files.mag, files.art, movement);
        if (!at) {
            out.full = at.full;
            out.failed = at.failed;
            return false;
        }
        ++out.written;
        return true;
    };
    for (const RunRow& row : rows) {
        if (!inRange(row))
            continue;
        if (row.carico != 0 && !post(row.articolo, row.carico, TipoMovimento::Carico))
            return out;
        if (row.scarico == 0)
            continue;
        // Read again, so that the load of the same row is counted.
        amb::records::RecArticolo article;
        if (files.art.read(row.articolo, article) == vb::ReadStatus::Failed) {
            out.failed = files.art.path();
            return out;
        }
        if (row.scarico > article.disponibile && !unloadAnyway(article))
            continue;
        if (!post(row.articolo, row.scarico, TipoMovimento::Scarico))
            return out;
    }
    if (out.written == 0 &&
        !files.tot.update(CounterSlot::MovimentiMagazzino, [](amb::records::RecContatore& s) {
            s.changed = 1;
            return true;
        })) {
        out.failed = files.tot.path();
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace ambdis
