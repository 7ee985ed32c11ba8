#include "platform/vb/paths.h"

#include "platform/vb/kept_listings.h"
#include "platform/vb/posix_io_private.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vb {

namespace {

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool exists(const std::string& path)
{
    struct stat st
    {
    };
    return io::PathAt(path).stat(st, false);
}

// The listings kept while a KeptListings lives on this thread (see kept_listings.h): each
// folder's entries as a listing read them, and its size then.
struct KeptListing
{
    std::string folder;
    std::optional<long long> size;
    std::vector<std::string> names;
};
thread_local int keptDepth = 0;
thread_local std::vector<KeptListing> keptListings;

KeptListing* keptListing(const std::string& folder)
{
    if (keptDepth == 0)
        return nullptr;
    for (KeptListing& k : keptListings)
        if (k.folder == folder)
            return &k;
    return nullptr;
}

// A folder whose name matches are looked for: opened once, when its size or its entries are
// first wanted, and closed with it; one that cannot be opened is looked up by its path. A folder
// given open is used, and left open, as it is.
class Folder
{
public:
    explicit Folder(const std::string& path, int open = -1, bool owned = true)
        : path_(path), fd_(open), tried_(open >= 0), owned_(owned)
    {
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder()
    {
        if (fd_ >= 0 && owned_)
            ::close(fd_);
    }
    const std::string& path() const { return path_; }
    // The open folder, -1 when it cannot be opened.
    int descriptor()
    {
        if (!tried_) {
            tried_ = true;
            fd_ = io::openFile(path_, O_RDONLY | O_NONBLOCK | O_DIRECTORY);
        }
        return fd_;
    }
    // The open folder to list from its start: a folder given open (a held one, which others
    // list too) is opened again through its descriptor, so that its listing has a position of
    // its own; -1 when it cannot be opened. Closed by the caller when not the folder's own.
    int listing()
    {
        const int fd = descriptor();
        if (fd < 0 || owned_)
            return fd;
        return io::openFileAt(fd, ".", O_RDONLY | O_NONBLOCK | O_DIRECTORY);
    }
    bool owned() const { return owned_; }
    // The folder's size, none when it cannot be found; found once.
    std::optional<long long> size()
    {
        if (sized_)
            return size_;
        sized_ = true;
        struct stat st
        {
        };
        const int fd = descriptor();
        if (fd >= 0 ? ::fstat(fd, &st) != 0 : !io::PathAt(path_).stat(st, true))
            return size_;
        size_ = static_cast<long long>(st.st_size);
        return size_;
    }
    // The entry `name` of the folder, its link not followed: false with errno set when it
    // cannot be looked at.
    bool look(const std::string& name, struct stat& st)
    {
        const int fd = descriptor();
        if (fd >= 0)
            return ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        const std::string path = path_ + "/" + name;
        return io::PathAt(path).stat(st, false);
    }

private:
    const std::string& path_;
    int fd_;
    bool tried_;
    bool owned_;
    bool sized_ = false;
    std::optional<long long> size_;
};

// Whether trying each spelling of a name with `letters` letters costs less than listing the
// folder: a few spellings always do; more do in a folder whose entries take more room than
// about a hundred bytes a spelling (a folder of one file per document), never past 16 letters.
bool spellingsCheaper(Folder& folder, std::size_t letters, const KeptListing* kept)
{
    if (letters <= 3)
        return true;
    if (letters > 16)
        return false;
    const std::optional<long long> size = kept ? kept->size : folder.size();
    return size && (100LL << letters) <= *size;
}

// The entries of `folder` whose names match `name` without regard to case, found by trying
// every spelling of its letters where that costs less than a listing. None when listing is
// cheaper, or when one lookup failed other than for a missing entry (a folder that cannot be
// searched but perhaps listed): the folder is listed then.
std::optional<std::vector<std::string>> spellingsFound(Folder& folder, std::string_view name,
                                                       const KeptListing* kept)
{
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return std::nullopt;
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            letters.push_back(i);
    }
    if (!spellingsCheaper(folder, letters.size(), kept))
        return std::nullopt;
    std::vector<std::string> found;
    std::string spelt(name);
    for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const char c = name[letters[k]];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            spelt[letters[k]] = mask & (1u << k) ? static_cast<char>(lower - 'a' + 'A') : lower;
        }
        struct stat st
        {
        };
        if (folder.look(spelt, st))
            found.push_back(spelt);
        else if (errno != ENOENT)
            return std::nullopt;
    }
    return found;
}

