/*
 * Records, while a piece of work runs on a folder, the order in which bytes, names and flushes
 * change, then works out from that record what a power cut could have left. startLog stores the
 * starting state and hooks in told; atChange and told number the events, and capture and list file
 * what they see under the current number. endLog unhooks and writes the record as text, which the
 * Cuts constructor reads back field by field in the same order. For a cut at an event, Cuts takes
 * as durable what was flushed at an earlier event, and builds states where the rest is dropped,
 * kept or torn by page. The recording half shares one global journal, so startLog comes first and
 * endLog last.
 */
#include "platform/testing/power_cut.h"

#include "platform/testing/byte_log.h"
#include "platform/vb/change_points.h"
#include "platform/vb/posix_io_private.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ambtest::powercut {

namespace {

// The child's log. Events are numbered from 1 (0: the state the work started from); what is
// seen at an event is the state just before it: at a change, before the change is made.
struct Log
{
    std::string root;
    // Goes up only in event(); versions, flushes and listings are stored in rising order of it,
    // which the searches in Cuts rely on.
    int event = 0;
    std::vector<int> changes;
    // Device and inode to id. A renamed file keeps its id, and several hard links to one file
    // share one.
    std::map<std::pair<dev_t, ino_t>, int> ids; // the files alive now
    // Indexed by id: pairs of event and whole contents, with a new entry only when the contents
    // differ from the last one.
    std::vector<std::vector<std::pair<int, std::string>>> versions;
    std::vector<std::vector<int>> flushes;
    // Pairs of event and names relative to the root, each name with its file's id, or -1 for a
    // folder.
    std::vector<std::pair<int, std::map<std::string, int>>> listings;
    // Pairs of event and the folder flushed, relative to the root; the root itself is the empty
    // name.
    std::vector<std::pair<int, std::string>> folderFlushes;
    int changing = -1; // our descriptor of the file the last change wrote
    // The hook that was set before ours: told calls it first, and endLog puts it back.
    vb::OrderPoint before = nullptr;
};

// Set from startLog to endLog and null otherwise. Apart from logging(), the functions that use it
// expect it to be set.
Log* journal = nullptr;

// The file's id, given out on first sight. A file that list() has forgotten gets a new id when its
// inode number turns up again, so the old file's versions are not mixed with the new one's.
int idOf(const struct stat& st)
{
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    if (const auto it = journal->ids.find(key); it != journal->ids.end())
        return it->second;
    // The id is an index into both versions and flushes, so the two must grow together.
    const int id = static_cast<int>(journal->versions.size());
    journal->versions.emplace_back();
    journal->flushes.emplace_back();
    journal->ids.emplace(key, id);
    return id;
}

// The bytes the file holds now, as a version of it when they changed.
void capture(int descriptor)
{
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // idOf may add an element and move the outer vector, so it has to run before the reference is
    // taken.
    auto& versions = journal->versions[static_cast<std::size_t>(idOf(st))];
    std::string bytes = bytesOf(descriptor, st.st_size);
    // A file seen at events 3 and 5 with the same bytes has one version, at 3; a lookup at 5 still
    // finds it, as it takes the last version at or before the event.
    if (versions.empty() || versions.back().second != bytes)
        versions.emplace_back(journal->event, std::move(bytes));
}

// The path relative to the root: empty for the root itself, "\x01" for a path that is not under
// it.
std::string under(const std::string& path)
{
    if (path == journal->root)
        return {};
    // The slash is checked too, so that with the root /a/b the path /a/bc counts as outside, while
    // /a/b/c gives "c".
    if (path.size() > journal->root.size() &&
        path.compare(0, journal->root.size(), journal->root) == 0 &&
        path[journal->root.size()] == '/')
        return path.substr(journal->root.size() + 1);
    return "\x01"; // outside the root
}

// The names under the root now; files no longer named are forgotten (their inode may be
// reused by another).
void list()
{
    std::map<std::string, int> names;
    std::map<std::pair<dev_t, ino_t>, int> alive;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(journal->root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st
        {
        };
        // lstat does not follow links, so a symbolic link is neither folder nor regular file here
        // and stays out of the listing.
        if (::lstat(it->path().c_str(), &st) != 0)
            continue;
        const std::string name = under(it->path().string());
        if (S_ISDIR(st.st_mode)) {
            names[name] = -1;
        } else if (S_ISREG(st.st_mode)) {
            const int id = idOf(st);
            names[name] = id;
            alive.emplace(std::make_pair(st.st_dev, st.st_ino), id);
        }
    }
    // The file being changed may have lost its name already. Our descriptor keeps its inode in
    // use, so its id must stay as well, or the next capture would file its bytes under a new id.
    if (journal->changing >= 0) {
        struct stat st
        {
        };
        if (::fstat(journal->changing, &st) == 0)
            alive.emplace(std::make_pair(st.st_dev, st.st_ino), idOf(st));
    }
    journal->ids = std::move(alive);
    // Stored only when the names differ from the last listing, so the last listing always equals
    // the names just read, which told and startLog use straight after.
    if (journal->listings.empty() || journal->listings.back().second != names)
        journal->listings.emplace_back(journal->event, std::move(names));
}

// A new event: what the change before it wrote is seen now, and the names.
void event(bool change)
{
    // Raised first, so that capture and list file what they find under the new number.
    ++journal->event;
    if (journal->changing >= 0) {
        capture(journal->changing);
        // A new change ends the watch on the file of the one before. At a flush the descriptor is
        // kept, since the same change may still write more, which the next event then captures.
        if (change) {
            ::close(journal->changing);
            journal->changing = -1;
        }
    }
    // Comes after the capture and the close: a file with no name left is forgotten here once no
    // descriptor of ours holds it.
    list();
}

// The hook set by startLog. A Writing event only notes which file to look at later; a flush takes
// an event number, stores the bytes as they are, then records the flush under that same number.
void told(int descriptor, vb::OrderEvent what)
{
    if (journal->before)
        journal->before(descriptor, what);
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0)
        return;
    const bool folder = S_ISDIR(st.st_mode);
    if (what == vb::OrderEvent::FileSystemFlushed) {
        // Every file and folder under the root is on the disk as it is now.
        event(false);
        // The names were listed by the call to event just above, so this covers the folder as it
        // is at the flush.
        for (const auto& [name, id] : journal->listings.back().second) {
            if (id < 0) {
                journal->folderFlushes.emplace_back(journal->event, name);
                continue;
            }
            const int fd = ::open((journal->root + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            // The bytes must be stored under this event before the flush counts, because
            // durableVersion turns a flush into the version current at its event.
            capture(fd);
            journal->flushes[static_cast<std::size_t>(id)].push_back(journal->event);
            ::close(fd);
        }
        // The listing does not hold the root itself, so its flush is added by hand under the empty
        // name.
        journal->folderFlushes.emplace_back(journal->event, std::string());
        return;
    }
    if (what == vb::OrderEvent::Writing) {
        // A change of the bytes: seen at the next event. One of a folder's names is seen by
        // the listing.
        if (!folder && journal->changing < 0)
            journal->changing = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        // Takes no event number, so the bytes are seen only at the next flush, change or endLog.
        return;
    }
    event(false);
    if (folder) {
        const std::string name = under(vb::io::pathOfDescriptor(descriptor));
        // A flush of a folder outside the root says nothing about the names under it.
        if (name != "\x01")
            journal->folderFlushes.emplace_back(journal->event, name);
        return;
    }
    // A file with no name under the root gets an id and versions too, but no listing leads to it,
    // so it does not reach a state.
    if (S_ISREG(st.st_mode)) {
        capture(descriptor);
        journal->flushes[static_cast<std::size_t>(idOf(st))].push_back(journal->event);
    }
}

// FNV-1a over the bytes, going on from `h`, so that several strings can be chained into one value;
// the multiplication is meant to wrap.
std::uint64_t digest(const std::string& bytes, std::uint64_t h)
{
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string baseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a/b/c" gives "a/b" and "a" gives "", the name under which folder flushes hold the root.
std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

long long environmentNumber(const char* name, long long otherwise)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return otherwise;
    char* end = nullptr;
    const long long n = std::strtoll(value, &end, 10);
    // Text that does not start with a number gives `otherwise`; "12x" gives 12.
    return end != value ? n : otherwise;
}

} // namespace

// Reads with pread, which leaves the file offset alone: a duplicated descriptor shares its offset
// with the work's own, and moving it would send the work's next read or write elsewhere.
std::string bytesOf(int descriptor, long long size)
{
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        // End of file or an error ends the read; the result is then cut to the bytes really read.
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void startLog(const std::string& root)
{
    journal = new Log;
    // under() compares paths as text, so the root must be in normal form with no slash at its end:
    // "/tmp/x/./y/" becomes "/tmp/x/y".
    journal->root = std::filesystem::path(root).lexically_normal().string();
    while (journal->root.size() > 1 && journal->root.back() == '/')
        journal->root.pop_back();
    // The state the work starts from is taken as on the disk.
    list();
    // The event is still 0, so these versions are stored at 0, which durableVersion takes as being
    // on the disk without any flush.
    for (const auto& [name, id] : journal->listings.back().second)
        if (id >= 0) {
            const std::string path = journal->root + "/" + name;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                capture(fd);
                ::close(fd);
            }
        }
    // Hooked in last, so that nothing is told before the starting state is complete.
    journal->before = vb::setOrderPoint(&told);
}

bool logging()
{
    return journal != nullptr;
}

// To be called before the change is made: the event then shows the state a cut just before it
// would find, and its number is kept as the n-th change for Cuts::before.
void atChange()
{
    event(true);
    journal->changes.push_back(journal->event);
}

std::string endLog()
{
    vb::setOrderPoint(journal->before);
    // One more event, so that what the last change wrote is captured. Its number is the highest
    // one and stands for the end of the work.
    event(true);
    std::string out;
    // The order and the counts written from here on are what the Cuts constructor reads; a field
    // changed on one side must change on the other. Ids are not written, being the position in the
    // list.
    putNumber(out, journal->event);
    putNumber(out, static_cast<std::int64_t>(journal->changes.size()));
    for (const int e : journal->changes)
        putNumber(out, e);
    putNumber(out, static_cast<std::int64_t>(journal->versions.size()));
    for (std::size_t id = 0; id < journal->versions.size(); ++id) {
        putNumber(out, static_cast<std::int64_t>(journal->versions[id].size()));
        for (const auto& [e, bytes] : journal->versions[id]) {
            putNumber(out, e);
            putText(out, bytes);
        }
        putNumber(out, static_cast<std::int64_t>(journal->flushes[id].size()));
        for (const int e : journal->flushes[id])
            putNumber(out, e);
    }
    putNumber(out, static_cast<std::int64_t>(journal->listings.size()));
    for (const auto& [e, names] : journal->listings) {
        putNumber(out, e);
        putNumber(out, static_cast<std::int64_t>(names.size()));
        for (const auto& [name, id] : names) {
            putText(out, name);
            putNumber(out, id);
        }
    }
    putNumber(out, static_cast<std::int64_t>(journal->folderFlushes.size()));
    for (const auto& [e, name] : journal->folderFlushes) {
        putNumber(out, e);
        putText(out, name);
    }
    // The pointer is null again afterwards, so logging() turns false and startLog may begin a new
    // log.
    delete std::exchange(journal, nullptr);
    return out;
}

Cuts::Cuts(std::string root, const std::string& log, int changes)
    : root_(std::move(root)), changes_(changes)
{
    seed_ = static_cast<std::uint64_t>(environmentNumber("AMB_POWER_CUT_SEED", 1));
    const long long asked = environmentNumber("AMB_POWER_CUTS", -1);
    // Unset or negative gives 0, "0" gives -1 and "20" gives 20. statesAt makes 1 + extra_ random
    // states: one, none and twenty-one.
    extra_ = asked < 0 ? 0 : asked == 0 ? -1 : static_cast<int>(asked);
    random_.seed(seed_);
    LogReader in{log};
    events_ = static_cast<int>(in.number());
    // A negative count is taken as 0, as it would otherwise become a huge size in the cast.
    changeEvents_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, in.number())));
    for (int& e : changeEvents_)
        e = static_cast<int>(in.number());
    files_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, in.number())));
    for (File& f : files_) {
        f.versions.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, in.number())));
        for (Version& v : f.versions) {
            v.event = static_cast<int>(in.number());
            v.bytes = in.text();
        }
        f.flushes.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, in.number())));
        for (int& e : f.flushes)
            e = static_cast<int>(in.number());
        if (!in.ok)
            return;
    }
    listings_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, in.number())));
    for (auto& [e, names] : listings_) {
        e = static_cast<int>(in.number());
        const std::int64_t n = in.number();
        // Stops once the reader fails, so that a wrong count does not keep the loop running on a
        // log that has ended.
        for (std::int64_t i = 0; in.ok && i < n; ++i) {
            std::string name = in.text();
            names[name] = static_cast<int>(in.number());
        }
    }
    folderFlushes_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, in.number())));
    for (auto& [e, name] : folderFlushes_) {
        e = static_cast<int>(in.number());
        name = in.text();
    }
    // The log must be read to its last byte without error and hold the `changes` the caller
    // counted. At least one listing is needed too, since namesAt steps back from the place it
    // finds.
    valid_ = in.ok && in.at == log.size() && !listings_.empty() &&
             static_cast<int>(changeEvents_.size()) == changes_;
}

