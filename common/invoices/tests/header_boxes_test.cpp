// The copy of the header boxes into an issued invoice's two records, under the rules of the
// record editor and of the issuing program.

#include "common/invoices/header_boxes.h"

#include "platform/vb/records.h"

#include <gtest/gtest.h>

using namespace amb::invoices;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// Both rules off: no blank before the payment number, and no blanking of short dates.
constexpr HeaderRules editor{};
constexpr HeaderRules issuing{.pagamentoDopoSpazio = true, .dateBrevi8Spazi = true};

// One filled set of boxes for both programs; the cases replace only the payment mode and the third
// and sixth due dates.
HeaderBoxes boxes()
{
    HeaderBoxes b;
    b.numero = "15/B";
    b.dataemissione = "17/12/2026";
    b.dataregistrazione = "18/12/2026";
    b.protocollo = "88";
    b.xxiva = {true, true, false, true, false};
    b.leasing = 2;
    b.esig = true;
    b.dsca = {"15/01/2027", "", "", "", "15/06/2027", ""};
    b.sca = {"61", "0", "", "", "5.5", ""};
    b.rib = true;
    b.registroiva = 3;
    b.pagamento = 2;
    b.voce = 0;
    b.voce2 = 4;
    b.voce3 = 1;
    b.importovoce2 = "12.5";
    b.importovoce3 = "3";
    b.aliquota = " 5 ";
    b.provvigione = "7.5";
    return b;
}

} // namespace

TEST(HeaderBoxes, TheTwoProgramsDifferOnlyInThePaymentBlankAndInShortDates)
{
    struct Case
    {
        const char* what;
        // Index in the list, stored one higher: 0 gives "1", and -1 for no choice gives "0".
        int pagamento;
        std::string dsca;
        std::string pagamentoEditor, pagamentoIssuing;
        std::string dueEditor, dueIssuing; // the stored bytes; the editor's empty: not checked
    };
    const Case cases[] = {
        {"first mode, whole date", 0, "05/03/2027", "1", " 1", "05032027", "05032027"},
        {"twelfth mode, blanks around", 11, " 05/03/2027 ", "12", " 12", "05032027", "05032027"},
        {"no mode chosen, blank date", -1, "", "0", " 0", "        ", "        "},
        {"short date", 0, "5/3/27", "1", " 1", "", "        "},
    };
    for (const Case& c : cases) {
        HeaderBoxes b = boxes();
        b.pagamento = c.pagamento;
        b.dsca[2] = c.dsca;
        // The sixth due date goes to the second record, so the date rule is checked in both
        // records.
        b.dsca[5] = c.dsca;
        RecFattura fe, fi;
        RecFattura2 se, si;
        // The same boxes go through both rule sets, so any difference comes from the rules.
        compilaTestata(b, {}, editor, fe, se);
        compilaTestata(b, {}, issuing, fi, si);
        EXPECT_EQ(fe.pagamento, c.pagamentoEditor) << c.what;
        EXPECT_EQ(fi.pagamento, c.pagamentoIssuing) << c.what;
        // Encoded, because the date rules differ in the bytes stored, blanks included.
        const std::string e = vb::encodeRecord(fe), i = vb::encodeRecord(fi);
        // Due dates take 8 bytes each from offset 30, so the third starts at 46.
        constexpr size_t due3 = 30 + 2 * 8; // third due date of the header
        if (!c.dueEditor.empty()) {
            EXPECT_EQ(e.substr(due3, 8), c.dueEditor) << c.what;
            EXPECT_EQ(vb::encodeRecord(se).substr(106, 8), c.dueEditor) << c.what;
        }
        EXPECT_EQ(i.substr(due3, 8), c.dueIssuing) << c.what;
        EXPECT_EQ(vb::encodeRecord(si).substr(106, 8), c.dueIssuing) << c.what;
        // Every other byte of the two programs' records is the same.
        constexpr size_t pay = 356;
        // Cuts bytes 46 to 53 and 356 to 395 out of both headers: the middle piece starts at 54
        // and is 356 - 46 - 8 = 302 bytes long, ending just before the payment field.
        EXPECT_EQ(e.substr(0, due3) + e.substr(due3 + 8, pay - due3 - 8) + e.substr(pay + 40),
                  i.substr(0, due3) + i.substr(due3 + 8, pay - due3 - 8) + i.substr(pay + 40))
            << c.what;
    }
}
