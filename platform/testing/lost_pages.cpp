/*
 * Keeps, for each file changed in the child, a copy of what the disk holds, and turns the pages
 * that failed flushes lost into a log from which the parent rebuilds the files. The hooks `told`
 * and `wrote` share one `Following`: a write makes pages dirty, a flush brings them into the copy,
 * and flushFailed() moves them to the lost ones. endPages() compares the lost pages with the files
 * and writes the log, which the LostPages constructor reads back. The parent then has its own hook
 * for later writes, and put() does both kinds of restart.
 */
#include "platform/testing/lost_pages.h"

#include "platform/testing/byte_log.h"
#include "platform/testing/power_cut.h"
#include "platform/vb/change_points.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ambtest::powercut {

namespace {

// The child's view of one file: the bytes the disk holds (as far as its flushes tell), the pages
// written since its last flush, and the pages a failed flush lost.
struct Followed
{
    // Starts as the file's content when first met; told() brings it up to date at a flush that
    // finds dirty pages.
    std::string disk;
    // A page is in `dirty` or in `lost`, not in both: wrote() moves it here, flushFailed() moves
    // it to `lost`.
    std::set<long long> dirty;
    std::set<long long> lost;
};

struct Following
{
    std::string root;
    std::map<std::pair<dev_t, ino_t>, Followed> files;
    vb::OrderPoint orderBefore = nullptr;
    vb::WrittenPoint writtenBefore = nullptr;
};

// Set from followPages() to endPages(). told() and wrote() use it without a check, so it has to
// exist before they are installed and outlast them.
Following* following = nullptr;

// The call inside is qualified because the plain name would find this one-argument function, which
// hides the other. A failed fstat gives the same empty string as an empty file.
std::string bytesOf(int descriptor)
{
    struct stat st
    {
    };
    return ::fstat(descriptor, &st) == 0 ? powercut::bytesOf(descriptor, st.st_size)
                                         : std::string();
}

// The file of the open descriptor, met for the first time now: the disk holds what it holds now,
// before the change about to be made (or, for one first met after a change, what that left).
Followed* followed(int descriptor)
{
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    // Device and inode identify the file, so several descriptors on it share one entry and a
    // rename does not lose it.
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    auto it = following->files.find(key);
    if (it == following->files.end())
        it = following->files.emplace(key, Followed{bytesOf(descriptor), {}, {}}).first;
    return &it->second;
}

// The last page may be short, and a page that starts at or past the end is empty; the test on `at`
// keeps substr from throwing there.
std::string pageOf(const std::string& bytes, long long page)
{
    const auto at = static_cast<std::size_t>(page * pageSize);
    return at < bytes.size() ? bytes.substr(at, static_cast<std::size_t>(pageSize)) : std::string();
}

void told(int descriptor, vb::OrderEvent what)
{
    // The earlier hook goes first: if it calls flushFailed() for this descriptor, `dirty` is
    // already empty below and nothing of that flush enters the disk copy.
    if (following->orderBefore)
        following->orderBefore(descriptor, what);
    // Here followed() is called for its effect, copying a file not met yet before the write
    // changes it. Other events are taken as a flush.
    if (what == vb::OrderEvent::Writing) {
        (void)followed(descriptor);
        return;
    }
    Followed* f = followed(descriptor);
    if (f == nullptr || f->dirty.empty())
        return;
    // What the flush wrote: the pages written since the last one, the length as it is now.
    const std::string now = bytesOf(descriptor);
    f->disk.resize(now.size(), '\0');
    for (const long long p : f->dirty) {
        const std::string page = pageOf(now, p);
        f->disk.replace(static_cast<std::size_t>(p * pageSize), page.size(), page);
    }
    f->dirty.clear();
}

void wrote(int descriptor, long long offset, long long length)
{
    if (following->writtenBefore)
        following->writtenBefore(descriptor, offset, length);
    Followed* f = followed(descriptor);
    if (f == nullptr || length <= 0)
        return;
    // The range ends at the page of the last byte: two bytes written at pageSize - 1 touch pages 0
    // and 1, while pageSize bytes written at 0 touch page 0 alone.
    for (long long p = offset / pageSize; p <= (offset + length - 1) / pageSize; ++p) {
        f->dirty.insert(p);
        // The page waits for the disk again, and the next flush copies it whole, including what
        // had been lost in it.
        f->lost.erase(p);
    }
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The page as the disk holds it, in the room the file's page takes now: cut to it, or filled
// with zeros where the disk holds less.
std::string asOnTheDisk(const std::string& disk, std::size_t room)
{
    // With 10 bytes on the disk and a room of 30, the result is those 10 and 20 zeros; with 50 on
    // the disk, the first 30.
    std::string page = disk.substr(0, room);
    page.resize(room, '\0');
    return page;
}

// The parent's hook is a plain function pointer and cannot capture its object, so it finds it
// here; one LostPages follows at a time.
LostPages* followingWrites = nullptr;
vb::WrittenPoint writesBefore = nullptr;

} // namespace

void followPages(const std::string& root)
{
    following = new Following;
    following->root = root;
    following->orderBefore = vb::setOrderPoint(&told);
    following->writtenBefore = vb::setWrittenPoint(&wrote);
}

void flushFailed(int descriptor)
{
    if (following == nullptr)
        return;
    if (Followed* f = followed(descriptor)) {
        // Added to what earlier failed flushes lost. The disk copy stays untouched, so it still
        // has the older bytes of these pages.
        f->lost.insert(f->dirty.begin(), f->dirty.end());
        f->dirty.clear();
    }
}

std::string endPages()
{
    std::string out;
    if (following == nullptr)
        return out;
    // The hooks are put back before `following` is deleted below, since they would go on using it.
    vb::setOrderPoint(following->orderBefore);
    vb::setWrittenPoint(following->writtenBefore);
    std::vector<std::pair<std::string, std::map<long long, std::string>>> lost;
    std::error_code ec;
    const std::filesystem::path root(following->root);
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st
        {
        };
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const auto f = following->files.find(std::make_pair(st.st_dev, st.st_ino));
        if (f == following->files.end() || f->second.lost.empty())
            continue;
        const std::string now = fileBytes(it->path().string());
        std::map<long long, std::string> pages;
        for (const long long p : f->second.lost) {
            const std::string page = pageOf(now, p);
            const std::string disk = asOnTheDisk(pageOf(f->second.disk, p), page.size());
            // Pages that read the same either way are left out, as are those past the file's
            // present end, where both sides are empty.
            if (disk != page)
                pages.emplace(p, disk);
        }
        if (!pages.empty())
            lost.emplace_back(it->path().lexically_relative(root).string(), std::move(pages));
    }
    // The log holds the number of files, then for each its name, its number of pages, and each
    // page's number and bytes. The LostPages constructor reads in this order, so the two must
    // change together.
    putNumber(out, static_cast<std::int64_t>(lost.size()));
    for (const auto& [name, pages] : lost) {
        putText(out, name);
        putNumber(out, static_cast<std::int64_t>(pages.size()));
        for (const auto& [p, bytes] : pages) {
            putNumber(out, p);
            putText(out, bytes);
        }
    }
    delete std::exchange(following, nullptr);
    return out;
}

