#include "shell/ambdemo/demo_vat.h"

#include "common/archives/code_tables.h"
#include "common/archives/takings_columns.h"
#include "common/archives/takings_file.h"
#include "common/archives/vat_register_settings.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

namespace {

// The takings of the 10th of every month up to today's (of today in this month when the 10th
// is still to come): line 1 at the ordinary rate, line 2 at the reduced one.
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
        const int giorno = month == today.month() && today.day() < 10 ? today.day() : 10;
        amb::records::RecCorrispettivo day;
        if (cor.day(month, giorno, day) == vb::ReadStatus::Failed)
            return cannotRead(err, path);
        day.importo[0] = 1220.00;
        day.importo[1] = 550.00;
        day.annotazioni = "Incasso del negozio";
        if (!cor.putDay(month, giorno, day))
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
        return cannotWrite(err, ilm);
    return std::nullopt;
}

// The register settings as a new user finds them: the company's heading lines on the VAT
// printouts; the non-taxable and exempt codes of both sides classed so, the entries the settings
// window shows "0" and the others never set; the takings register on its default columns.
std::optional<std::string> addRegisterSettings(const vb::Installation& install, int company)
{
    vb::Err err;
    const DemoCompany& c = demoCompany();
    amb::archives::IntestazioneIva itv;
    itv.righe = {c.denominazione, c.indirizzo, c.citta};
    const std::string itvPath = install.companyFile(company, "ambrelo.itv");
    if (!itv.scrivi(err, itvPath))
        return cannotWrite(err, itvPath);

    using amb::archives::FlagCodiciIva;
    using amb::archives::TipoOperazione;
    FlagCodiciIva ilx;
    for (size_t n = 1; n <= 12; ++n) {
        ilx.flagaliquote[n].fill("0");
        ilx.flagesenzioni[n].fill("0");
    }
    // Each exemption's class at its own code: on each side the exemptions take the codes after
    // that side's rates in the code tables, and the file holds codes 1 to 16.
    auto classes = [&](std::span<const DemoExemption> codes, size_t first, size_t side) {
        for (size_t k = 0; k < codes.size() && first + k < ilx.flagesenzioni.size(); ++k) {
            const size_t code = first + k;
            if (codes[k].tipo == TipoOperazione::NonImponibile)
                ilx.flagesenzioni[code][side] = std::to_string(FlagCodiciIva::nonImponibile);
            else if (codes[k].tipo == TipoOperazione::Esente)
                ilx.flagesenzioni[code][side] = std::to_string(FlagCodiciIva::esente);
        }
    };
    classes(demoExemptionsIssued(), static_cast<size_t>(codiceAgricolo) + 1, 0);
    classes(demoExemptionsReceived(), static_cast<size_t>(codiceDetraibileParziale) + 1, 1);
    const std::string ilxPath = install.companyFile(company, "ambrelo.ilx");
    if (!ilx.scrivi(err, ilxPath))
        return cannotWrite(err, ilxPath);

    amb::archives::CodeTables tables;
    tables.leggitabelle(install.companyFile(company, "ambrelo.tab"));
    const auto itc = amb::archives::ColonneCorrispettivi::predefinite(tables);
    const std::string itcPath = install.companyFile(company, "ambrelo.itc");
    if (!itc.scrivi(err, itcPath))
        return cannotWrite(err, itcPath);
    return std::nullopt;
}

} // namespace

std::optional<std::string> addDemoVat(const vb::Installation& install, int company,
                                      const vb::Date& today)
{
    if (auto failure = addTakings(install, company, today))
        return failure;
    if (auto failure = addRegisterSettings(install, company))
        return failure;
    return addFlatRate(install, company);
}

} // namespace ambdemo
