// The print of the form: where each value lands on the page, the right-aligned amounts, the
// totals and the payment date, and the whole print description file of a filled form.

#include "tax/ambkf24/f24_print.h"

#include "platform/testing/fixture.h"
#include "tax/ambkf24/f24_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace ambkf24;
using amb::records::RecF24;
using Placed = std::tuple<std::string, std::string, std::string>; // x, y, text lines

// A record as the window holds it after start-up: every box's place blank, the payment date
// set, the rest NUL.
RecF24 formaVuota()
{
    RecF24 r = recordVuoto();
    for (int q = 0; q < quadri; ++q)
        for (int i = 0; i < caselle[static_cast<size_t>(q)]; ++i)
            if (const auto p = campoBox(q, i))
                p->put(r, "");
    r.datavers = "05/03/2014";
    return r;
}

void slot(std::string& field, int row, const std::string& text)
{
    field.replace(static_cast<size_t>(20 * row), text.size(), text);
}

// The records at line y, as (x, text).
std::vector<std::pair<std::string, std::string>> aY(const std::vector<amb::report::RecStampa>& all,
                                                    int y)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : all)
        if (r.y1 == " " + std::to_string(y) + " ")
            out.emplace_back(r.x1, r.testo);
    return out;
}

using XT = std::vector<std::pair<std::string, std::string>>;

TEST(F24Print, AmountsEndJustLeftOfTheirColumnAndTotalsCarryTheirSign)
{
    RecF24 r = formaVuota();
    slot(r.erariotributo, 0, "6031");
    slot(r.erariodebito, 0, "1234.5");
    slot(r.erariocredito, 0, "0");
    slot(r.erariotributo, 1, "6032");
    slot(r.erariodebito, 1, "100");
    slot(r.erariocredito, 1, "1234,5"); // a decimal comma counts in full
    const auto all = recordStampaF24(r);
    EXPECT_EQ(aY(all, 85), (XT{{" 60 ", "6031"},
                               {" 139 ", "0"},
                               {" 137 ", "5"},
                               {" 134 ", "4"},
                               {" 132 ", "3"},
                               {" 130 ", "2"},
                               {" 128 ", "1"}}));
    // Debit 1334,50, credit 1234,50, balance 100,00, each written from its last character.
    XT importi;
    for (const auto& e : aY(all, 110))
        if (std::stoi(e.first) >= 128)
            importi.push_back(e);
    EXPECT_EQ(importi, (XT{{" 139 ", "0"}, {" 137 ", "5"}, {" 134 ", "4"}, {" 132 ", "3"},
                           {" 130 ", "3"}, {" 128 ", "1"}, {" 169 ", "0"}, {" 167 ", "5"},
                           {" 164 ", "4"}, {" 162 ", "3"}, {" 160 ", "2"}, {" 158 ", "1"},
                           {" 200 ", "0"}, {" 198 ", "0"}, {" 195 ", "0"}, {" 193 ", "0"},
                           {" 191 ", "1"}}));

    RecF24 n = formaVuota();
    slot(n.erariotributo, 0, "6031");
    slot(n.erariodebito, 0, "100");
    slot(n.erariocredito, 0, "150");
    const XT saldo = aY(recordStampaF24(n), 110);
    XT colonna202;
    for (const auto& e : saldo)
        if (std::stoi(e.first) >= 185)
            colonna202.push_back(e);
    EXPECT_EQ(colonna202,
              (XT{{" 200 ", "0"}, {" 198 ", "0"}, {" 195 ", "0"}, {" 193 ", "5"}, {" 191 ", "-"}}));
    EXPECT_EQ(aY(recordStampaF24(n), 250),
              (XT{{" 200 ", "0"}, {" 198 ", "0"}, {" 195 ", "0"}, {" 193 ", "5"}, {" 191 ", "-"}}));
}

