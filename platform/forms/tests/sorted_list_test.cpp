#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/text_util_private.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace formstest {
namespace {

// The list as it kept its items before sorted items waited: each added item inserted at once
// where a binary search among the items finds its place, after those equal to it, by the
// comparison the list uses.
class InsertingList
{
public:
    std::vector<std::string> items;
    std::vector<long> data;
    int listIndex = -1;
    int newIndex = -1;
    bool sorted = true;

    static bool less(const std::string& a, const std::string& b)
    {
        return forms::detail::compareNoCase(a, b) < 0;
    }
    int add(const std::string& text, int index)
    {
        const int n = static_cast<int>(items.size());
        if (index > n)
            return -1;
        if (index < 0)
            index =
                sorted ? static_cast<int>(std::upper_bound(items.begin(), items.end(), text, less) -
                                          items.begin())
                       : n;
        items.insert(items.begin() + index, text);
        data.insert(data.begin() + index, 0);
        if (listIndex >= index)
            ++listIndex;
        newIndex = index;
        return index;
    }
    void remove(int i)
    {
        if (i < 0 || i >= static_cast<int>(items.size()))
            return;
        items.erase(items.begin() + i);
        data.erase(data.begin() + i);
        if (listIndex == i)
            listIndex = -1;
        else if (listIndex > i)
            --listIndex;
    }
};

// Keys with repeats, differing case, accented letters (which sort after the plain ones) and
// prefixes of one another.
const char* const kKeys[] = {"verdi", "Bianchi", "ROSSI", "àlfa",    "abete",    "Rossi",
                             "rossi", "ÀLFA",    "Àlfa",  "bianchi", "Verdi",    "",
                             "b",     "B",       "bianc", "Èrba",    "erba",     "èrba",
                             "ROSSI", "zeta",    "Zeta",  "2024015", "20240150", "2024015a",
                             "ölio",  "Olio",    "Ölio",  "ß",       "ss",       "SS"};

class SortedList : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "prova", {0, 0, 9000, 6000}};
    forms::ListBox list{form, "lista"};
    InsertingList model;

    void SetUp() override { list.setSorted(true); }
    void expectSame(const std::string& when)
    {
        ASSERT_EQ(list.listCount(), static_cast<int>(model.items.size())) << when;
        ASSERT_EQ(list.items(), model.items) << when;
        for (int i = 0; i < list.listCount(); ++i)
            ASSERT_EQ(list.itemData(i), model.data[static_cast<size_t>(i)]) << when << " " << i;
        ASSERT_EQ(list.listIndex(), model.listIndex) << when;
        ASSERT_EQ(list.newIndex(), model.newIndex) << when;
    }
};

TEST_F(SortedList, AFillGivesTheOrderOfInsertingEachItem)
{
    // Each key carries its turn, so that equal keys show which came first.
    for (int round = 0; round < 3; ++round)
        for (const char* k : kKeys) {
            const std::string text = k;
            list.addItem(text);
            model.add(text, -1);
        }
    expectSame("after the fill");
    // Every equal group keeps the order of adding: "ROSSI" (twice a round), "Rossi", "rossi".
    std::vector<std::string> rossi;
    for (const std::string& s : list.items())
        if (InsertingList::less(s, "rossj") && !InsertingList::less(s, "rossi"))
            rossi.push_back(s);
    EXPECT_EQ(rossi,
              (std::vector<std::string>{"ROSSI", "Rossi", "rossi", "ROSSI", "ROSSI", "Rossi",
                                        "rossi", "ROSSI", "ROSSI", "Rossi", "rossi", "ROSSI"}));
}

TEST_F(SortedList, ItemsInOrderTakeTheirPlaceAtOnce)
{
    for (const char* k : {"alfa", "Beta", "beta", "gamma"})
        EXPECT_EQ(list.addItem(k), model.add(k, -1)) << k;
    EXPECT_EQ(list.addItem("Alfa"), -1); // goes before the last: waits
    model.add("Alfa", -1);
    expectSame("after the waiting one");
}

