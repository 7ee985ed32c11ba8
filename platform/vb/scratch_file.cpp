/*
 * Keeps temporary data under one folder, either as a single nameless file or as a named directory.
 * The file is opened by the first append, and each append returns the offset that a later read
 * needs to find the same bytes. Reads and writes pass explicit positions, so they share no file
 * cursor, only the descriptor and the running size.
 */
#include "platform/vb/scratch_file.h"

#include "platform/vb/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

// An anonymous file in `folder`: one the system makes with no name where it can, else one made
// under a name of its own and unnamed at once.
int anonymousFileIn(const std::string& folder)
{
    int fd;
#ifdef O_TMPFILE
    do {
        fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    // These three errors mean O_TMPFILE is not supported here, so the named route below is tried;
    // any other failure returns with errno intact for the caller to report.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
#endif
    std::string name = folder + "/.ambrelo-lavoro-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.c_str());
    return fd;
}

} // namespace

std::string ScratchFile::folder()
{
    const char* set = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored, so the result does not depend on the current
    // directory.
    return set != nullptr && set[0] == '/' ? std::string(set) : std::string("/tmp");
}

ScratchFile::~ScratchFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

long long ScratchFile::append(Err& err, std::string_view bytes)
{
    if (fd_ < 0) {
        fd_ = anonymousFileIn(folder());
        if (fd_ < 0) {
            err.raiseErrno(errno, folder());
            return -1;
        }
    }
    const long long at = size_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(at + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so ENOSPC stands in for it.
        if (n <= 0) {
            err.raiseErrno(n < 0 ? errno : ENOSPC, folder());
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    // The size moves only after a complete write: if 20 of 50 bytes at offset 100 got written
    // before an error, the next append starts at 100 again and overwrites them.
    size_ += static_cast<long long>(bytes.size());
    return at;
}

std::string ScratchFile::read(Err& err, long long offset, long long length) const
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = fd_ < 0 ? -1
                                  : ::pread(fd_, bytes.data() + done, bytes.size() - done,
                                            static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err.raiseErrno(n < 0 ? (fd_ < 0 ? EBADF : errno) : EIO, folder());
            return {};
        }
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

ScratchFolder::ScratchFolder(Err& err)
{
    std::string name = ScratchFile::folder() + "/ambrelo-lavoro-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        err.raiseErrno(errno, ScratchFile::folder());
        return;
    }
    // Set only on success, so the destructor never removes a folder that was not made.
    path_ = name;
}

ScratchFolder::~ScratchFolder()
{
    if (path_.empty())
        return;
    Err err;
    if (!removeFolderTree(err, path_))
        err.dismiss("a work folder left in the folder of temporary files harms nothing");
}

} // namespace vb
