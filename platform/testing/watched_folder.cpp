/*
 * Puts an inotify watch on a folder and on each folder below it, then turns the queued events into
 * lines of a verb and a path. The constructor fills the table from watch descriptor to relative
 * path that touched() reads. If a watch cannot be set the descriptor is closed and touched()
 * returns an empty list, so watching() has to be checked first.
 */
#include "platform/testing/watched_folder.h"

#include <cerrno>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace ambtest {

namespace {

constexpr uint32_t watchedEvents = IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CREATE |
                                   IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                   IN_MOVE_SELF;

// Bits are tested one by one because the kernel may add flags such as IN_ISDIR to the event's own
// bit.
const char* eventName(uint32_t mask)
{
    if (mask & IN_OPEN)
        return "open";
    if (mask & IN_ACCESS)
        return "read";
    if (mask & IN_MODIFY)
        return "write";
    if (mask & IN_ATTRIB)
        return "change";
    if (mask & IN_CREATE)
        return "create";
    if (mask & IN_DELETE)
        return "remove";
    if (mask & (IN_MOVED_FROM | IN_MOVED_TO))
        return "rename";
    if (mask & IN_DELETE_SELF)
        return "remove";
    return "rename";
}

} // namespace

WatchedFolder::WatchedFolder(const std::string& folder)
{
    // Non-blocking, so that the read loop in touched() ends once the queue is empty instead of
    // waiting for the next event.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    const auto watch = [this](const std::string& path, const std::string& below) {
        const int wd = ::inotify_add_watch(fd_, path.c_str(), watchedEvents | IN_ONLYDIR);
        if (wd < 0)
            return false;
        watches_.emplace_back(wd, below);
        return true;
    };
    std::error_code ec;
    // A watch does not reach into subfolders, hence the walk. is_directory() follows links, so
    // is_symlink() is needed to keep linked folders out.
    bool all = watch(folder, "");
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         all && !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            all = watch(it->path().string(),
                        std::filesystem::relative(it->path(), folder, ec).string());
    if (!all || ec) {
        ::close(fd_);
        fd_ = -1;
    }
    // The walk above opened and read the folders: that is not told.
    (void)touched();
}

WatchedFolder::~WatchedFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::vector<std::string> WatchedFolder::touched()
{
    std::vector<std::string> done;
    if (fd_ < 0)
        return done;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            // IN_IGNORED only says that a watch has ended. An overflow means lost events, so it
            // gets a line and cannot pass for an untouched folder.
            if (e->mask & (IN_IGNORED | IN_Q_OVERFLOW)) {
                if (e->mask & IN_Q_OVERFLOW)
                    done.emplace_back("overflow");
                continue;
            }
            std::string where;
            for (const auto& [wd, below] : watches_)
                if (wd == e->wd)
                    where = below;
            // An event on a watched folder itself carries no name: it gives "open ." for the top
            // one and "open a" for a subfolder a, while a file b in that gives "open a/b".
            const std::string name = e->len ? std::string(e->name) : std::string();
            if (!name.empty())
                where = where.empty() ? name : where + "/" + name;
            done.push_back(std::string(eventName(e->mask)) + " " + (where.empty() ? "." : where));
        }
    }
    return done;
}

} // namespace ambtest