const Cuts::Listing& Cuts::namesAt(int at) const
{
    // Finds the first listing after `at` and steps back one: with listings at 0, 4 and 7, a cut at
    // 5 gets the one of 4. `at` must not be negative.
    const auto it = std::upper_bound(listings_.begin(), listings_.end(), at,
                                     [](int e, const auto& l) { return e < l.first; });
    return std::prev(it)->second; // the first is the work's start, at 0
}

Cuts::Listing Cuts::strictNamesAt(int at) const
{
    // Each folder's names as its last flush before `at` left them, else as the work found them.
    const auto namesOf = [&](const std::string& folder) {
        // 0 is the work's start, whose names count as on the disk. The flushes are in event order,
        // so the last match is the newest; one at `at` itself has not happened yet for this cut.
        int flushed = 0;
        for (const auto& [e, name] : folderFlushes_)
            if (e < at && name == folder)
                flushed = e;
        Listing in;
        for (const auto& [name, id] : namesAt(flushed))
            if (!name.empty() && parentOf(name) == folder)
                in.emplace(name, id);
        return in;
    };
    Listing names;
    // Walks down from the root, so what a folder holds appears only if the folder's own name is
    // durable in its parent. A file moved from folder a to folder b, with only b flushed since,
    // appears under both names.
    std::vector<std::string> folders{""};
    while (!folders.empty()) {
        const std::string folder = folders.back();
        folders.pop_back();
        for (const auto& [name, id] : namesOf(folder)) {
            names.emplace(name, id);
            if (id < 0)
                folders.push_back(name);
        }
    }
    return names;
}

