/*
 * Drops the drive from a PDF path, and stores a path in an invoice's second record.
 */
#include "common/invoices/pdf_path.h"

#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

namespace amb::invoices {

std::string percorsoPdfArchiviato(std::string path)
{
    if (path.size() >= 2 && path[1] == ':')
        path = path.substr(2);
    // Cut last, so the drive uses up none of the 60.
    return vb::left(path, 60);
}

bool registraPercorsoPdf(vb::Archive<records::RecFattura2>& f2e, long numreg,
                         const std::string& path)
{
    records::RecFattura2 letto;
    if (f2e.read(numreg, letto) == vb::ReadStatus::Failed)
        return false;
    // The untouched `letto` goes along to show saveChanges that only the path differs.
    records::RecFattura2 con = letto;
    con.percorsopdf = vb::left(path, 60);
    return vb::saveChanges(f2e, numreg, letto, con).status != vb::SaveStatus::Failed;
}

} // namespace amb::invoices
