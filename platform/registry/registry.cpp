/*
 * Answers registry reads from a list of keys in memory that is filled through testing::Contents.
 * Reads and writes run under one lock, taken by the public calls and by put(); find() and make()
 * expect it to be held already, since the mutex is not recursive. Values are kept as raw bytes and
 * get a kind only when read, so a stored number can also be read as a text.
 */
#include "platform/registry/registry.h"
#include "platform/registry/testing/registry_contents.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace reg {

// This system keeps no registry: no key opens, unless a test has given the stand-in keys
// (testing::Contents).

namespace {

struct Key
{
    Root root;
    std::string path;   // as made, for listing
    std::string folded; // lower case, for finding
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> values;
};

// Works byte by byte, so the length stays the same; elencachiavi() relies on that to cut both
// spellings at one position. The lambda takes an unsigned char because tolower() is undefined for
// most negative values.
std::string fold(const std::string& s)
{
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::mutex& storeLock()
{
    static std::mutex m;
    return m;
}

// Keys stand in the order they were made, which is also the listing order. Adding one can move the
// others in memory, so a Key pointer or reference holds only until the next push_back or clear.
std::vector<Key>& store()
{
    static std::vector<Key> keys;
    return keys;
}

Key* find(Root root, const std::string& path)
{
    const std::string f = fold(path);
    for (Key& k : store())
        if (k.root == root && k.folded == f)
            return &k;
    return nullptr;
}

// Makes the key and the keys above it ("" the root itself), the upper ones first.
Key& make(Root root, const std::string& path)
{
    if (Key* k = find(root, path))
        return *k;
    // The recursion ends at the empty path: "A\B" adds "", then "A", then "A\B".
    if (!path.empty()) {
        const std::size_t slash = path.rfind('\\');
        make(root, slash == std::string::npos ? std::string() : path.substr(0, slash));
    }
    store().push_back({root, path, fold(path), {}});
    return store().back();
}

// Takes the lock itself, so the caller must not hold it. A name already there in any case gets the
// new data and keeps its place and first spelling.
void put(Root root, const std::string& path, const std::string& name,
         std::vector<std::uint8_t> data)
{
    const std::lock_guard<std::mutex> lock(storeLock());
    Key& k = make(root, path);
    const std::string f = fold(name);
    for (auto& [n, d] : k.values)
        if (fold(n) == f) {
            d = std::move(data);
            return;
        }
    k.values.emplace_back(name, std::move(data));
}

// The sizes of the readers' buffers: a value that does not fit is not read.
constexpr std::size_t textBuffer = 1024;
constexpr std::size_t bytesBuffer = 4096;

} // namespace

bool esistechiave(Root root, const std::string& path)
{
    const std::lock_guard<std::mutex> lock(storeLock());
    return find(root, path) != nullptr;
}

Value leggivalore(Root root, const std::string& path, const std::string& name, Kind kind,
                  const Value& fallback)
{
    const std::lock_guard<std::mutex> lock(storeLock());
    const Key* k = find(root, path);
    if (k == nullptr)
        return fallback;
    const std::string f = fold(name);
    for (const auto& [n, data] : k->values) {
        if (fold(n) != f)
            continue;
        // Starts from the fallback, so the members that `kind` does not fill come back as the
        // caller gave them.
        Value v = fallback;
        switch (kind) {
        case Kind::Text:
            // A value of no bytes passes this check and gives an empty text, not the fallback.
            if (data.size() > textBuffer)
                return fallback;
            // The count includes the ending zero, which is dropped.
            v.text.assign(data.begin(), data.empty() ? data.end() : data.end() - 1);
            return v;
        case Kind::Bytes:
            if (data.size() > bytesBuffer)
                return fallback;
            v.bytes = data;
            return v;
        case Kind::Number: {
            if (data.size() > 4)
                return fallback;
            // Lowest byte first, missing upper bytes zero: {1, 2} reads as 1 + 2 * 256 = 513, and
            // four bytes of 255 as -1.
            std::uint32_t u = 0;
            for (std::size_t i = 0; i < data.size(); ++i)
                u |= static_cast<std::uint32_t>(data[i]) << (8 * i);
            v.number = static_cast<std::int32_t>(u);
            return v;
        }
        }
        return fallback;
    }
    return fallback;
}

std::vector<std::string> elencachiavi(Root root, const std::string& path)
{
    const std::lock_guard<std::mutex> lock(storeLock());
    std::vector<std::string> names;
    if (find(root, path) == nullptr)
        return names;
    const std::string parent = fold(path);
    for (const Key& k : store()) {
        // The root key has no backslash in its path, so without the empty check it would be listed
        // as its own subkey.
        if (k.root != root || k.folded.empty() || k.folded == parent)
            continue;
        const std::size_t slash = k.folded.rfind('\\');
        const std::string above =
            slash == std::string::npos ? std::string() : k.folded.substr(0, slash);
        // Under "identities", "Identities\{B}" gives "{B}", while "Identities\{B}\Software" has
        // "identities\{b}" above it and is passed over.
        if (above == parent)
            names.push_back(slash == std::string::npos ? k.path : k.path.substr(slash + 1));
    }
    return names;
}

namespace testing {

// All Contents objects share one store: making a second while the first lives empties it, and so
// does the end of either.
Contents::Contents()
{
    const std::lock_guard<std::mutex> lock(storeLock());
    store().clear();
}

Contents::~Contents()
{
    const std::lock_guard<std::mutex> lock(storeLock());
    store().clear();
}

void Contents::key(Root root, const std::string& path)
{
    const std::lock_guard<std::mutex> lock(storeLock());
    make(root, path);
}

void Contents::text(Root root, const std::string& path, const std::string& name,
                    const std::string& value)
{
    std::vector<std::uint8_t> data(value.begin(), value.end());
    data.push_back(0);
    put(root, path, name, std::move(data));
}

void Contents::number(Root root, const std::string& path, const std::string& name,
                      std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    put(root, path, name,
        {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
         static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
}

void Contents::bytes(Root root, const std::string& path, const std::string& name,
                     const std::vector<std::uint8_t>& value)
{
    put(root, path, name, value);
}

} // namespace testing

} // namespace reg