// The index of the newest version at or before `at`, or -1 when the file had not been seen by
// then.
int Cuts::currentVersion(int file, int at) const
{
    const auto& versions = files_[static_cast<std::size_t>(file)].versions;
    int found = -1;
    for (std::size_t v = 0; v < versions.size() && versions[v].event <= at; ++v)
        found = static_cast<int>(v);
    return found;
}

int Cuts::durableVersion(int file, int at) const
{
    const File& f = files_[static_cast<std::size_t>(file)];
    int flushed = 0; // the work's start is on the disk
    // A flush counts only for later cuts. With versions at 0, 4 and 7 and a flush at 5, a cut at 5
    // still finds version 0 on the disk, and a cut at 6 finds version 1, the one of event 4.
    for (const int e : f.flushes)
        if (e < at)
            flushed = e;
    // A file made by the work and never flushed holds nothing on the disk.
    if (flushed == 0 && (f.versions.empty() || f.versions.front().event != 0))
        return -1;
    return currentVersion(file, flushed);
}

const std::string& Cuts::bytesOf(int file, int version) const
{
    // Version -1 reads as empty contents; static, so that the reference returned stays valid.
    static const std::string none;
    return version >= 0 ? files_[static_cast<std::size_t>(file)]
                              .versions[static_cast<std::size_t>(version)]
                              .bytes
                        : none;
}

