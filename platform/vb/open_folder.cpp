#include "platform/vb/open_folder.h"

#include "platform/vb/posix_io_private.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace vb {

namespace {

// Records why the folder at `path` could not be opened (`failure`, an errno): a link in its place
// (`link`, which sets `linkRefused`), no folder there, or the system's reason.
void notOpened(Err& err, const std::string& path, int failure, bool link, bool& linkRefused)
{
    if (link) {
        linkRefused = true;
        err.raise(ErrorCode::PathFileAccess, path, 0, io::linkRefused);
        return;
    }
    // No folder there, as a listing says it.
    if (failure == ENOENT || failure == ENOTDIR)
        err.raise(ErrorCode::PathNotFound, path);
    else
        io::raiseOpenError(err, failure, path);
}

} // namespace

OpenFolder::OpenFolder(Err& err, std::string path, FolderLink link, FolderMissing missing)
    : path_(std::move(path))
{
    const bool refuseLink = link == FolderLink::Refused;
    // Made by its own name: a link already there is not followed by mkdir, and the open below
    // refuses it.
    if (missing == FolderMissing::Made) {
        const io::PathAt at(path_);
        if (!at.reached()) {
            io::raiseOpenError(err, errno, path_);
            return;
        }
        // A folder made is a change of its parent, whose new name the next barrier puts on the
        // disk.
        struct stat st
        {
        };
        if (::fstatat(at.folder(), at.name(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            (void)io::beforeFolderChange(-1, path_, false);
        if (::mkdirat(at.folder(), at.name(), 0777) != 0 && errno != EEXIST) {
            io::raiseOpenError(err, errno, path_);
            return;
        }
    }
    fd_ = io::openFile(path_, O_RDONLY | O_DIRECTORY | O_NONBLOCK | (refuseLink ? O_NOFOLLOW : 0));
    if (fd_ >= 0)
        return;
    const int failure = errno;
    struct stat st
    {
    };
    // Opened for a folder without following a link, a link gives ENOTDIR: the entry tells.
    notOpened(err, path_, failure,
              refuseLink && (failure == ENOTDIR || failure == ELOOP) &&
                  io::PathAt(path_).stat(st, false) && S_ISLNK(st.st_mode),
              linkRefused_);
}

OpenFolder::OpenFolder(Err& err, const OpenFolder& parent, const std::string& name,
                       FolderMissing missing)
    : path_(parent.pathOf(name))
{
    if (!parent.isOpen()) {
        err.raise(ErrorCode::PathNotFound, path_);
        return;
    }
    const int dir = parent.descriptor();
    if (missing == FolderMissing::Made) {
        struct stat st
        {
        };
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            (void)io::beforeFolderChange(dir, name, false);
        if (::mkdirat(dir, name.c_str(), 0777) != 0 && errno != EEXIST) {
            io::raiseOpenError(err, errno, path_);
            return;
        }
    }
    fd_ = io::openFileAt(dir, name, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOFOLLOW);
    if (fd_ >= 0)
        return;
    const int failure = errno;
    struct stat st
    {
    };
    notOpened(err, path_, failure,
              (failure == ENOTDIR || failure == ELOOP) &&
                  ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                  S_ISLNK(st.st_mode),
              linkRefused_);
}

OpenFolder::~OpenFolder()
{
    io::closeFile(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      linkRefused_(other.linkRefused_)
{
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept
{
    if (this != &other) {
        io::closeFile(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        linkRefused_ = other.linkRefused_;
    }
    return *this;
}

std::string OpenFolder::pathOf(std::string_view name) const
{
    return path_ + "/" + std::string(name);
}

} // namespace vb
