#include "tax/ambiva/f24_handover.h"

#include "common/archives/companies.h"
#include "common/archives/contributor_memory.h"
#include "common/archives/f24_file.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <ctime>
#include <unistd.h>

namespace ambiva {

using amb::records::RecF24;

namespace {

// Puts `value` into row 1 of a section column, leaving its other rows.
void primaRiga(std::string& colonna, const std::string& value)
{
    colonna = vb::padRight(vb::left(value, amb::records::slotF24), amb::records::slotF24) +
              vb::mid(colonna, amb::records::slotF24 + 1);
}

} // namespace

std::string nuovaConsegnaF24(vb::Err& err, const vb::Installation& install, int company)
{
    const std::string folder = install.companyFolder(company) + "/ff24";
    const std::time_t now = std::time(nullptr);
    vb::Err listErr;
    for (const std::string& old : vb::listFolder(listErr, folder, "$$iva-*.f24")) {
        const std::string path = folder + "/" + old;
        std::time_t written = 0;
        vb::Err removeErr;
        if (vb::fileWrittenAt(path, written) && written < now - 24 * 60 * 60 &&
            !vb::deleteFile(removeErr, path))
            removeErr.dismiss("an old hand-over left in place takes no other's name");
    }
    if (listErr)
        listErr.dismiss("no old hand-over removed: the new one is made all the same");
    const vb::Date day = vb::Date::systemToday();
    const vb::TimeOfDay time = vb::TimeOfDay::systemNow();
    const std::string base = "$$iva-" + std::to_string(day.year()) + vb::zeroPad(day.month(), 2) +
                             vb::zeroPad(day.day(), 2) + vb::zeroPad(time.hour, 2) +
                             vb::zeroPad(time.minute, 2) + vb::zeroPad(time.second, 2) + "-" +
                             std::to_string(::getpid());
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".f24";
        // Made only where no entry of that name is, never through a link.
        vb::Err made;
        if (vb::createFile(made, folder + "/" + name, {}))
            return name;
        if (!made.pendingIs(vb::ErrorCode::FileExists)) {
            err = made;
            return {};
        }
        made.dismiss("a name taken: the next is tried");
    }
    err.raise(vb::ErrorCode::FileExists, folder + "/" + base + ".f24");
    return {};
}

std::string percorsoConsegnaF24(int company, const std::string& name)
{
    return "\\ambwin\\ambwin\\" + amb::archives::companyFolderName(company) + "\\ff24\\" + name;
}

std::string codiceTributo(const std::string& voce)
{
    const long n = vb::len(voce);
    return n < 5 ? std::string() : vb::mid(voce, n - 4, 4);
}

RecF24 leggecontribuente(vb::Err& err, const vb::Installation& install, int company,
                         const Prospetto& sheet, const std::string& voce, const std::string& anno)
{
    RecF24 r;
    // A missing memory is made empty, as the F24 program's own start makes it; one that
    // cannot be read is told, never taken for an empty one.
    amb::archives::ContributorLines righe;
    if (amb::archives::predisponiContribuente(err, install, company) &&
        amb::archives::leggiContribuente(err, fileContribuente(install, company), righe))
        for (int k = 0; k < amb::archives::righeContribuente; ++k)
            amb::archives::campoContribuente(r, k) = righe[static_cast<size_t>(k)];
    r.marcatore = amb::records::marcatoreF24;
    r.banca = vb::trim(sheet.box[ente]);
    r.agenzia = vb::trim(sheet.box[nota1]);
    primaRiga(r.erariotributo, codiceTributo(voce));
    primaRiga(r.erarioanno, vb::trim(anno));
    primaRiga(r.erariodebito, vb::trim(sheet.box[versato]));
    // The payment date typed on the sheet goes with its amount; a blank or unreadable one stays
    // blank, and the F24 form proposes the day for it.
    if (const vb::Date d = vb::Date::parse(vb::trim(sheet.box[dataversamento])); d.isValid())
        r.datavers = d.format();
    return r;
}

bool scriviConsegnaF24(vb::Err& err, const std::string& path, const RecF24& record)
{
    // The hand-over is an F24 data file: it goes through the one writer of those files.
    return amb::archives::scriviF24(err, path, record);
}

std::string comandof24(const amb::launch::Tokens& tokens, int company, const std::string& name)
{
    return amb::launch::programPath("ambkf24.exe") + " " +
           amb::launch::moduleArguments(tokens, company, 0) + "M" +
           percorsoConsegnaF24(company, name);
}

} // namespace ambiva
