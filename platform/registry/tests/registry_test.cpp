/*
 * Checks the readers first with no keys at all, then against keys given through a Contents. The
 * given keys last only as long as that object, so each test begins with an empty store and the
 * order of the tests does not matter. Missing keys and values are told from found ones by
 * fallbacks that differ from what is stored.
 */
#include "platform/registry/registry.h"
#include "platform/registry/testing/registry_contents.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, NoKeyOpensAndTheCallersDefaultsComeBack)
{
    EXPECT_FALSE(reg::esistechiave(reg::Root::LocalMachine, "software\\clients\\mail"));
    // Even the root itself does not open while nothing has been made under it.
    EXPECT_FALSE(reg::esistechiave(reg::Root::CurrentUser, ""));
    reg::Value fallback;
    fallback.text = "predefinito";
    fallback.number = 7;
    const reg::Value v = reg::leggivalore(reg::Root::LocalMachine, "software\\clients\\mail", "",
                                          reg::Kind::Text, fallback);
    EXPECT_EQ(v.text, "predefinito");
    // Only a text was asked for, yet the whole fallback comes back, its number included.
    EXPECT_EQ(v.number, 7);
    EXPECT_TRUE(reg::elencachiavi(reg::Root::CurrentUser, "identities").empty());
    EXPECT_TRUE(reg::elencachiavi(reg::Root::CurrentUser, "").empty());
}

} // namespace

namespace {

using reg::Kind;
using reg::Root;

// A registry given to the stand-in: the readers find its keys and values in any case, read a
// text whole only when it fits their buffer, and find nothing once it is gone.
TEST(Registry, GivenKeysAreReadAsARegistryHoldingThemWouldBe)
{
    {
        // Lives only to the end of this inner block, so that the checks after it see the store
        // emptied.
        reg::testing::Contents registry;
        const std::string key = "Software\\Clients\\Mail";
        registry.text(Root::LocalMachine, key, "", "Outlook Express");
        // With its ending zero this takes 1024 bytes, exactly the text buffer; the next one takes
        // 1025 and is refused whole, not cut.
        registry.text(Root::LocalMachine, key, "Lunga", std::string(1023, 'a'));
        registry.text(Root::LocalMachine, key, "Troppo lunga", std::string(1024, 'b'));
        registry.text(Root::LocalMachine, key, "Vuota", "");
        // Stored lowest byte first as 61 62 63 00 in hex. Read as a text, the last byte is dropped
        // as if it were the ending zero, which leaves "abc".
        registry.number(Root::LocalMachine, key, "Numero", 0x00636261);
        registry.bytes(Root::LocalMachine, key, "Dati", {1, 0, 255});

        reg::Value fallback;
        fallback.text = "predefinito";
        fallback.number = -5;
        // Each row gives the expected value of all three members: the one asked for by `kind`, and
        // the other two as the fallback has them.
        const struct
        {
            Root root;
            std::string path, name;
            Kind kind;
            std::string text;
            std::int32_t number;
            std::vector<std::uint8_t> bytes;
        } cases[] = {
            {Root::LocalMachine,
             "software\\clients\\mail",
             "",
             Kind::Text,
             "Outlook Express",
             -5,
             {}},
            {Root::LocalMachine, key, "lunga", Kind::Text, std::string(1023, 'a'), -5, {}},
            {Root::LocalMachine, key, "Troppo lunga", Kind::Text, "predefinito", -5, {}},
            {Root::LocalMachine, key, "Vuota", Kind::Text, "", -5, {}},
            // A number read as a text: its first three bytes as characters.
            {Root::LocalMachine, key, "Numero", Kind::Text, "abc", -5, {}},
            {Root::LocalMachine, key, "Numero", Kind::Number, "predefinito", 0x00636261, {}},
            {Root::LocalMachine, key, "Dati", Kind::Bytes, "predefinito", -5, {1, 0, 255}},
            {Root::LocalMachine, key, "Manca", Kind::Text, "predefinito", -5, {}},
            {Root::LocalMachine, key + "\\Manca", "", Kind::Text, "predefinito", -5, {}},
            {Root::CurrentUser, key, "", Kind::Text, "predefinito", -5, {}},
        };
        for (const auto& c : cases) {
            const reg::Value v = reg::leggivalore(c.root, c.path, c.name, c.kind, fallback);
            EXPECT_EQ(v.text, c.text) << c.path << " " << c.name;
            EXPECT_EQ(v.number, c.number) << c.path << " " << c.name;
            EXPECT_EQ(v.bytes, c.bytes) << c.path << " " << c.name;
        }
        // This key was never given by itself: it exists because making "Software\Clients\Mail"
        // made the keys above it, and it is found in another case.
        EXPECT_TRUE(reg::esistechiave(Root::LocalMachine, "SOFTWARE\\clients"));
        EXPECT_TRUE(reg::esistechiave(Root::LocalMachine, key));
        EXPECT_FALSE(reg::esistechiave(Root::LocalMachine, key + "\\Manca"));
        // The same path under the other root is a different key.
        EXPECT_FALSE(reg::esistechiave(Root::CurrentUser, key));
    }
    EXPECT_FALSE(reg::esistechiave(Root::LocalMachine, "Software\\Clients\\Mail"));
    EXPECT_EQ(
        reg::leggivalore(Root::LocalMachine, "Software\\Clients\\Mail", "", Kind::Text, {}).text,
        "");
}

TEST(Registry, SubkeysAreListedInTheOrderMadeAndOnlyOneLevelDown)
{
    reg::testing::Contents registry;
    // Makes "Identities" and "{B}" on the way down. "{B}" is therefore older than "{A}" and is
    // listed first, which a sorted listing would get wrong.
    registry.key(Root::CurrentUser, "Identities\\{B}\\Software");
    registry.key(Root::CurrentUser, "Identities\\{A}");
    // Storing a value makes its key too, so "{C}" is listed without a call to key().
    registry.text(Root::CurrentUser, "Identities\\{C}", "Nome", "terza");
    registry.key(Root::CurrentUser, "Altro");
    EXPECT_EQ(reg::elencachiavi(Root::CurrentUser, "identities"),
              (std::vector<std::string>{"{B}", "{A}", "{C}"}));
    // The root's own key is left out, and "Identities" appears once although three keys were made
    // below it.
    EXPECT_EQ(reg::elencachiavi(Root::CurrentUser, ""),
              (std::vector<std::string>{"Identities", "Altro"}));
    // A key without subkeys and a key that does not exist give the same empty list; only
    // esistechiave() tells them apart.
    EXPECT_TRUE(reg::elencachiavi(Root::CurrentUser, "Identities\\{A}").empty());
    EXPECT_TRUE(reg::elencachiavi(Root::CurrentUser, "Manca").empty());
    EXPECT_TRUE(reg::elencachiavi(Root::LocalMachine, "Identities").empty());

    // Enough keys to make the store grow several times, with names whose order as made differs
    // from the alphabetical one: "Account 10" would sort before "Account 2".
    std::vector<std::string> many;
    for (int i = 0; i < 250; ++i) {
        many.push_back("Account " + std::to_string(i));
        registry.key(Root::CurrentUser, "Molti\\" + many.back());
    }
    EXPECT_EQ(reg::elencachiavi(Root::CurrentUser, "Molti"), many);
}

} // namespace
