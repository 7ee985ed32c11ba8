#include "platform/registry/registry.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, NoKeyOpensAndTheCallersDefaultsComeBack)
{
    EXPECT_FALSE(reg::esistechiave(reg::Root::LocalMachine, "software\\clients\\mail"));
    EXPECT_FALSE(reg::esistechiave(reg::Root::CurrentUser, ""));
    reg::Value fallback;
    fallback.text = "predefinito";
    fallback.number = 7;
    const reg::Value v = reg::leggivalore(reg::Root::LocalMachine, "software\\clients\\mail", "",
                                          reg::Kind::Text, fallback);
    EXPECT_EQ(v.text, "predefinito");
    EXPECT_EQ(v.number, 7);
    EXPECT_TRUE(reg::elencachiavi(reg::Root::CurrentUser, "identities").empty());
    EXPECT_TRUE(reg::elencachiavi(reg::Root::CurrentUser, "").empty());
}

} // namespace

namespace {

class PutKeys : public ::testing::Test
{
protected:
    void TearDown() override { reg::clearKeys(); }
};

TEST_F(PutKeys, PutKeysOpenWithTheirParentsAndListTheirSubkeysInOrder)
{
    using reg::Root;
    reg::putText(Root::LocalMachine, "Software\\Clients\\Mail", "", "Posta Uno");
    reg::putKey(Root::CurrentUser, "identities\\{B}");
    reg::putText(Root::CurrentUser, "identities\\{A}\\conti", "Nome", "Rossi");
    reg::putKey(Root::CurrentUser, "IDENTITIES\\{b}\\altro");

    // Paths and names without regard to case; the unnamed value by "".
    EXPECT_EQ(reg::leggivalore(Root::LocalMachine, "software\\clients\\mail", "", reg::Kind::Text,
                               {})
                  .text,
              "Posta Uno");
    EXPECT_EQ(reg::leggivalore(Root::CurrentUser, "Identities\\{a}\\Conti", "NOME",
                               reg::Kind::Text, {})
                  .text,
              "Rossi");
    for (const char* path : {"software", "software\\clients", "identities\\{A}", ""})
        EXPECT_TRUE(reg::esistechiave(path[0] == 's' ? Root::LocalMachine : Root::CurrentUser, path))
            << path;
    // Each root keeps its own keys; a missing value or another kind gives the fallback.
    EXPECT_FALSE(reg::esistechiave(Root::CurrentUser, "software\\clients\\mail"));
    reg::Value fallback;
    fallback.text = "nessuno";
    EXPECT_EQ(reg::leggivalore(Root::CurrentUser, "identities\\{A}\\conti", "Altro",
                               reg::Kind::Text, fallback)
                  .text,
              "nessuno");
    EXPECT_EQ(reg::leggivalore(Root::CurrentUser, "identities\\{A}\\conti", "Nome",
                               reg::Kind::Number, fallback)
                  .text,
              "nessuno");
    // Listed in the order put, a key put twice once, each name as first put.
    EXPECT_EQ(reg::elencachiavi(Root::CurrentUser, "identities"),
              (std::vector<std::string>{"{B}", "{A}"}));
    EXPECT_EQ(reg::elencachiavi(Root::CurrentUser, ""), std::vector<std::string>{"identities"});
    EXPECT_EQ(reg::elencachiavi(Root::CurrentUser, "identities\\{B}"),
              std::vector<std::string>{"altro"});

    reg::clearKeys();
    EXPECT_FALSE(reg::esistechiave(Root::LocalMachine, "software"));
    EXPECT_TRUE(reg::elencachiavi(Root::CurrentUser, "identities").empty());
}

} // namespace