LostPages::LostPages(std::string root, const std::string& log) : root_(std::move(root))
{
    LogReader in{log};
    const std::int64_t count = log.empty() ? 0 : in.number();
    for (std::int64_t k = 0; in.ok && k < count; ++k) {
        const std::string name = in.text();
        File file;
        const std::int64_t pages = in.number();
        for (std::int64_t i = 0; in.ok && i < pages; ++i) {
            const long long p = in.number();
            file.disk[p] = in.text();
        }
        const std::string path = root_ + "/" + name;
        struct stat st
        {
        };
        if (!in.ok || ::lstat(path.c_str(), &st) != 0)
            continue;
        file.device = st.st_dev;
        file.inode = st.st_ino;
        const std::string now = fileBytes(path);
        // `left` gets exactly the pages of `disk`; put() counts on that when it calls left.at(p).
        for (const auto& [p, bytes] : file.disk)
            file.left[p] = pageOf(now, p);
        files_.emplace(name, std::move(file));
    }
}

void LostPages::follow()
{
    // The hook keeps this object's address, so stopFollowing() must come before the object goes
    // away.
    followingWrites = this;
    writesBefore = vb::setWrittenPoint([](int descriptor, long long offset, long long length) {
        if (writesBefore)
            writesBefore(descriptor, offset, length);
        struct stat st
        {
        };
        if (followingWrites == nullptr || length <= 0 || ::fstat(descriptor, &st) != 0)
            return;
        for (auto& [name, file] : followingWrites->files_)
            if (file.device == st.st_dev && file.inode == st.st_ino)
                for (long long p = offset / pageSize; p <= (offset + length - 1) / pageSize; ++p)
                    file.written.insert(p);
    });
}

void LostPages::stopFollowing()
{
    vb::setWrittenPoint(writesBefore);
    writesBefore = nullptr;
    followingWrites = nullptr;
}

bool LostPages::restartAfterFollowing()
{
    return put(true);
}

bool LostPages::restartNow()
{
    return put(false);
}

bool LostPages::put(bool followed)
{
    bool changed = false;
    for (const auto& [name, file] : files_) {
        const std::string path = root_ + "/" + name;
        struct stat st
        {
        };
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (followed && (st.st_dev != file.device || st.st_ino != file.inode))
            continue;
        std::string bytes = fileBytes(path);
        bool put = false;
        for (const auto& [p, disk] : file.disk) {
            const std::string now = pageOf(bytes, p);
            // Both tests are needed: a write of the same bytes shows in `written` alone, and a
            // change that did not pass through the hook shows only against `left`.
            if (followed && (file.written.count(p) || now != file.left.at(p)))
                continue;
            // Sized to the page in the file, so the file's length does not change.
            const std::string page = asOnTheDisk(disk, now.size());
            if (page == now)
                continue;
            bytes.replace(static_cast<std::size_t>(p * pageSize), page.size(), page);
            put = true;
        }
        if (!put)
            continue;
        // This truncates the existing file instead of making another, so its device and inode
        // still match the ones kept.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        changed = true;
    }
    return changed;
}

} // namespace ambtest::powercut
