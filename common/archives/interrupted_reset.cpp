/*
 * Recognises an interrupted reset by the mere presence of the journal, whose content is not read
 * here, and words the notice that names the company by its code.
 */
#include "common/archives/interrupted_reset.h"

#include "common/archives/companies.h"
#include "platform/vb/files.h"

namespace amb::archives {

bool resetInterrupted(const vb::Installation& install, int company)
{
    return vb::fileExists(install.companyFile(company, resetJournalName));
}

std::string resetInterruptedText(int company)
{
    return "L'azzeramento annuale dell'azienda " + companyCode(company) +
           " è stato interrotto prima del termine: ripeterlo dal programma principale per "
           "completarlo";
}

} // namespace amb::archives