// The pages that differ from version `from` in any version up to `to`, not only in the last: a
// page changed and then changed back was written too, and may be on the disk in its middle form.
std::vector<long long> Cuts::changedPages(int file, int from, int to) const
{
    std::vector<long long> pages;
    const std::string& base = bytesOf(file, from);
    std::size_t longest = base.size();
    for (int v = from + 1; v <= to; ++v)
        longest = std::max(longest, bytesOf(file, v).size());
    const auto page = static_cast<std::size_t>(pageSize);
    for (std::size_t p = 0; p * page < longest; ++p) {
        const auto slice = [&](const std::string& bytes) {
            // A page past the end gives an empty slice, so growing or shrinking counts as a
            // change: from two full pages to three, page 2 is listed.
            return p * page < bytes.size() ? std::string_view(bytes).substr(p * page, page)
                                           : std::string_view();
        };
        for (int v = from + 1; v <= to; ++v)
            if (slice(bytesOf(file, v)) != slice(base)) {
                pages.push_back(static_cast<long long>(p));
                break;
            }
    }
    return pages;
}

std::string Cuts::torn(int file, const std::vector<int>& pages) const
{
    // `pages` holds a version for each page, and the newest of them sets the file's length. Pages
    // past the end of the list come from that version too.
    const int latest = pages.empty() ? -1 : *std::max_element(pages.begin(), pages.end());
    // Starts as zeros, which remain where the version picked for a page is too short to have it. A
    // file rewritten from one page to three, with only page 0 from the new version, is three pages
    // long with two of zeros.
    std::string out(bytesOf(file, latest).size(), '\0');
    const auto page = static_cast<std::size_t>(pageSize);
    for (std::size_t p = 0; p * page < out.size(); ++p) {
        const std::string& from = bytesOf(file, p < pages.size() ? pages[p] : latest);
        if (p * page < from.size())
            out.replace(p * page, std::min({page, from.size() - p * page, out.size() - p * page}),
                        from, p * page, page);
    }
    return out;
}

