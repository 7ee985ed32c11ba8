#pragma once
// The instalments of a document typed into its due-date and amount boxes, and as a person
// reads them printed, on both routes: the printout
// on paper (and the same job on the tests' printer queue) and the PDF made of its print file.
// Each is of more than one sheet; the last sheet shows every instalment's date and its amount,
// once an instalment, and what else it must show; no earlier sheet shows an amount.
//
//     ambdemo::testing::typeInstalments(host, finish.dsca, finish.sca, instalmentDates, "128,10");
//     ambdemo::testing::expectInstalmentsOnLastSheet(host, pdf, instalmentDates, "128,10",
//                                                    {"512,40"});

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/qt/tests/test_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambdemo::testing {

// Four due dates of the demo's working year.
inline const std::vector<std::string> instalmentDates = {"31/01/2027", "28/02/2027", "31/03/2027",
                                                         "30/04/2027"};

// Each date of `dates` typed into its due-date box and `amount` into the amount box beside it.
inline void typeInstalments(qthost::QtHost& host, forms::ControlArray<forms::TextBox>& dates,
                            forms::ControlArray<forms::TextBox>& amounts,
                            const std::vector<std::string>& due, const char* amount)
{
    for (size_t i = 0; i < due.size(); ++i) {
        qthost::testing::typeText(host, dates[static_cast<int>(i)], due[i].c_str());
        qthost::testing::typeText(host, amounts[static_cast<int>(i)], amount);
    }
}

// The times `word` stands in `text`.
inline int occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

inline void expectInstalmentsOnLastSheet(qthost::testing::TestQtHost& host, const std::string& pdf,
                                         const std::vector<std::string>& dates,
                                         const std::string& amount,
                                         const std::vector<std::string>& alsoOnLast = {})
{
    ASSERT_FALSE(host.printedJobs.empty()) << "nothing printed";
    ASSERT_FALSE(pdf.empty()) << "no PDF made";
    const QString paper = QString::fromStdString(host.printedPdf());
    if (qthost::testing::useTestQueue())
        qthost::testing::expectQueuePrintsAs(host.printedJobs.back(), 1, paper);
    // The amount's whole part and comma: no instalment stands before the last sheet.
    const std::string leading = amount.substr(0, amount.find(',') + 1);
    for (const std::string& route : {paper.toStdString(), pdf}) {
        SCOPED_TRACE(route);
        const std::vector<std::string> pages =
            qthost::testing::layoutPages(QString::fromStdString(route));
        ASSERT_GE(pages.size(), 2u);
        const std::string& last = pages.back();
        EXPECT_EQ(occurrences(last, amount), static_cast<int>(dates.size())) << last;
        for (const std::string& date : dates)
            EXPECT_NE(last.find(date), std::string::npos) << date << "\n" << last;
        for (const std::string& shown : alsoOnLast)
            EXPECT_NE(last.find(shown), std::string::npos) << shown << "\n" << last;
        for (size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_EQ(pages[p].find(leading), std::string::npos) << pages[p];
    }
}

} // namespace ambdemo::testing
