/*
 * Checks the one-line command that carries a message to the mail program, in both directions.
 * Tables drive the splitter and the reading of its 1/0 fields, and a last test builds a line from
 * a record and splits it again. Everything works on strings with the default tokens, so no
 * installation or server is needed.
 */
#include "common/mail/comandoposta.h"

#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

const amb::launch::Tokens tokens = amb::launch::defaultTokens();

TEST(MailCommand, SplitTable)
{
    struct Case
    {
        const char* name;
        std::string arguments;
        bool accepted;
        std::string subject;
        std::string body;
    };
    const std::string t = tokens.mail;
    // Holds twelve bars: the text starts after the twelfth, so later bars belong to it. The
    // refused case below ends at "Oggetto", one bar short.
    const std::string eleven = "|N|a@b.it|smtp|u|p|c@d.it|25|1|0| |Oggetto|";
    const std::vector<Case> cases = {
        {"all twelve fields", t + eleven + "Testo", true, "Oggetto", "Testo"},
        {"token in other letter case", vb::lcase(t) + eleven + "x", true, "Oggetto", "x"},
        {"a | in the text stays", t + eleven + "a|b||c", true, "Oggetto", "a|b||c"},
        {"text with CR LF kept", t + eleven + "riga 1\r\nriga 2", true, "Oggetto",
         "riga 1\r\nriga 2"},
        {"empty text", t + eleven, true, "Oggetto", ""},
        {"no |", t, false, "", ""},
        {"only eleven |", t + "|N|a@b.it|smtp|u|p|c@d.it|25|1|0| |Oggetto", false, "", ""},
        {"wrong token", "ZZZZZZZ" + eleven + "x", false, "", ""},
        {"token one short", t.substr(1) + eleven + "x", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = amb::mail::leggicomando(tokens, c.arguments);
        ASSERT_EQ(m.has_value(), c.accepted);
        if (!m)
            continue;
        EXPECT_EQ(m->displayName, "N");
        EXPECT_EQ(m->recipient, "c@d.it");
        EXPECT_EQ(m->attachment, " ");
        EXPECT_EQ(m->subject, c.subject);
        EXPECT_EQ(m->body, c.body);
    }
}

TEST(MailCommand, SwitchesRoundHalvesToEvenAndRefuseOverflow)
{
    // On means the rounded number is exactly 1: "1.5" goes to 2 and "0.5" to 0, both off, while
    // "0.6" goes to 1. "65537" must not wrap to 1 in 16 bits.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},    {"0", false},  {"", false},     {"1.5", false}, {"0.5", false},
        {"0.6", true},  {" 1", true},  {"1abc", true},  {"abc", false}, {"65537", false},
        {"1e0", true},  {"2", false},
    };
    for (const auto& [field, on] : cases)
        EXPECT_EQ(amb::mail::switchOn(field), on) << "\"" << field << "\"";
}

TEST(MailCommand, BuiltLineTrimsFieldsAndSplitsBackWhole)
{
    amb::mail::MailCommand c;
    c.displayName = "  Rossi Srl ";
    c.sender = " info@rossi.it";
    c.server = "smtp.rossi.it ";
    c.userName = "mario";
    c.recipient = " cliente@x.it ";
    c.port = " 587 ";
    c.readReceipt = "1";
    c.priority = "0";
    c.subject = " Fattura 12 ";
    c.body = " Gentile cliente,\r\nin allegato | la fattura.\r\n";
    const std::string line = amb::mail::comandoposta(tokens, c);
    // The unset password leaves an empty field and the unset attachment a single blank. The body
    // alone keeps its outer blanks and line ends.
    EXPECT_EQ(line, "\\ambwin\\ambmail " + tokens.mail +
                        "|Rossi Srl|info@rossi.it|smtp.rossi.it|mario||cliente@x.it|587|1|0| |"
                        "Fattura 12| Gentile cliente,\r\nin allegato | la fattura.\r\n");
    // The splitter takes the arguments only, so the program path up to the first blank is cut off.
    const auto back = amb::mail::leggicomando(tokens, line.substr(line.find(' ') + 1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->body, c.body);
    EXPECT_EQ(back->port, "587");
    EXPECT_EQ(back->password, "");
}

} // namespace