CutState Cuts::build(int at, const Listing& names, const std::map<int, int>& chosen,
                     const std::string& what, const std::map<int, std::vector<int>>& pages) const
{
    CutState state;
    state.what = what;
    for (const auto& [name, id] : names) {
        if (id < 0) {
            state.folders.insert(name);
            continue;
        }
        // Torn pages win over a chosen version, and a file in neither map gets what its last flush
        // left. Names sharing an id get the same bytes.
        if (const auto t = pages.find(id); t != pages.end()) {
            state.files[name] = torn(id, t->second);
            continue;
        }
        const auto it = chosen.find(id);
        state.files[name] = bytesOf(id, it != chosen.end() ? it->second : durableVersion(id, at));
    }
    return state;
}

// True the first time a state is met by this object, whatever its description says. It also
// records the state, so asking twice about the same one gives false the second time.
bool Cuts::fresh(const CutState& state)
{
    std::uint64_t h = 14695981039346656037ull;
    // The zero bytes, the mark between folders and files, and the size before the contents keep
    // different states from running together into the same bytes.
    for (const std::string& folder : state.folders)
        h = digest(folder + '\0', h);
    h = digest("\x02", h);
    for (const auto& [name, bytes] : state.files)
        h = digest(bytes, digest(name + '\0' + std::to_string(bytes.size()) + '\0', h));
    return met_.insert(h).second;
}

