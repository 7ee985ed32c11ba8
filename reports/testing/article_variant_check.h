#pragma once
// Whether a window that starts on the article window's load shows the caption and the grid
// columns of its row of the programs' table.

#include "common/report/report_window.h"
#include "common/reportprogram/article_variants.h"

#include <gtest/gtest.h>

namespace reportstest {

inline void expectArticleVariant(const amb::report::ReportWindow& w,
                                 amb::reportprogram::ProgrammaArticoli p)
{
    const auto& v = amb::reportprogram::variante(p);
    EXPECT_EQ(w.caption(), v.caption);
    ASSERT_EQ(static_cast<size_t>(w.elenco.cols()), v.colonne.size());
    for (int c = 0; c < 6; ++c) {
        const auto& col = v.colonne[static_cast<size_t>(c)];
        EXPECT_EQ(w.elenco.textMatrix(0, c), col.titolo) << c;
        EXPECT_EQ(w.elenco.colAlignment(c), col.allineamento) << c;
        if (col.larghezza > 0) {
            EXPECT_EQ(w.elenco.colWidth(c), col.larghezza) << c;
        }
    }
}

} // namespace reportstest
