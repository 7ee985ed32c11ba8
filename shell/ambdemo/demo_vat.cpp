#include "shell/ambdemo/demo_vat.h"

#include "common/archives/code_tables.h"
#include "common/archives/takings_file.h"

namespace ambdemo {

namespace {

std::string cannotWrite(const std::string& path)
{
    return "Non è stato possibile scrivere il file " + path;
}

// The takings of the 10th of every month up to today's: line 1 at the ordinary rate, line 2 at
// the reduced one.
std::optional<std::string> addTakings(const vb::Installation& install, int company,
                                      const vb::Date& today)
{
    vb::Err err;
    if (!amb::archives::ensureTakingsYear(err, install, company, today.year()))
        return cannotWrite(err.file());
    amb::archives::TakingsFile cor(err);
    const std::string path = install.companyFile(
        company, *amb::archives::takingsFileName(today.ymd().substr(0, 4),
                                                 amb::archives::TakingsKind::ConIva));
    if (!cor.open(path))
        return cannotWrite(path);
    for (int month = 1; month <= today.month(); ++month) {
        amb::records::RecCorrispettivo day = cor.day(month, 10);
        day.importo[0] = 1220.00;
        day.importo[1] = 550.00;
        day.annotazioni = "Incasso del negozio";
        if (!cor.putDay(month, 10, day))
            return cannotWrite(path);
    }
    return std::nullopt;
}

std::optional<std::string> addFlatRate(const vb::Installation& install, int company)
{
    const std::string tab = install.companyFile(company, "ambrelo.tab");
    const std::string ilm = install.companyFile(company, "ambrelo.ilm");
    amb::archives::CodeTables t;
    t.leggitabelle(tab);
    if (t.readIlm(ilm) != amb::archives::CodeTables::ReadStatus::Ok)
        return "Non è stato possibile leggere il file " + ilm;
    auto code = t.vatCodeIssued(codiceAgricolo);
    code.agr = percentualeAgricola;
    t.setVatCodeIssued(codiceAgricolo, code);
    vb::Err err;
    if (!t.writeIlm(ilm, err))
        return cannotWrite(ilm);
    return std::nullopt;
}

} // namespace

std::optional<std::string> addDemoVat(const vb::Installation& install, int company,
                                      const vb::Date& today)
{
    if (auto failure = addTakings(install, company, today))
        return failure;
    return addFlatRate(install, company);
}

} // namespace ambdemo