std::vector<CutState> Cuts::statesAt(int at, const std::string& moment, bool many)
{
    std::vector<CutState> states;
    const Listing& names = namesAt(at);
    // What a kill there leaves, judged by the kill test itself.
    std::map<int, int> all;
    std::vector<int> pending; // the files named whose last change is not on the disk
    for (const auto& [name, id] : names)
        if (id >= 0) {
            const int now = currentVersion(id, at);
            all[id] = now;
            // Unequal means newer than the durable one, so a pending file has a real version at
            // the cut and at least two versions to choose from. The search keeps a file with two
            // names from being entered twice.
            if (now != durableVersion(id, at) &&
                std::find(pending.begin(), pending.end(), id) == pending.end())
                pending.push_back(id);
        }
    // The result is not needed: the call marks this state as met, so that a state below that comes
    // out the same is not returned.
    fresh(build(at, names, all, {}));

    const std::string seed = "; seed " + std::to_string(seed_);
    const auto nameOf = [&](int id) {
        std::string found;
        for (const auto& [name, file] : names)
            if (file == id)
                found += (found.empty() ? "" : "=") + name;
        return found;
    };
    // What the state lost of the cut's: the files not as the cut found them, the names gone,
    // the names back.
    const auto lost = [&](const Listing& in, const std::map<int, int>& chosen) {
        std::string dropped, gone, back;
        for (const int id : pending)
            if (const auto it = chosen.find(id); it == chosen.end() || it->second != all[id])
                dropped += (dropped.empty() ? "" : ", ") + nameOf(id);
        for (const auto& [name, id] : names)
            if (!in.count(name))
                gone += (gone.empty() ? "" : ", ") + name;
        for (const auto& [name, id] : in)
            if (!names.count(name))
                back += (back.empty() ? "" : ", ") + name;
        std::string said;
        if (!dropped.empty())
            said += "; not on the disk: " + dropped;
        if (!gone.empty())
            said += "; names not on the disk: " + gone;
        if (!back.empty())
            said += "; names still on the disk: " + back;
        return said;
    };
    const auto add = [&](const Listing& in, const std::map<int, int>& chosen, std::string what,
                         const std::map<int, std::vector<int>>& pages = {}) {
        // A torn file is not counted as kept whole, so lost() names it among the files not on the
        // disk.
        std::map<int, int> whole = chosen;
        for (const auto& [id, p] : pages)
            whole.erase(id);
        CutState state =
            build(at, in, chosen, moment + ": " + what + lost(in, whole) + seed, pages);
        if (fresh(state))
            states.push_back(std::move(state));
    };
    // Of a file torn, the pages as before the cut, in ranges ("pages 0, 3-13").
    const auto pagesNamed = [](const std::vector<long long>& pages) {
        std::string said;
        for (std::size_t k = 0; k < pages.size();) {
            std::size_t end = k;
            while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1)
                ++end;
            said += (said.empty() ? "" : ", ") + std::to_string(pages[k]) +
                    (end > k ? "-" + std::to_string(pages[end]) : "");
            k = end + 1;
        }
        return said;
    };
    // The version of each page of `id`: of the k-th page its unflushed changes wrote,
    // `version(k)`; of the others, which all its versions hold alike, the one at the cut.
    const auto pagesOf = [&](int id, const std::vector<long long>& changed,
                             const std::function<int(std::size_t k)>& version) {
        // Gaps are filled with the version at the cut: for changed pages 1 and 3 the list is cut,
        // version(0), cut, version(1). `version` is called once for each changed page, in order,
        // which the random draws below depend on.
        std::vector<int> pages;
        for (std::size_t k = 0; k < changed.size(); ++k) {
            const auto p = static_cast<std::size_t>(changed[k]);
            if (pages.size() <= p)
                pages.resize(p + 1, all[id]);
            pages[p] = version(k);
        }
        return pages;
    };
    const std::string atCut = "the names as at the cut";
    add(strictNamesAt(at), {},
        "every unflushed change dropped, the names as the folders' last flushes left them");
    add(names, {}, "every unflushed change dropped, " + atCut);
    std::map<int, int> counters;
    for (const int id : pending)
        if (baseName(nameOf(id)) == "ambrelo.tot")
            counters[id] = all[id];
    if (!counters.empty())
        add(names, counters, "only the counters file kept, " + atCut);
    // Needed before going on: with no pending file, max_element below would have nothing to point
    // to and the modulo would divide by zero.
    if (pending.empty())
        return states;
    // Kept alone: the file written last, which stands on the others when any does.
    std::vector<int> one;
    if (many) {
        one = pending;
    } else {
        const auto lastWritten = [&](int id) {
            return files_[static_cast<std::size_t>(id)]
                .versions[static_cast<std::size_t>(all[id])]
                .event;
        };
        one.push_back(*std::max_element(pending.begin(), pending.end(), [&](int a, int b) {
            return lastWritten(a) < lastWritten(b);
        }));
    }
    const Listing strict = strictNamesAt(at);
    for (const int id : one) {
        add(names, {{id, all[id]}}, "only " + nameOf(id) + " kept, " + atCut);
        // Looked for by id as well, since a renamed file may still stand under its old name there.
        // If it is not there at all, keeping its bytes would show nowhere in the state.
        if (strict.count(nameOf(id)) || std::any_of(strict.begin(), strict.end(),
                                                    [&](const auto& e) { return e.second == id; }))
            add(strict, {{id, all[id]}},
                "only " + nameOf(id) + " kept, the names as the folders' last flushes left them");
    }
    std::vector<int> dropped;
    if (many) {
        dropped = pending;
    } else {
        // The draws come from one seeded sequence, so a draw added or moved here changes the
        // random states after it for the same seed.
        dropped.push_back(pending[random_() % pending.size()]);
    }
    for (const int id : dropped) {
        std::map<int, int> kept = all;
        // Left out of the map, the file falls back in build() to its last flushed version.
        kept.erase(id);
        add(names, kept, "all kept but " + nameOf(id) + ", " + atCut);
    }
    // Torn: of the pages its unflushed changes wrote, the first kept alone, or all but the
    // first; the other files kept.
    for (const int id : one) {
        const int from = durableVersion(id, at);
        const std::vector<long long> changed = changedPages(id, from, all[id]);
        // Tearing is by whole pages, so a file with a single changed page can only be kept or
        // dropped, as the states above have it.
        if (changed.size() < 2)
            continue;
        const std::vector<long long> first(changed.begin(), changed.begin() + 1);
        const std::vector<long long> rest(changed.begin() + 1, changed.end());
        add(names, all,
            nameOf(id) + " torn: page " + pagesNamed(first) + " kept, pages " + pagesNamed(rest) +
                " not on the disk, the others kept, " + atCut,
            {{id, pagesOf(id, changed, [&](std::size_t k) { return k == 0 ? all[id] : from; })}});
        add(names, all,
            nameOf(id) + " torn: page " + pagesNamed(first) + " not on the disk, pages " +
                pagesNamed(rest) + " kept, the others kept, " + atCut,
            {{id, pagesOf(id, changed, [&](std::size_t k) { return k == 0 ? from : all[id]; })}});
    }
    // Random subsets: each file as after any of its changes since its last flush, the names of
    // any moment since a folder was last flushed, or as the folders' flushes left them.
    int lastFolderFlush = 0;
    for (const auto& [e, name] : folderFlushes_)
        if (e < at)
            lastFolderFlush = e;
    for (int k = 0; k < 1 + extra_; ++k) {
        std::map<int, int> chosen;
        std::map<int, std::vector<int>> pages;
        std::string what = "a random subset kept, page by page (";
        for (const int id : pending) {
            const int from = durableVersion(id, at);
            const int to = all[id];
            const std::vector<long long> changed = changedPages(id, from, to);
            std::vector<long long> old, newer;
            const std::vector<int> picked = pagesOf(id, changed, [&](std::size_t p) {
                // Any version from the durable one to the one at the cut, both included: from 1 to
                // 3 the draw is 0, 1 or 2 and gives 1, 2 or 3. Pages are drawn apart, so one file
                // can mix several versions.
                const int v =
                    from + static_cast<int>(random_() % static_cast<std::uint64_t>(to - from + 1));
                (v == to ? newer : old).push_back(changed[p]);
                return v;
            });
            chosen[id] = to;
            pages[id] = picked;
            what += nameOf(id) +
                    (old.empty()     ? " kept"
                     : newer.empty() ? " as before the cut"
                                     : " torn, pages " + pagesNamed(old) + " as before the cut") +
                    "; ";
        }
        Listing in;
        if (random_() % 3 == 0) {
            in = strictNamesAt(at);
            what += "the names as the folders' last flushes left them)";
        } else {
            // With the last folder flush at 4 and the cut at 7 the draw is 4 to 7. A draw of 4 is
            // raised to 5 for the lookup, the first moment after that flush.
            const int namesFrom =
                lastFolderFlush +
                static_cast<int>(random_() % static_cast<std::uint64_t>(at - lastFolderFlush + 1));
            in = namesAt(std::max(namesFrom, lastFolderFlush + 1));
            what += "the names as at event " + std::to_string(namesFrom) + ")";
        }
        add(in, chosen, what, pages);
    }
    return states;
}

