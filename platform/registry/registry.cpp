#include "platform/registry/registry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>

namespace reg {

// This system keeps no registry: only the keys put in the stand-in open.

namespace {

struct Key
{
    std::vector<std::string> subkeys;         // names as put, in the order put
    std::map<std::string, std::string> texts; // by lower-case name
};

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Keys
{
    std::mutex lock;
    std::map<std::pair<Root, std::string>, Key> byPath; // by lower-case path
};

Keys& keys()
{
    static Keys k;
    return k;
}

// The key at `path`, made with the keys above it; `k.lock` is held.
Key& made(Keys& k, Root root, const std::string& path)
{
    std::string above;
    Key* key = &k.byPath[{root, ""}];
    size_t from = 0;
    while (!path.empty() && from <= path.size()) {
        const size_t at = std::min(path.find('\\', from), path.size());
        const std::string name = path.substr(from, at - from);
        const std::string here = from == 0 ? lower(name) : above + "\\" + lower(name);
        const bool listed = std::any_of(key->subkeys.begin(), key->subkeys.end(),
                                        [&](const std::string& s) { return lower(s) == lower(name); });
        if (!listed)
            key->subkeys.push_back(name);
        key = &k.byPath[{root, here}];
        above = here;
        from = at + 1;
    }
    return *key;
}

} // namespace

bool esistechiave(Root root, const std::string& path)
{
    Keys& k = keys();
    const std::lock_guard<std::mutex> guard(k.lock);
    return k.byPath.count({root, lower(path)}) > 0;
}

Value leggivalore(Root root, const std::string& path, const std::string& name, Kind kind,
                  const Value& fallback)
{
    Keys& k = keys();
    const std::lock_guard<std::mutex> guard(k.lock);
    const auto key = k.byPath.find({root, lower(path)});
    if (kind != Kind::Text || key == k.byPath.end())
        return fallback;
    const auto text = key->second.texts.find(lower(name));
    if (text == key->second.texts.end())
        return fallback;
    Value v;
    v.text = text->second;
    return v;
}

std::vector<std::string> elencachiavi(Root root, const std::string& path)
{
    Keys& k = keys();
    const std::lock_guard<std::mutex> guard(k.lock);
    const auto key = k.byPath.find({root, lower(path)});
    return key == k.byPath.end() ? std::vector<std::string>{} : key->second.subkeys;
}

void putKey(Root root, const std::string& path)
{
    Keys& k = keys();
    const std::lock_guard<std::mutex> guard(k.lock);
    made(k, root, path);
}

void putText(Root root, const std::string& path, const std::string& name, const std::string& text)
{
    Keys& k = keys();
    const std::lock_guard<std::mutex> guard(k.lock);
    made(k, root, path).texts[lower(name)] = text;
}

void clearKeys()
{
    Keys& k = keys();
    const std::lock_guard<std::mutex> guard(k.lock);
    k.byPath.clear();
}

} // namespace reg
