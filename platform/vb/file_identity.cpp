/*
 * Tells whether a path still leads to an open file by comparing what the descriptor and the name
 * each refer to.
 */
#include "platform/vb/file_identity.h"

#include "platform/vb/posix_io_private.h"

#include <sys/stat.h>

namespace vb {

bool stillAtPath(const RandomFile& file)
{
    if (!file.isOpen())
        return false;
    struct stat open
    {
    };
    struct stat named
    {
    };
    if (::fstat(file.descriptor(), &open) != 0 || !io::PathAt(file.path()).stat(named, true))
        return false;
    // Inode numbers are unique only within one device, so both must match.
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace vb