// Each entry's name of the open folder `fd` given to `take`, read in blocks up to the end of
// the listing or its first failure.
template <class Take> void eachListedName(int fd, Take take)
{
    alignas(dirent64) char block[32768];
    for (;;) {
        const ssize_t n = ::getdents64(fd, block, sizeof block);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(block + at);
            take(e->d_name);
            at += e->d_reclen;
        }
    }
}

// The entries of the open folder `fd` whose names match `name` without regard to case.
std::vector<std::string> listedMatches(int fd, std::string_view name)
{
    std::vector<std::string> matches;
    eachListedName(fd, [&](const char* entry) {
        if (equalNoCase(entry, name))
            matches.emplace_back(entry);
    });
    return matches;
}

// Every entry of the open folder `fd`, read as listedMatches reads them.
std::vector<std::string> listedNames(int fd)
{
    std::vector<std::string> names;
    eachListedName(fd, [&](const char* entry) { names.emplace_back(entry); });
    return names;
}

// The entries of `folder` whose names match `name` without regard to case: from its kept
// listing, or listed now (and kept while listings are kept); none when it cannot be opened.
std::vector<std::string> folderMatches(Folder& folder, std::string_view name, KeptListing* kept)
{
    std::vector<std::string> matches;
    if (!kept) {
        const int fd = folder.listing();
        if (fd < 0)
            return matches;
        if (keptDepth > 0) {
            const std::optional<long long> size = folder.size();
            keptListings.push_back({folder.path(), size, listedNames(fd)});
            kept = &keptListings.back();
        } else {
            matches = listedMatches(fd, name);
        }
        if (!folder.owned())
            io::closeFile(fd);
        if (!kept)
            return matches;
    }
    for (const std::string& n : kept->names)
        if (equalNoCase(n, name))
            matches.push_back(n);
    return matches;
}

// The entries of `folder` whose names match `name` without regard to case.
std::vector<std::string> matchesOf(Folder& folder, std::string_view name)
{
    KeptListing* kept = keptListing(folder.path());
    // A file about to be created is looked for without listing a folder of many entries.
    if (auto found = spellingsFound(folder, name, kept))
        return *found;
    return folderMatches(folder, name, kept);
}

// findName once the name as given is known not to be there.
std::string matchedName(Folder& folder, std::string_view name)
{
    const std::vector<std::string> matches = matchesOf(folder, name);
    if (matches.empty())
        return std::string(name);
    return *std::min_element(matches.begin(), matches.end());
}

// The real folder of `folder` named `name` without regard to case, to go down through: the name
// as given when it is one, else the first in name order of those that match and are folders (a
// link in the name's place is passed over: it is never followed below a held folder); empty when
// there is none.
std::string folderNamed(Folder& folder, const std::string& name)
{
    struct stat st
    {
    };
    if (folder.look(name, st) && S_ISDIR(st.st_mode))
        return name;
    std::vector<std::string> folders;
    for (const std::string& match : matchesOf(folder, name))
        if (match != name && folder.look(match, st) && S_ISDIR(st.st_mode))
            folders.push_back(match);
    return folders.empty() ? std::string() : *std::min_element(folders.begin(), folders.end());
}

