/*
 * Gathers what the record editor needs from the company and program folders into one
 * TabelleEditor, and rewrites comma rates in the shared code tables on the way. A file that cannot
 * be read adds a message to errori and loading goes on, so the caller gets a usable result and
 * must look at errori itself.
 */
#include "sales/ambfte/editor_tables.h"

#include "common/archives/installed_programs.h"
#include "common/archives/tribute_codes.h"
#include "common/printing/number_format.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace ambfte {

TabelleEditor caricatabfat(const vb::Installation& install, int company,
                           amb::archives::CodeTables& tables)
{
    TabelleEditor t;
    vb::Err err;
    const std::vector<std::string> header =
        vb::readTextFile(err, install.companyFile(company, "ambrelo.int"));
    vb::clearIfMissing(err); // no company header: blank lines
    const auto illeggibile = [&t](const vb::Err& e, const std::string& file) {
        t.errori += (t.errori.empty() ? "" : "\n") + forms::fileErrorText(e, file);
    };
    if (err)
        illeggibile(err, install.companyFile(company, "ambrelo.int"));
    for (size_t i = 0; i < header.size() && i < 20; ++i)
        t.intestazione[i + 1] = header[i];

    for (int code = 1; code <= 12; ++code) {
        amb::archives::VatCodeIssued c = tables.vatCodeIssued(code);
        if (c.ra.find(',') == std::string::npos)
            continue;
        // "11,5" becomes "11.5", since a later val would stop at the comma and take 11. The trim
        // drops the blank str puts before a positive number. A second load finds no comma and
        // leaves the rate alone.
        c.ra = vb::trim(vb::str(amb::printing::valnum(c.ra)));
        tables.setVatCodeIssued(code, c);
    }

    const auto installed =
        amb::archives::InstalledPrograms::read(install.programFile("ambrelo.prg"));
    t.contabilita = installed.has("=PIA");
    t.agenti = installed.has("=AGE");
    t.emissione = installed.has("=EMF") || installed.has("=EMP") || installed.has("=EMX");

    // A separate Err, so that a header failure still held in err is not taken for one of this
    // file.
    vb::Err trbErr;
    // No table: no tribute texts; one that cannot be read is said as well.
    const std::string trb = install.companyFile(company, amb::archives::TributeCodes::fileName);
    if (const auto tributi = amb::archives::TributeCodes::read(trbErr, trb))
        t.tributi = tributi->righe;
    else
        illeggibile(trbErr, trb);
    return t;
}

} // namespace ambfte