TEST(F24Print, ThePaymentDateGoesInBoxesOfFiveMillimetresAndEmptySectionsWriteNothing)
{
    const RecF24 r = formaVuota();
    const auto all = recordStampaF24(r);
    EXPECT_EQ(aY(all, 275), (XT{{" 11 ", "0"},
                                {" 16 ", "5"},
                                {" 21 ", "0"},
                                {" 26 ", "3"},
                                {" 31 ", "2"},
                                {" 36 ", "0"},
                                {" 41 ", "1"},
                                {" 46 ", "4"}}));
    EXPECT_TRUE(aY(all, 140).empty()); // no INPS amounts: no total line
    EXPECT_TRUE(aY(all, 250).empty()); // a zero final balance
    // A blank fiscal code: 16 blanks, one a box, from 42 to 117.
    const XT cf = aY(all, 39);
    ASSERT_EQ(cf.size(), 17u); // and the tax-year mark
    EXPECT_EQ(cf[0], (std::pair<std::string, std::string>{" 42 ", " "}));
    EXPECT_EQ(cf[15], (std::pair<std::string, std::string>{" 117 ", " "}));
}

// The whole file of a small filled form, written out by hand from the placement rules.
class F24PrintFile : public ambtest::InstallationTest
{
};

TEST_F(F24PrintFile, AFilledFormGivesItsPrintDescriptionFileByteForByte)
{
    RecF24 r = formaVuota();
    r.banca = std::string(60, ' ').replace(0, 5, "BANCA");
    r.sesso = "F";
    slot(r.inpssede, 0, "1300");
    slot(r.inpsperiodo, 0, "01 201412 2014");
    slot(r.inpsdebito, 0, "20");
    r.imudetrazione.replace(0, 3, "200");
    vb::Err err;
    const std::string path = root() + "/ambdoc.rto";
    ASSERT_TRUE(stampaf24(err, path, r));

    std::string golden = "#FILEFORMAT=ZUL-RTO\r\n";
    auto text = [&](int x, int y, const std::string& t) {
        golden += " 3 \r\n " + std::to_string(x) + " \r\n " + std::to_string(y) + " \r\n 0 \r\n 0 \r\n"
                  " 9 \r\n 0 \r\n" + t + "\r\narial\r\n 0 \r\n 0 \r\n";
    };
    auto boxes = [&](int x, int y, int n, int step) {
        for (int k = 0; k < n; ++k)
            text(x + step * k, y, " ");
    };
    const std::string b60(60, ' ');
    text(120, 15, "BANCA" + std::string(55, ' '));
    text(120, 25, b60);
    text(185, 25, "  ");
    boxes(42, 39, 16, 5);
    text(196, 39, b60);
    text(42, 47, b60);
    text(149, 47, b60);
    boxes(42, 56, 10, 5);
    text(87, 56, "F");
    text(97, 56, b60);
    boxes(191, 56, 2, 5);
    text(42, 64, b60);
    boxes(117, 64, 2, 5);
    text(130, 64, b60);
    boxes(67, 72, 16, 5);
    boxes(190, 72, 16, 5);
    boxes(8, 110, 5, 5);  // codice ufficio
    boxes(29, 110, 20, 5); // codice atto
    // INPS row 1 at Y 123, its total on 140.
    text(9, 123, "1300");
    text(79, 123, "01");
    text(84, 123, "2014");
    text(97, 123, "12");
    text(102, 123, "2014");
    for (auto [x, c] : {std::pair{139, "0"}, {137, "0"}, {134, "0"}, {132, "2"}})
        text(x, 123, c);
    for (auto [x, c] : {std::pair{139, "0"}, {137, "0"}, {134, "0"}, {132, "2"}})
        text(x, 140, c);
    for (auto [x, c] : {std::pair{200, "0"}, {198, "0"}, {195, "0"}, {193, "2"}})
        text(x, 140, c);
    // The deduction, 200,00 ending left of 53, counted in no total.
    for (auto [x, c] : {std::pair{51, "0"}, {49, "0"}, {46, "0"}, {44, "0"}, {42, "2"}})
        text(x, 200, c);
    for (auto [x, c] : {std::pair{200, "0"}, {198, "0"}, {195, "0"}, {193, "2"}})
        text(x, 250, c);
    int x = 11;
    for (char c : std::string("05032014")) {
        text(x, 275, std::string(1, c));
        x += 5;
    }
    golden += " 9 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(readBytes(path), golden);
}

} // namespace
