/*
 * Turns the rows of a production run into warehouse loads and unloads and posts them as one
 * change. It first checks that there is room, then decides every movement in memory, asking the
 * caller about unloads beyond the stock, and only then writes. The outcome tells success, a full
 * archive, or the file that failed and whether it was in reading.
 */
#include "purchases/ambdis/production_posting.h"

#include "common/archives/warehouse_movements.h"
#include "purchases/ambdis/dis_files.h"

#include <map>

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
    // An upper bound: it counts unloads that may yet be refused. A row with both a load and an
    // unload needs two. Checking first spares the user questions about a run that cannot fit.
    for (const RunRow& row : rows)
        if (inRange(row))
            needed += (row.carico != 0) + (row.scarico != 0);
    if (!amb::archives::movementsFit(files.tot, needed)) {
        out.full = true;
        out.failed = files.mag.path();
        return out;
    }
    // The whole run is decided before anything is written: an unload counts the loads and
    // unloads of the rows before it on the same article.
    amb::archives::MovementChange change;
    change.markChanged = true;
    std::map<int16_t, double> moved;
    RecMovMag movement;
    movement.data = data;
    movement.descrizione = descrizione.substr(0, 40);
    // One record is reused for all movements, so date and text are set once. The net quantity per
    // article is updated along with it, which the stock test below relies on.
    auto add = [&](int16_t article, double quantity, TipoMovimento kind) {
        movement.articolo = article;
        movement.quantita = quantity;
        movement.tipo = static_cast<int16_t>(kind);
        change.movements.push_back(movement);
        moved[article] += kind == TipoMovimento::Carico ? quantity : -quantity;
    };
    for (const RunRow& row : rows) {
        if (!inRange(row))
            continue;
        // The load goes first, so that a row's own load is available to its unload.
        if (row.carico != 0)
            add(row.articolo, row.carico, TipoMovimento::Carico);
        if (row.scarico == 0)
            continue;
        amb::records::RecArticolo article;
        // Nothing has been written yet, so a read failure can simply leave.
        if (files.art.read(row.articolo, article) == vb::ReadStatus::Failed) {
            out.failed = files.art.path();
            out.readFailed = true;
            return out;
        }
        // The file still has the stock from before the run. With 3 stored and 5 loaded by earlier
        // rows, 8 are available: an unload of 8 passes, one of 10 asks.
        article.disponibile += moved[row.articolo];
        // A refusal skips this unload alone; the row's load and the other rows still go in, and
        // later rows do not count it.
        if (row.scarico > article.disponibile && !unloadAnyway(article))
            continue;
        add(row.articolo, row.scarico, TipoMovimento::Scarico);
    }
    // All or nothing: a failure part-way puts back the movements and articles written.
    amb::archives::WriteGuard guard;
    const amb::archives::MovementChangeResult done =
        amb::archives::changeMovements(files.tot, files.mag, files.art, guard, change);
    if (!done) {
        out.full = done.full;
        out.failed = done.failed;
        out.readFailed = done.readFailed;
        out.notRestored = done.notRestored;
        return out;
    }
    // Reached only when every write succeeded; the failing return above leaves the guard
    // uncommitted.
    guard.commit();
    out.written = done.added;
    out.ok = true;
    return out;
}

} // namespace ambdis
