#include "platform/vb/file_identity.h"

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
    if (::fstat(file.descriptor(), &open) != 0 || ::stat(file.path().c_str(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace vb
