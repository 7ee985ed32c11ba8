/*
 * Lowers the soft file-size limit for the object's life, then puts back the limit and the signal
 * handling it found.
 */
#include "platform/testing/file_size_limit.h"

#include <csignal>

namespace ambtest {

FileSizeLimit::FileSizeLimit(long long bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0)
        return;
    // Under its default action SIGXFSZ would end the process; ignored, the write fails with EFBIG.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (active_)
        setrlimit(RLIMIT_FSIZE, &previous_);
    if (previousHandler_ != SIG_ERR)
        std::signal(SIGXFSZ, previousHandler_);
}

} // namespace ambtest
