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

#include <array>
#include <functional>
#include <string>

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
};

// The category names of the lists: element n (1 .. 200) is line n of `ambrelo.tb2`; a missing
// file leaves them empty.
using CategoryNames = std::array<std::string, 201>;
// Reads them; a file that exists but cannot be read is told naming it.
CategoryNames leggicategorie(ReportProgram& program);
// Reads them into `combo` too: "Tutte le categorie" then the 200 names, the first chosen.
CategoryNames caricacategorie(ReportProgram& program, forms::ComboBox& combo);
// The name of an article's category, empty outside 1 .. 200.
std::string nomeCategoria(const CategoryNames& names, const records::RecArticolo& article);

// Each article that passes `filter`, in the order of the first `count` code-index entries, with
// its record number; an entry naming no record is passed over. `each` returns false to stop.
// False when the index or an article could not be read: `failed` names that file.
bool elencaArticoli(AccountingFiles& files, long count, const ArticleFilter& filter,
                    const std::function<bool(long, const records::RecArticolo&)>& each,
                    std::string& failed);

} // namespace amb::reportprogram
