#pragma once
// The stock the custody documents' tests start from: article 1 ("A1", 50 available) and the
// article count 1.

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"

#include <gtest/gtest.h>

namespace amb::archives::testing {

inline void putCustodyArticle(CountersFile& tot, vb::Archive<records::RecArticolo>& art)
{
    records::RecArticolo a;
    a.codice = "A1";
    a.disponibile = 50;
    ASSERT_TRUE(art.put(1, a));
    records::RecContatore articles;
    articles.count = 1;
    ASSERT_TRUE(tot.write(records::CounterSlot::Articoli, articles));
}

} // namespace amb::archives::testing
