#include "platform/vb/named_file.h"

#include "platform/vb/open_folder.h"
#include "platform/vb/posix_io_private.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

namespace vb {

namespace {

// The names of `path` below `folder` ("a/b", without empty names or "."), when it lies below it.
bool namesBelow(const std::string& path, const std::string& folder, std::string& rest)
{
    const std::size_t n = folder.size();
    if (n == 0 || path.size() <= n + 1 || path.compare(0, n, folder) != 0 || path[n] != '/')
        return false;
    rest.clear();
    std::size_t from = n + 1;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name = std::string_view(path).substr(from, slash - from);
        from = slash + 1;
        if (name.empty() || name == ".")
            continue;
        if (!rest.empty())
            rest += '/';
        rest += name;
    }
    return !rest.empty();
}

void refuse(Err& err, const std::string& path)
{
    err.raise(ErrorCode::PathFileAccess, path, 0, namedFileOutside);
}

} // namespace

std::string readNamedFile(Err& err, const Installation& install, const std::string& path,
                          long long limit)
{
    std::string bytes;
    std::string rest;
    // Below a folder the program holds: the layer reads it down from that folder.
    if (io::heldAbove(path, rest) && !rest.empty())
        return readFile(err, path, limit);
    if (!namesBelow(path, install.root(), rest)) {
        refuse(err, path);
        return bytes;
    }
    const OpenFolder root(err, install.root());
    if (!root.isOpen())
        return bytes;
    const int fd = io::openBeneath(root.descriptor(), rest, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        if (errno == EXDEV)
            refuse(err, path);
        else
            io::raiseOpenError(err, errno, path);
        return bytes;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        err.raiseErrno(errno, path);
    else if (!S_ISREG(st.st_mode))
        err.raise(ErrorCode::PathFileAccess, path, 0, io::notOrdinaryFile);
    else {
        // Blocking again: of the flags F_SETFL sets, O_NONBLOCK is the only one opened with.
        (void)::fcntl(fd, F_SETFL, 0);
        (void)io::readWhole(err, fd, path, limit, bytes);
    }
    io::closeFile(fd);
    return bytes;
}

} // namespace vb
