#pragma once
// The period quantity of the articles (`RecArticolo::giacenzaperiodo`): what the warehouse
// movements dated within a period moved in and out of each article, by the stock rule every
// writer of movements follows (effettoMovimento). Written by the inventory only.
//
//     const auto r = amb::archives::ricalcolaperiodo(art, mag, tot, articleCount,
//                                                    "20240101", "20241231");
//     if (!r.ok) ...r.failed names the file

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <string>
#include <vector>

namespace amb::archives {

// The period quantity of articles 1 .. `articles` (element n - 1 for article n) from the
// movements 1 .. `movements`: those dated `from` to `to` ("yyyymmdd", both included), not
// cancelled and naming an article in range. False when a movement could not be read.
bool quantitaperiodo(vb::Archive<records::RecMovMag>& mag, long movements, long articles,
                     const std::string& from, const std::string& to, std::vector<double>& out);

struct PeriodResult
{
    bool ok = false;
    std::string failed; // the file that could not be read or written
};

// Reads the movement count of slot 11, sums the period quantities and puts each article's,
// only that field, into the record read again under its lock; the stock, progressives and
// prices other programs write meanwhile stay. Nothing is written when a movement could not be
// read; an article whose lock, read or write fails is told by `failed` and the run goes on.
PeriodResult ricalcolaperiodo(vb::Archive<records::RecArticolo>& art,
                              vb::Archive<records::RecMovMag>& mag, CountersFile& tot,
                              long articles, const std::string& from, const std::string& to);

} // namespace amb::archives
