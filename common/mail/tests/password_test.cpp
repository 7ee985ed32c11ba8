/*
 * Exercises the protected form of the mail password: sealing, opening, the clear texts older files
 * hold, damaged lines, and the tie to one server, port and user. Each test seals for the same
 * `rossi` use and then opens the line unchanged, altered or for another use. The last test builds
 * an older sealed form by hand with libsodium, using the key the code under test has just made.
 */
#include "common/mail/password.h"

#include "common/mail/tests/mail_fixture.h"

#include <sodium.h>

#include <fstream>
#include <iterator>

namespace {

// Adds nothing to the base, whose SetUp points XDG_CONFIG_HOME into the test's root; a plain TEST
// here would use the real user's key.
class PasswordTest : public mailtest::MailTest
{
};

const amb::mail::PasswordUse rossi{"smtp.rossi.it", "587", "mario"};

TEST_F(PasswordTest, ProtectedFormsTurnBackAndNeverShowThePassword)
{
    for (const std::string& clear :
         std::vector<std::string>{"a", "segreto", "pàss wörd|;", std::string(300, 'x')}) {
        SCOPED_TRACE(clear.substr(0, 20));
        vb::Err err;
        const auto line = amb::mail::protectPassword(err, clear, rossi);
        ASSERT_TRUE(line) << err.description();
        EXPECT_TRUE(amb::mail::isProtected(*line));
        if (clear.size() > 3) { // a single letter may well occur in base64
            EXPECT_EQ(line->find(clear), std::string::npos);
        }
        // The settings file keeps one value a line and the mail command divides its fields with
        // bars, so a line end or a bar in the protected form would shift what follows it.
        EXPECT_EQ(line->find_first_of("\r\n|"), std::string::npos);
        EXPECT_EQ(amb::mail::unprotectPassword(*line, rossi), clear);
        // A fresh nonce each time: the same password never gives the same line.
        EXPECT_NE(amb::mail::protectPassword(err, clear, rossi), line);
    }
}

TEST_F(PasswordTest, TextsWithoutTheMarkerAreOlderClearPasswords)
{
    EXPECT_EQ(amb::mail::unprotectPassword("chiaro", rossi), "chiaro");
    EXPECT_EQ(amb::mail::unprotectPassword("", rossi), "");
    vb::Err err;
    EXPECT_EQ(amb::mail::protectPassword(err, "", rossi), "");
}

TEST_F(PasswordTest, ADamagedProtectedFormDoesNotOpen)
{
    vb::Err err;
    std::string line = *amb::mail::protectPassword(err, "segreto", rossi);
    std::string flipped = line;
    // Picks a letter that differs from the one there, so the text is changed whatever the seal
    // produced.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(amb::mail::unprotectPassword(flipped, rossi), std::nullopt);
    EXPECT_EQ(amb::mail::unprotectPassword(std::string(amb::mail::protectedMarker) + "###", rossi),
              std::nullopt);
    EXPECT_EQ(amb::mail::unprotectPassword(line.substr(0, 20), rossi), std::nullopt);
    // The marker with nothing behind it is a damaged form, not an empty password: the answer is no
    // value, whereas "" opens as "".
    EXPECT_EQ(amb::mail::unprotectPassword(amb::mail::protectedMarker, rossi), std::nullopt);
}

// The seal covers the server, port and user: it opens for the same ones written another way,
// and for no other.
TEST_F(PasswordTest, AProtectedPasswordOpensOnlyForTheServerPortAndUserItWasSavedFor)
{
    vb::Err err;
    const std::string line = *amb::mail::protectPassword(err, "segreto", rossi);
    // The server is compared without outer blanks or letter case and the port as a number ("0587"
    // is 587), but the user keeps its case. The longer server name guards against a comparison by
    // prefix.
    const struct
    {
        const char* what;
        amb::mail::PasswordUse use;
        bool opens;
    } cases[] = {
        {"the same", rossi, true},
        {"the server in capitals, blanks around", {" SMTP.Rossi.it ", "587", "mario"}, true},
        {"the port with a leading zero", {"smtp.rossi.it", "0587", "mario"}, true},
        {"another server", {"smtp.altro.it", "587", "mario"}, false},
        {"a server that only begins the same", {"smtp.rossi.it.altro.it", "587", "mario"}, false},
        {"another port", {"smtp.rossi.it", "465", "mario"}, false},
        {"another user", {"smtp.rossi.it", "587", "anna"}, false},
        {"the user in capitals", {"smtp.rossi.it", "587", "Mario"}, false},
        {"no user", {"smtp.rossi.it", "587", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(amb::mail::unprotectPassword(line, c.use),
                  c.opens ? std::optional<std::string>("segreto") : std::nullopt);
        // The comparison must agree with the seal in each case, or a caller asking it would expect
        // a password that does not open.
        EXPECT_EQ(amb::mail::samePasswordUse(rossi, c.use), c.opens);
    }
}

// The form earlier versions sealed under the same key of the user, for no server, does not open
// any more: the settings it lies in may name any server now.
TEST_F(PasswordTest, TheEarlierFormSealedForNoServerDoesNotOpen)
{
    vb::Err err;
    ASSERT_TRUE(amb::mail::protectPassword(err, "x", rossi)); // makes the user's key
    std::ifstream in(amb::mail::passwordKeyPath(), std::ios::binary);
    const std::string key{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(key.size(), crypto_secretbox_KEYBYTES);
    const std::string clear = "segreto";
    // Nonce first, then the tag and the sealed text: 24 + 16 + 7 = 47 bytes for "segreto".
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), bytes,
                          reinterpret_cast<const unsigned char*>(key.data()));
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), bytes, box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing NUL: 47 bytes give 64 characters and a buffer of 65.
    // Left in, the NUL would make the line invalid for a reason other than the one tested.
    b64.resize(b64.find('\0'));
    const std::string line = std::string(amb::mail::unboundMarker) + b64;
    // Still recognised as protected although it does not open; otherwise it would pass for a clear
    // password of an older version and be used as it stands.
    EXPECT_TRUE(amb::mail::isProtected(line));
    EXPECT_EQ(amb::mail::unprotectPassword(line, rossi), std::nullopt);
}

} // namespace
