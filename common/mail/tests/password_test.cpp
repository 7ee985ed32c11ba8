#include "common/mail/password.h"

#include "common/mail/tests/mail_fixture.h"

namespace {

class PasswordTest : public mailtest::MailTest
{
};

TEST_F(PasswordTest, ProtectedFormsTurnBackAndNeverShowThePassword)
{
    for (const std::string& clear :
         std::vector<std::string>{"a", "segreto", "pàss wörd|;", std::string(300, 'x')}) {
        SCOPED_TRACE(clear.substr(0, 20));
        vb::Err err;
        const auto line = amb::mail::protectPassword(err, clear);
        ASSERT_TRUE(line) << err.description();
        EXPECT_TRUE(amb::mail::isProtected(*line));
        if (clear.size() > 3) { // a single letter may well occur in base64
            EXPECT_EQ(line->find(clear), std::string::npos);
        }
        EXPECT_EQ(line->find_first_of("\r\n|"), std::string::npos);
        EXPECT_EQ(amb::mail::unprotectPassword(*line), clear);
        // A fresh nonce each time: the same password never gives the same line.
        EXPECT_NE(amb::mail::protectPassword(err, clear), line);
    }
}

TEST_F(PasswordTest, TextsWithoutTheMarkerAreOlderClearPasswords)
{
    EXPECT_EQ(amb::mail::unprotectPassword("chiaro"), "chiaro");
    EXPECT_EQ(amb::mail::unprotectPassword(""), "");
    vb::Err err;
    EXPECT_EQ(amb::mail::protectPassword(err, ""), "");
}

TEST_F(PasswordTest, ADamagedProtectedFormDoesNotOpen)
{
    vb::Err err;
    std::string line = *amb::mail::protectPassword(err, "segreto");
    std::string flipped = line;
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(amb::mail::unprotectPassword(flipped), std::nullopt);
    EXPECT_EQ(amb::mail::unprotectPassword(std::string(amb::mail::protectedMarker) + "###"),
              std::nullopt);
    EXPECT_EQ(amb::mail::unprotectPassword(line.substr(0, 20)), std::nullopt);
    EXPECT_EQ(amb::mail::unprotectPassword(amb::mail::protectedMarker), std::nullopt);
}

} // namespace
