#include "platform/registry/registry.h"

namespace reg {

// This system keeps no registry: no key ever opens.

bool esistechiave(Root, const std::string&)
{
    return false;
}

Value leggivalore(Root, const std::string&, const std::string&, Kind, const Value& fallback)
{
    return fallback;
}

std::vector<std::string> elencachiavi(Root, const std::string&)
{
    return {};
}

} // namespace reg
