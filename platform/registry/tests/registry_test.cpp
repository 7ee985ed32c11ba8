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
