/*
 * Checks which articles the filter lets through and how a stored category becomes a name. Both
 * tests walk a table of cases and put each case through two routes that must agree: the filter on
 * the whole record against its two halves, and the category name from plain text against the one
 * from an article.
 */
#include "common/reportprogram/article_filter.h"

#include "platform/vb/records.h"
#include "platform/vb/scan.h"

#include <gtest/gtest.h>

namespace {

using amb::records::RecArticolo;
using amb::reportprogram::ArticleFilter;

// The defaults give a live article of category 0 with no supplier. The description follows the
// code, so X becomes "Articolo X", the text the description cases are matched against.
RecArticolo article(const std::string& code, const std::string& category = "0",
                    const std::string& supplier = "", int16_t deleted = 0)
{
    RecArticolo a;
    a.codice = code;
    a.descrizione = "Articolo " + code;
    a.categoria = category;
    a.codfornitore3 = supplier;
    a.eliminato = deleted;
    return a;
}

TEST(ArticleFilter, EachBoxNarrowsTheArticlesAndABlankOrDeletedCodeNeverPasses)
{
    struct Case
    {
        const char* name;
        ArticleFilter filter;
        RecArticolo article;
        bool passes;
    };
    // The arguments of `of` are first code, last code, supplier, description and position in the
    // category list. Bounds compare whole codes in capitals, without leading blanks: b to b keeps
    // B but not B1, and an end of AB leaves out ABC. The supplier is a prefix, so 12 keeps 123 and
    // 13 does not. Position 0 filters nothing and position 1 stands for stored category 0, which a
    // blank category also counts as.
    const Case cases[] = {
        {"no filters", ArticleFilter::of("", "", "", "", 0), article("X"), true},
        {"blank code", ArticleFilter::of("", "", "", "", 0), article(""), false},
        {"deleted", ArticleFilter::of("", "", "", "", 0), article("X", "0", "", 1), false},
        {"range b..b", ArticleFilter::of("b", "b", "", "", 0), article("B"), true},
        {"B1 above b", ArticleFilter::of("b", "b", "", "", 0), article("B1"), false},
        {"code in capitals", ArticleFilter::of("b", "b", "", "", 0), article("b"), true},
        {"accented code", ArticleFilter::of("", "\xc3\xa8", "", "", 0), article("\xc3\xa8" "a"),
         false},
        {"ABC above AB", ArticleFilter::of("", "AB", "", "", 0), article("ABC"), false},
        {"leading blanks", ArticleFilter::of("", "", "", "", 0), article("  X"), true},
        {"leading blanks in range", ArticleFilter::of("x", "x", "", "", 0), article("  x"), true},
        {"accented first", ArticleFilter::of("", "", "", "", 0), article("\xc3\xa8"), true},
        {"Chr(0) code", ArticleFilter::of("", "", "", "", 0), article(std::string(1, '\0')),
         true},
        {"Chr(255) code", ArticleFilter::of("", "", "", "", 0), article("\xff\xff"), false},
        {"supplier prefix", ArticleFilter::of("", "", "12", "", 0), article("X", "0", "123"), true},
        {"other supplier", ArticleFilter::of("", "", "13", "", 0), article("X", "0", "123"), false},
        {"supplier in capitals", ArticleFilter::of("", "", "ab", "", 0), article("X", "0", "aBc"),
         true},
        {"accented supplier", ArticleFilter::of("", "", "12", "", 0),
         article("X", "0", "12\xc3\xa8"), true},
        {"other accented supplier", ArticleFilter::of("", "", "13", "", 0),
         article("X", "0", "12\xc3\xa8"), false},
        {"accent within the prefix's length", ArticleFilter::of("", "", "1", "", 0),
         article("X", "0", "\xc3\xa8" "1"), false},
        {"other supplier before an accent", ArticleFilter::of("", "", "13", "", 0),
         article("X", "0", "23\xc3\xa8"), false},
        {"category 1 is number 0", ArticleFilter::of("", "", "", "", 1), article("X", "0"), true},
        {"blank category is 0", ArticleFilter::of("", "", "", "", 1), article("X", ""), true},
        {"other category", ArticleFilter::of("", "", "", "", 2), article("X", "0"), false},
        {"out of range", ArticleFilter::of("", "", "", "", 1), article("X", "250"), false},
        {"description", ArticleFilter::of("", "", "", "articolo x", 0), article("X"), true},
        {"other description", ArticleFilter::of("", "", "", "art y", 0), article("X"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.passa(c.article), c.passes) << c.name;
        // The same verdict with the supplier codes tested as the archive stores them.
        const std::string stored = vb::encodeRecord(c.article);
        // The supplier half reads the encoded record, the other half the decoded one. Only their
        // conjunction is compared, so a failure here does not tell which half gave the wrong
        // answer.
        EXPECT_EQ(c.filter.passaFornitore(vb::RecordBytes<RecArticolo>(stored)) &&
                      c.filter.passaResto(c.article),
                  c.passes)
            << c.name;
    }
}

TEST(ArticleFilter, ACategoryNameIsTheLineAfterItsStoredPosition)
{
    amb::reportprogram::CategoryNames names{};
    for (size_t k = 1; k < names.size(); ++k)
        names[k] = "Categoria " + std::to_string(k);
    struct Case
    {
        const char* stored;
        size_t line; // 0: no name
    };
    const Case cases[] = {
        {"0", 1},    {"0  ", 1},   {"000", 1},  {"   ", 1}, {"", 1},    {"5  ", 6},
        {"  5", 6},  {"12 ", 13},  {"199", 200}, {"200", 0}, {"250", 0}, {"-1", 0},
        {"-0", 1},   {"1.5", 2},   {"&H5", 6},  {"1 2", 13}, {"abc", 1}, {"7x", 8},
        {"1e1", 11}, {"\t3", 4},
    };
    for (const Case& c : cases) {
        const std::string expected = c.line == 0 ? std::string() : names[c.line];
        EXPECT_EQ(amb::reportprogram::nomeCategoria(names, std::string(c.stored)), expected)
            << "'" << c.stored << "'";
        // The same through the article's stored category.
        EXPECT_EQ(amb::reportprogram::nomeCategoria(names, article("X", c.stored)), expected)
            << "'" << c.stored << "'";
    }
}

} // namespace
