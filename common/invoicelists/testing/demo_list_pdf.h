#pragma once
// The end of a list's walk on the demo under the Qt host: the list built shows rows and its
// total row, "PDF" writes one PDF that passes `qpdf --check` and whose text shows the title,
// the first row's party (its first 20 characters: the printed column cuts a longer name),
// "Totale" and the total.
//
//     ambtest::expectListAndPdf(host, w, pdfs, "Scadenziario fatture ricevute", 2, 5);

#include "common/report/report_window.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambtest {

// `parte` is the column of the party and of "Totale" on the total row, `totale` the column of
// the total; `pdfs` the PDFs the converter made so far, none.
inline void expectListAndPdf(qthost::testing::TestQtHost& host, amb::report::ReportWindow& w,
                             std::vector<std::string>& pdfs, const std::string& title,
                             int parte, int totale)
{
    const int last = w.righe() - 1;
    ASSERT_GE(last, 2) << title << ": no row listed";
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(last, parte)), "Totale");
    const std::string party = vb::trim(w.elenco.textMatrix(1, parte)).substr(0, 20);
    const std::string total = vb::trim(w.elenco.textMatrix(last, totale));
    EXPECT_FALSE(party.empty());
    EXPECT_FALSE(total.empty());
    ASSERT_TRUE(pdfs.empty());
    qthost::testing::click(host, w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    for (const std::string& t : {title, party, std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}

} // namespace ambtest
