#pragma once
// Reading the system's registry of settings, the stand-in of a machine that has none: every
// key is missing. The callers' fallbacks (no default mail client, no account) are what runs.
// Tests give it keys and values through testing/registry_contents.h.
//
//     if (reg::esistechiave(reg::Root::CurrentUser, "identities")) ...
//     std::string client = reg::leggivalore(reg::Root::LocalMachine, "software\\clients\\mail",
//                                           "", reg::Kind::Text, std::string{}).text;
//     for (const std::string& key : reg::elencachiavi(reg::Root::CurrentUser, "identities")) ...

#include <cstdint>
#include <string>
#include <vector>

namespace reg {

enum class Root { LocalMachine, CurrentUser };

// The kinds of value a caller may ask for.
enum class Kind { Text = 1, Bytes = 3, Number = 4 };

struct Value
{
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::int32_t number = 0;
};

// Whether the key opens for reading.
bool esistechiave(Root root, const std::string& path);
// The value `name` ("" the key's unnamed value) of the key, read as `kind`; `fallback` when the
// key or the value cannot be read.
Value leggivalore(Root root, const std::string& path, const std::string& name, Kind kind,
                  const Value& fallback);
// The names of the key's subkeys in enumeration order; empty when the key does not open.
std::vector<std::string> elencachiavi(Root root, const std::string& path);

} // namespace reg