TEST_F(SortedList, EditsAndReadsBetweenAddsGiveTheSameListAsInsertingEachItem)
{
    // Random runs of adds between reads, choices, data, removals, explicit places and edits
    // that leave the items out of order (where sorted adds fall back to the binary search).
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int keyCount = static_cast<int>(std::size(kKeys));
    for (int step = 0; step < 3000; ++step) {
        const int count = list.listCount();
        const std::string text = kKeys[pick(keyCount)] + std::to_string(pick(4));
        switch (pick(20)) {
        case 0:
            if (count > 0) {
                const int i = pick(count);
                list.removeItem(i);
                model.remove(i);
            }
            break;
        case 1: {
            const int i = pick(count + 1) - 1;
            list.setListIndex(i);
            model.listIndex = i;
            break;
        }
        case 2:
            if (count > 0) {
                const int i = pick(count);
                list.setItemData(i, step);
                model.data[static_cast<size_t>(i)] = step;
            }
            break;
        case 3: {
            const int i = pick(count + 1);
            ASSERT_EQ(list.addItem(text, i), model.add(text, i));
            break;
        }
        case 4:
            if (count > 0 && pick(4) == 0) {
                const int i = pick(count);
                list.setList(i, text);
                model.items[static_cast<size_t>(i)] = text;
            }
            break;
        case 5:
            expectSame("at step " + std::to_string(step));
            break;
        case 6:
            if (pick(30) == 0) {
                list.clear();
                model = InsertingList{};
            }
            break;
        default: {
            const int at = list.addItem(text);
            const int expected = model.add(text, -1);
            if (at != -1) {
                ASSERT_EQ(at, expected) << "step " << step;
            }
        }
        }
    }
    expectSame("at the end");
}

TEST_F(SortedList, TheChosenItemStaysChosenWhileOthersTakeTheirPlaces)
{
    for (const char* k : {"mela", "pera", "uva"})
        list.addItem(k);
    list.setListIndex(1);
    list.setItemData(1, 42);
    for (const char* k : {"arancia", "banana", "pesca", "Pera", "kiwi"})
        list.addItem(k);
    EXPECT_EQ(list.text(), "pera");
    EXPECT_EQ(list.listIndex(), 4);
    EXPECT_EQ(list.itemData(4), 42);
    EXPECT_EQ(list.newIndex(), 2); // "kiwi", the last added
    EXPECT_EQ(list.items(), (std::vector<std::string>{"arancia", "banana", "kiwi", "mela", "pera",
                                                      "Pera", "pesca", "uva"}));
}

TEST_F(SortedList, TheDesignKeepsTheSettledOrder)
{
    for (const char* k : {"zeta", "alfa", "Alfa"})
        list.addItem(k);
    list.saveDesign();
    list.addItem("beta");
    list.restoreDesign();
    EXPECT_EQ(list.items(), (std::vector<std::string>{"alfa", "Alfa", "zeta"}));
}

