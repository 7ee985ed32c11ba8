#pragma once
// The article filters of the warehouse listings: a code range, a supplier code, a category and
// the start of the description, tested on each article the code index names, in its order.
//
//     const auto f = amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(),
//                                                          Text[1].text(), Text3.text(),
//                                                          Combo0[0].listIndex());
//     if (!amb::reportprogram::elencaArticoli(files, count, f, [&](long n, const RecArticolo& a)
//         { ...one row...; return true; }))
//         ...the file named by `files.failed` could not be read

#include "common/records/article.h"
#include "common/reportprogram/report_program.h"
#include "platform/vb/masters_met_once.h"
#include "platform/vb/scan.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace amb::reportprogram {

struct ArticleFilter
{
    std::string da;          // trimmed, upper case; Chr(0) when empty
    std::string a;           // trimmed, upper case; Chr(255) when empty
    std::string fornitore;   // trimmed, upper case
    std::string descrizione; // trimmed, upper case
    int categoria = 0;       // the category list's index: 0 every category, c category c - 1

    static ArticleFilter of(const std::string& da, const std::string& a,
                            const std::string& fornitore, const std::string& descrizione,
                            int categoria);
    // The supplier (a prefix of one of the three codes), the category, the code range (both
    // bounds included, whole strings compared), the description prefix; a deleted article never
    // passes, nor one with a blank code.
    bool passa(const records::RecArticolo& article) const;
    // passa's supplier test on an article's bytes as stored: codes of plain ASCII are compared
    // where they stand, the others decoded first.
    bool passaFornitore(vb::RecordBytes<records::RecArticolo> article) const;
    // passa's tests after the supplier's, for an article whose supplier codes passed.
    bool passaResto(const records::RecArticolo& article) const;
};

// The category names of the lists: element n (1 .. 200) is line n of `ambrelo.tb2`; a missing
// file leaves them empty.
using CategoryNames = std::array<std::string, 201>;
// Reads them; a file that exists but cannot be read is told naming it.
CategoryNames leggicategorie(ReportProgram& program);
// The settings reader of the warehouse reports: the names as leggicategorie reads them, and
// `combo` emptied and filled with "Tutte le categorie" and the 200 names (empty ones too),
// on its first item.
CategoryNames leggecategorieart(ReportProgram& program, forms::ComboBox& combo);
// The name of an article's category (an element of `names`), empty outside 1 .. 200.
const std::string& nomeCategoria(const CategoryNames& names,
                                 const records::RecArticolo& article);
// The same of a stored category (the position as text).
const std::string& nomeCategoria(const CategoryNames& names, const std::string& categoria);
// The category filter's list: "Tutte le categorie", then the 200 names; the first chosen.
void listacategorie(forms::ComboBox& list, const CategoryNames& names);
// Article n's first cells in grid row `r`: code, description and category name in columns 0
// to 2 and again as the sort keys in `chiave` to `chiave` + 2, the record number in `record`.
void celleArticolo(forms::FlexGrid& grid, int r, int chiave, int record, long n,
                   const records::RecArticolo& article, const std::string& categoria);

// Each article that passes `filter`, in the order of the first `count` code-index entries, with
// its record number; an entry naming no record is passed over. `each` returns false to stop.
// False when the index or an article could not be read: `failed` names that file. The
// articles are read in runs, each run once, and each decoded once into one record lent to
// `each` for the call: with `members` named only those and the members the filter tests
// besides the supplier codes are decoded (the others stay empty), the supplier codes tested as
// stored and an article they refuse not decoded at all; with none the whole record. `each` is
// called as each(n, record), inlined where it can be.
template <auto... members, class Each>
bool elencaArticoliDi(AccountingFiles& files, long count, const ArticleFilter& filter,
                      Each&& each, std::string& failed)
{
    using records::RecArticolo;
    // Each run of the articles' file read once and kept only until the index has named every
    // article in it (the index names them in any order, each once).
    vb::MastersMetOnce<RecArticolo> articoli(files.art);
    RecArticolo a{};
    bool letti = true;
    const bool indice =
        vb::scan(files.sra, 1, count, [&](long, vb::RecordBytes<records::RecIndiceCod> e) {
            const long at = e.get<&records::RecIndiceCod::record>();
            if (at < 1)
                return true;
            // Past the end of the file an entry names no article; a run not read ends the list.
            const std::string_view bytes = articoli.bytes(at);
            if (articoli.failed()) {
                letti = false;
                return false;
            }
            if (bytes.empty())
                return true;
            const vb::RecordBytes<RecArticolo> r(bytes);
            if constexpr (sizeof...(members) == 0) {
                a = r.record();
                return !filter.passa(a) || each(at, std::as_const(a));
            } else {
                if (!filter.passaFornitore(r))
                    return true;
                r.into<&RecArticolo::categoria, &RecArticolo::codice, &RecArticolo::descrizione,
                       &RecArticolo::eliminato, members...>(a);
                return !filter.passaResto(a) || each(at, std::as_const(a));
            }
        });
    if (!indice)
        failed = files.sra.path();
    else if (!letti)
        failed = files.art.path();
    return indice && letti;
}
bool elencaArticoli(AccountingFiles& files, long count, const ArticleFilter& filter,
                    const std::function<bool(long, const records::RecArticolo&)>& each,
                    std::string& failed);

} // namespace amb::reportprogram
