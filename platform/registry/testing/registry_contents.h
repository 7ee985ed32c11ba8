#pragma once
// Keys and values for the registry stand-in, so that a test can give the readers a registry to
// find: while a Contents lives the readers answer from it, as a registry holding those keys
// would (paths compared in any case, subkeys listed in the order they were made, a text read
// whole up to 1023 characters). At its end the stand-in holds no key again.
//
//     reg::testing::Contents registry;
//     registry.text(reg::Root::LocalMachine, "Software\\Clients\\Mail", "", "Outlook Express");
//     registry.key(reg::Root::CurrentUser, "Identities\\{1}\\Software\\Microsoft\\Outlook
//     Express");

#include "platform/registry/registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace reg::testing {

class Contents
{
public:
    Contents();
    ~Contents();
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;

    // The key, and every key above it, exists.
    void key(Root root, const std::string& path);
    // A value of the key (made when missing): a text (stored with its ending zero), a 32-bit
    // number, or bytes as they are.
    void text(Root root, const std::string& path, const std::string& name,
              const std::string& value);
    void number(Root root, const std::string& path, const std::string& name, std::int32_t value);
    void bytes(Root root, const std::string& path, const std::string& name,
               const std::vector<std::uint8_t>& value);
};

} // namespace reg::testing
