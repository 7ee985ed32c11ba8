#include "common/archives/company_use.h"

namespace amb::archives {

std::string companyHoldPath(const std::string& countersPath)
{
    const std::string::size_type slash = countersPath.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : countersPath.substr(0, slash);
    return folder + ".lck";
}

vb::FileLock useCompany(vb::Err& err, const std::string& countersPath)
{
    return vb::FileLock::onLockFile(err, companyHoldPath(countersPath), vb::LockMode::Shared);
}

vb::FileLock companyAlone(vb::Err& err, const std::string& countersPath)
{
    return vb::FileLock::onLockFile(err, companyHoldPath(countersPath), vb::LockMode::Exclusive,
                                    vb::LockWait{1, 0});
}

} // namespace amb::archives