// The cuts around the n-th change, counted from 1; any n past the last change gives the end of the
// work.
std::vector<CutState> Cuts::before(int n)
{
    if (!valid_ || n < 1 || none())
        return {};
    if (n > changes_)
        return statesAt(events_, "a power cut once the work ended", extra_ > 0);
    const std::string of = " of " + std::to_string(changes_);
    const int change = changeEvents_[static_cast<std::size_t>(n - 1)];
    std::vector<CutState> states =
        statesAt(change, "a power cut before change " + std::to_string(n) + of, extra_ > 0);
    // Just after the change, when flushes come before the next one.
    if (change + 1 < events_ && (static_cast<std::size_t>(n) >= changeEvents_.size() ||
                                 changeEvents_[static_cast<std::size_t>(n)] != change + 1))
        for (CutState& s : statesAt(change + 1,
                                    "a power cut just after change " + std::to_string(n) + of +
                                        ", before the flushes after it",
                                    extra_ > 0))
            states.push_back(std::move(s));
    return states;
}

std::vector<CutState> Cuts::betweenEvents()
{
    std::vector<CutState> states;
    if (!valid_ || !longRun())
        return states;
    // With changes at 3 and 7, of the events 3 to 8 only 5 and 6 are left for this loop.
    for (int e = 1; e <= events_; ++e) {
        // The kill points and the moments just after each change are seen by before().
        if (std::find(changeEvents_.begin(), changeEvents_.end(), e) != changeEvents_.end() ||
            std::find(changeEvents_.begin(), changeEvents_.end(), e - 1) != changeEvents_.end())
            continue;
        for (CutState& s : statesAt(e,
                                    "a power cut before event " + std::to_string(e) + " of " +
                                        std::to_string(events_) + " (a flush)",
                                    true))
            states.push_back(std::move(s));
    }
    return states;
}

// Whether the folder as it stands now equals a state already met. It goes through fresh(), so the
// present state is recorded too and a second call on an unchanged folder gives true.
bool Cuts::metBefore()
{
    CutState state;
    const std::filesystem::path root(root_);
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Relative to the root, as the log names them; spelled otherwise, the same state would
        // give another digest.
        const std::string name = it->path().lexically_relative(root).string();
        if (it->is_directory(ec))
            state.folders.insert(name);
        else if (it->is_regular_file(ec)) {
            std::ifstream in(it->path(), std::ios::binary);
            state.files[name] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return !fresh(state);
}

void Cuts::putIn(const CutState& state) const
{
    // Empties the root but keeps the folder itself, so that nothing from an earlier state or run
    // is mixed with this one.
    for (const auto& e : std::filesystem::directory_iterator(root_))
        std::filesystem::remove_all(e.path());
    // Made on their own, as a folder with no file in it would otherwise be lost; missing parents
    // are made along the way.
    for (const std::string& folder : state.folders)
        std::filesystem::create_directories(root_ + "/" + folder);
    for (const auto& [name, bytes] : state.files) {
        const std::filesystem::path path = root_ + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace ambtest::powercut