// resolveUnder for the names `rest` below a held folder (`held`, at `path` as it was held): each
// name matched once, through the descriptor of the folder reached before it, no link followed;
// a folder reached that the program holds, whatever letters reached it, goes on as that folder,
// named as it was held, so that every later open of the path goes through its descriptor. A
// name that matches no folder to go through leaves it and the names after it as given: their
// open says what it finds.
std::string resolvedBelow(std::shared_ptr<const io::HeldDescriptor> held, std::string path,
                          const std::string& rest)
{
    std::vector<std::string> names;
    for (std::size_t from = 0; from < rest.size();) {
        const std::size_t slash = std::min(rest.find('/', from), rest.size());
        names.push_back(rest.substr(from, slash - from));
        from = slash + 1;
    }
    int fd = held->fd;
    int own = -1;
    std::size_t i = 0;
    for (; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name == "..")
            break; // refused by the open, never above the held folder
        Folder folder(path, fd, false);
        if (i + 1 == names.size()) {
            struct stat st
            {
            };
            const std::string found = folder.look(name, st) ? name : matchedName(folder, name);
            path += '/';
            path += found;
            ++i;
            break;
        }
        // The name as given, when a real folder is there; else one matched.
        constexpr int asFolder = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOFOLLOW;
        std::string next = name;
        int opened = io::openFileAt(fd, next, asFolder);
        if (opened < 0) {
            next = folderNamed(folder, name);
            if (next.empty() || next == name)
                break;
            opened = io::openFileAt(fd, next, asFolder);
            if (opened < 0)
                break;
        }
        std::string heldPath;
        if (auto inner = io::heldAs(opened, heldPath)) {
            ::close(opened);
            io::closeFile(own);
            own = -1;
            held = std::move(inner);
            fd = held->fd;
            path = std::move(heldPath);
        } else {
            io::closeFile(own);
            own = fd = opened;
            path += '/';
            path += next;
        }
    }
    io::closeFile(own);
    for (; i < names.size(); ++i) {
        path += '/';
        path += names[i];
    }
    return path;
}

} // namespace

KeptListings::KeptListings()
{
    ++keptDepth;
}

KeptListings::~KeptListings()
{
    if (--keptDepth == 0)
        keptListings.clear();
}

void forgetKeptListings()
{
    keptListings.clear();
}

bool isSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string findName(const std::string& folder, std::string_view name)
{
    const std::string given(name);
    if (exists(folder + "/" + given))
        return given;
    Folder listed(folder);
    return matchedName(listed, name);
}

std::string childPath(Err& err, const std::string& folder, std::string_view name)
{
    if (!isSafeName(name)) {
        err.raise(ErrorCode::BadFileName, folder + "/" + std::string(name));
        return {};
    }
    return folder + "/" + findName(folder, name);
}

std::string resolveUnder(const std::string& base, std::string_view relative)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    std::string path = base;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!parts.empty()) {
        std::string whole = path;
        for (const std::string& part : parts) {
            whole += '/';
            whole += part;
        }
        std::string rest;
        std::string heldPath;
        if (auto held = io::heldAbove(whole, rest, &heldPath))
            return rest.empty() ? heldPath : resolvedBelow(std::move(held), heldPath, rest);
    }
    // Outside every held folder. Where every name is there as given, each one matches itself: the
    // whole path found once tells so for all of them, and its folder opened (and kept open for the
    // last name's match) for all but the last.
    if (!parts.empty()) {
        std::string folder = path;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            folder += '/';
            folder += parts[i];
        }
        const std::string whole = folder + "/" + parts.back();
        if (exists(whole))
            return whole;
        // A folder whose listing is kept was opened when it was listed.
        const bool kept = keptListing(folder) != nullptr;
        const int fd = parts.size() == 1 || kept
                           ? -1
                           : io::openFile(folder, O_RDONLY | O_NONBLOCK | O_DIRECTORY);
        if (parts.size() == 1 || kept || fd >= 0) {
            Folder listed(folder, fd);
            return folder + "/" + matchedName(listed, parts.back());
        }
    }
    for (const std::string& part : parts) {
        const std::string name = findName(path, part);
        path += '/';
        path += name;
    }
    return path;
}

} // namespace vb
