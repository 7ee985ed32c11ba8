#pragma once
// What a change of a document's movements killed just after its count leaves, for the work
// that rewrites the movements whole (the re-sort, the annual reset): article 1 with 100 in
// stock; posted through the one writer, another document's issue ("ALTRO", one of article 1)
// and the document's own two ("VECCHIO 1", "VECCHIO 2": two and three); then the change putting
// three issues in their place ("NUOVO 1" .. "NUOVO 3": four, five and six), killed at the first
// change after which its count covers the new ones while the old two are still in force. Its
// marker stands past the count, movements 1 .. 6 are in force and the stock is 100 - 21.

#include "common/archives/counters_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/testing/kill_points.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace amb::archives::testing {

struct ReplacementDates
{
    std::string other;               // ALTRO
    std::array<std::string, 2> old;  // VECCHIO 1, 2
    std::array<std::string, 3> made; // NUOVO 1 .. 3
};

inline records::RecMovMag replacementIssue(const std::string& data, const std::string& text,
                                           double stamp, double q)
{
    records::RecMovMag m;
    m.data = data;
    m.descrizione = text;
    m.marcatempo = stamp;
    m.articolo = 1;
    m.quantita = q;
    m.progressivi = 1;
    m.tipo = static_cast<int16_t>(records::TipoMovimento::Scarico);
    return m;
}

// The state above in the company folder `folder` (its counters, movements and articles files
// made afresh); `root` is put back before each kill tried.
inline void killedReplacement(const std::string& folder, const std::string& root,
                              const ReplacementDates& dates)
{
    constexpr double otherStamp = 45300.25, ownStamp = 45300.5;
    const std::string totPath = folder + "/ambrelo.tot", magPath = folder + "/ambrelo.mag",
                      artPath = folder + "/ambrelo.art";
    std::filesystem::remove(magPath);
    {
        vb::Err e;
        CountersFile tot(e);
        vb::Archive<records::RecArticolo> art(e);
        records::RecArticolo a;
        a.codice = "A1";
        a.disponibile = 100;
        ASSERT_TRUE(tot.open(totPath) && art.open(artPath) && art.put(1, a));
        records::RecContatore articles;
        articles.count = 1;
        ASSERT_TRUE(tot.write(records::CounterSlot::Articoli, articles));
        ASSERT_TRUE(tot.write(records::CounterSlot::MovimentiMagazzino, records::RecContatore{}));
    }
    const auto post = [&](const MovementChange& change) {
        vb::Err e;
        CountersFile t(e);
        vb::Archive<records::RecMovMag> m(e);
        vb::Archive<records::RecArticolo> r(e);
        WriteGuard guard;
        if (!t.open(totPath) || !m.open(magPath) || !r.open(artPath) ||
            !changeMovements(t, m, r, guard, change))
            return false;
        guard.commit();
        return true;
    };
    MovementChange first;
    first.movements = {replacementIssue(dates.other, "ALTRO", otherStamp, 1),
                       replacementIssue(dates.old[0], "VECCHIO 1", ownStamp, 2),
                       replacementIssue(dates.old[1], "VECCHIO 2", ownStamp, 3)};
    ASSERT_TRUE(post(first));
    MovementChange replacement;
    replacement.cancelOwn = scarichiPropri(ownStamp);
    replacement.movements = {replacementIssue(dates.made[0], "NUOVO 1", ownStamp, 4),
                             replacementIssue(dates.made[1], "NUOVO 2", ownStamp, 5),
                             replacementIssue(dates.made[2], "NUOVO 3", ownStamp, 6)};
    const ambtest::FolderSnapshot posted(root);
    for (int n = 1;; ++n) {
        posted.putBack();
        ASSERT_TRUE(ambtest::killedAtChange(n, {}, [&] { return post(replacement); }))
            << "no kill left the change counted with its old movements in force";
        vb::Err e;
        CountersFile t(e);
        vb::Archive<records::RecMovMag> m(e);
        ASSERT_TRUE(t.open(totPath) && m.open(magPath));
        if (t.read(records::CounterSlot::MovimentiMagazzino).count == 6 && m.get(2).annullato == 0)
            return;
    }
}

} // namespace amb::archives::testing
