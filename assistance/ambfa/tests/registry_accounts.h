#pragma once
// A registry for the default mail account lookup: the default mail client's name, the first
// identity with the client's key and, when asked, its own account manager, and the accounts
// of the global account manager in the order given.
#include "platform/registry/testing/registry_contents.h"

#include <string>
#include <vector>

namespace ambfatest {

struct Account
{
    std::string key, address, server, displayName; // an empty address is left out
};

struct MailRegistry
{
    std::string client = "Outlook Express";
    bool identityClient = true;   // the identity has the client's key
    bool identityManager = false; // the identity has its own account manager
    std::vector<Account> accounts;
};

inline void give(reg::testing::Contents& registry, const MailRegistry& m)
{
    using reg::Root;
    registry.text(Root::LocalMachine, "SOFTWARE\\Clients\\Mail", "", m.client);
    const std::string identity = "Identities\\{4D1A}\\Software\\Microsoft\\";
    registry.key(Root::CurrentUser, "Identities\\{4D1A}");
    registry.key(Root::CurrentUser, "Identities\\{77B0}\\Software\\Microsoft\\Outlook Express");
    if (m.identityClient)
        registry.key(Root::CurrentUser, identity + "Outlook Express");
    if (m.identityManager)
        registry.key(Root::CurrentUser, identity + "Internet Account Manager\\Accounts\\1");
    const std::string manager = "Software\\Microsoft\\Internet Account Manager";
    registry.key(Root::CurrentUser, manager + "\\Accounts");
    const std::string accounts = manager + "\\Accounts\\";
    for (const Account& a : m.accounts) {
        registry.text(Root::CurrentUser, accounts + a.key, "SMTP Server", a.server);
        registry.text(Root::CurrentUser, accounts + a.key, "SMTP Display Name", a.displayName);
        if (!a.address.empty())
            registry.text(Root::CurrentUser, accounts + a.key, "SMTP Email Address", a.address);
    }
}

} // namespace ambfatest