TEST(OrderNoCase, IsTheStableSortByTheListsComparison)
{
    // Texts whose bytes compare unusually: case, accented letters of the code page in both
    // cases, blanks, a NUL byte, bytes that are no UTF-8, characters past the code page, a
    // text that begins another, long common heads (beyond eight and sixteen bytes).
    std::vector<std::string> unusual(std::begin(kKeys), std::end(kKeys));
    for (const char* t : {" a",
                          "a b",
                          "ab",
                          "A",
                          "a",
                          "ÿ",
                          "Ÿ",
                          "œ",
                          "Œ",
                          "š",
                          "Š",
                          "ž",
                          "Ž",
                          "\xFF",
                          "\xC3",
                          "a\xC3",
                          "€",
                          "a€",
                          "\xF4\x8F\xBF\xBF",
                          "zz"})
        unusual.emplace_back(t);
    unusual.push_back(std::string("a\0", 2));
    unusual.push_back(std::string("a\0b", 3));
    const std::string head = "20240315 fattura numero ";
    std::vector<std::string> longHeads;
    for (int k = 0; k < 300; ++k)
        longHeads.push_back((k % 2 ? head : "20240315 FATTURA NUMERO ") +
                            std::to_string(k * 37 % 150));
    longHeads.push_back(head);
    longHeads.push_back(head.substr(0, 16));
    longHeads.push_back(head.substr(0, 8));
    struct Case
    {
        const char* what;
        std::vector<std::string> texts;
    };
    // Long texts in small groups that agree on their first eight bytes, equal ones among them.
    std::vector<std::string> smallGroups;
    for (int k = 0; k < 200; ++k) {
        char lead[8];
        std::snprintf(lead, sizeof lead, "%c%02d", k % 3 ? 'a' : 'A', k % 25);
        smallGroups.push_back(lead + std::string(" words past sixteen bytes ") +
                              std::to_string(k % 4));
    }
    // Texts that agree on their first thirty bytes or so in either case and part after them,
    // if at all, by an accented letter, characters of three and four bytes, bytes that are no
    // UTF-8 or plain letters met right there or later; many of them equal.
    const std::string lower = "fornitore di prova numero uno di roma spa";
    std::string upper = lower;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    const char* const tails[] = {"",  "é",   "É", "\xC3", "\xC3\x41",         "€",           "a",
                                 "B", "é b", " ", "\xFF", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF"};
    const size_t heads[] = {29, 30, 31, 32, 33, 34, 41};
    std::vector<std::string> pastTheHead;
    for (int k = 0; k < 300; ++k)
        pastTheHead.push_back((k % 2 ? lower : upper).substr(0, heads[k % 7]) + tails[k % 13] +
                              (k % 5 ? "" : tails[k / 5 % 13]));
    std::vector<Case> cases = {{"unusual bytes", unusual},
                               {"long common heads", longHeads},
                               {"small groups of long texts", smallGroups},
                               {"texts that agree past their heads", pastTheHead}};
    // Every unusual text many times over, beside the long heads: groups of equal texts large
    // enough to be split by bytes rather than by insertion.
    Case mixed{"many equal texts", longHeads};
    for (int round = 0; round < 8; ++round)
        mixed.texts.insert(mixed.texts.end(), unusual.begin(), unusual.end());
    cases.push_back(mixed);
    std::mt19937 rng(3);
    for (Case& c : cases)
        for (int shuffled = 0; shuffled < 2; ++shuffled) {
            SCOPED_TRACE(std::string(c.what) + (shuffled ? ", shuffled" : ""));
            if (shuffled)
                std::shuffle(c.texts.begin(), c.texts.end(), rng);
            std::vector<size_t> expected(c.texts.size());
            for (size_t i = 0; i < expected.size(); ++i)
                expected[i] = i;
            std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
                return InsertingList::less(c.texts[a], c.texts[b]);
            });
            EXPECT_EQ(forms::detail::orderNoCase(c.texts), expected);
        }
}

TEST_F(SortedList, SetItemsKeepsEqualItemsInTheOrderGiven)
{
    std::vector<std::string> items;
    for (int round = 0; round < 4; ++round)
        for (const char* k : kKeys)
            items.push_back(k + std::to_string(round % 2));
    for (const std::string& t : items)
        model.add(t, -1);
    list.setItems(items);
    EXPECT_EQ(list.items(), model.items);
    // Filled again with fewer items, shuffled: nothing of the first fill's ordering is left in
    // the second's.
    std::mt19937 rng(5);
    items.resize(items.size() / 3);
    std::shuffle(items.begin(), items.end(), rng);
    std::vector<std::string> expected = items;
    std::stable_sort(expected.begin(), expected.end(), InsertingList::less);
    list.setItems(items);
    EXPECT_EQ(list.items(), expected);
}

} // namespace
} // namespace formstest

namespace formstest {
namespace {

// Capitals of plain bytes are made eight at a time: every byte below 0x80 at every place of
// texts longer and shorter than a word, the letters' edges ('`', '{', '@', '[') among them, and
// a character of the code page between plain runs.
TEST(UpperCase, EveryPlainByteAtEveryPlaceBecomesItsCapital)
{
    for (size_t length : {1u, 7u, 8u, 9u, 17u, 24u}) {
        for (size_t at = 0; at < length; ++at) {
            for (int b = 0; b < 0x80; ++b) {
                std::string text(length, 'q');
                text[at] = static_cast<char>(b);
                std::string expected = text;
                for (char& c : expected)
                    if (c >= 'a' && c <= 'z')
                        c = static_cast<char>(c - 32);
                ASSERT_EQ(forms::detail::upperCase(text), expected)
                    << length << " " << at << " " << b;
            }
        }
    }
    EXPECT_EQ(forms::detail::upperCase("citt\xC3\xA0 di prova {a}`z`"),
              "CITT\xC3\x80 DI PROVA {A}`Z`");
}

} // namespace
} // namespace formstest
