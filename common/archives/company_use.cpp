#include "common/archives/company_use.h"

namespace amb::archives {

vb::FileLock useCompany(vb::Err& err, const std::string& countersPath)
{
    return vb::FileLock(err, countersPath, companyUseOffset, 1, vb::LockMode::Shared);
}

vb::FileLock companyAlone(vb::Err& err, const std::string& countersPath)
{
    return vb::FileLock(err, countersPath, companyUseOffset, 1, vb::LockMode::Exclusive,
                        vb::LockWait{1, 0});
}

} // namespace amb::archives
