#pragma once
// A list's walk under the Qt host: a quarter picked, the invoice list narrowed to a range of
// numbers,
//
//     ambtest::pickQuarter(host, w.text1[0], w.text1[1], vb::today(install));
//     ambtest::narrowNumbers(host, w, 2, 3);    // the invoice list of records 2 and 3
//
// and its end: the list built shows rows and its total row, "PDF" writes one PDF that passes
// `qpdf --check` and whose text shows the title, the first row's party (its first 20
// characters: the printed column cuts a longer name), "Totale" and the total.
//
//     ambtest::expectListAndPdf(host, w, pdfs, "Scadenziario fatture ricevute", 2, 5);

#include "common/invoicelists/invoice_list.h"
#include "common/report/report_window.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/pdf_text.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <QDate>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambtest {

// The quarter of `today` picked in the period's calendars `from` and `to`.
inline void pickQuarter(qthost::testing::TestQtHost& host, forms::DatePicker& from,
                        forms::DatePicker& to, const vb::Date& today)
{
    const int first = (today.month() - 1) / 3 * 3 + 1;
    qthost::testing::pickFromCalendar(host, from, QDate(today.year(), first, 1));
    qthost::testing::pickFromCalendar(host, to,
                                      QDate(today.year(), first + 2, 1).addMonths(1).addDays(-1));
}

// The invoice list's number boxes typed from `dal` to `al` and the list built again: the rows
// of those records in order, then the total row.
inline void narrowNumbers(qthost::testing::TestQtHost& host, amb::invoicelists::ElencoFatture& w,
                          int dal, int al)
{
    qthost::testing::typeText(host, w.Text2[0], std::to_string(dal).c_str());
    qthost::testing::typeText(host, w.Text2[1], std::to_string(al).c_str());
    qthost::testing::click(host, w.bottone[4]);
    ASSERT_EQ(w.righe(), al - dal + 3);
    for (int n = dal; n <= al; ++n)
        EXPECT_EQ(vb::trim(w.elenco.textMatrix(n - dal + 1, 0)), std::to_string(n));
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(al - dal + 2, 4)), "Totale");
}

// `parte` is the column of the party and of "Totale" on the total row, `totale` the column of
// the total; `pdfs` the PDFs the converter made so far, none.
inline void expectListAndPdf(qthost::testing::TestQtHost& host, amb::report::ReportWindow& w,
                             std::vector<std::string>& pdfs, const std::string& title, int parte,
                             int totale)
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
    const std::string shown = pdfText(pdfs[0]);
    for (const std::string& t : {title, party, std::string("Totale"), total})
        EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
}

} // namespace ambtest
