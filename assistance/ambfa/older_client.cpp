#include "assistance/ambfa/older_client.h"

#include "common/archives/backup_image.h"
#include "common/archives/company_at_work.h"
#include "common/archives/company_copy.h"
#include "common/archives/company_use.h"
#include "common/archives/own_folders.h"
#include "common/mail/settings.h"
#include "common/service/program_codes.h"

#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <optional>

namespace ambfa {

int leggiparametri(const vb::Installation& install, Recposta& r)
{
    amb::mail::MailSettings s;
    s.accountKey = r.account;
    s.displayName = r.displayName;
    s.senderAddress = r.sender;
    s.server = r.server;
    vb::Err err;
    const int result = amb::mail::leggeconfig(install, s, err);
    err.dismiss("no settings to the window; writing them back reads the file again and refuses "
                "one that cannot be read, naming it");
    r = {s.accountKey, s.displayName, s.senderAddress, s.server};
    return result;
}

bool scriviparametri(vb::Err& err, const vb::Installation& install, const Recposta& r)
{
    amb::mail::MailSettings s;
    s.accountKey = r.account;
    s.displayName = r.displayName;
    s.senderAddress = r.sender;
    s.server = r.server;
    return amb::mail::writeFirstFour(err, install, s);
}

int cercaaccount(std::vector<Recposta>& found)
{
    // The same accounts of the default mail client that the newer client reads.
    std::vector<amb::mail::MailAccount> accounts;
    const int result = amb::mail::leggiaccountposta(accounts);
    for (const amb::mail::MailAccount& a : accounts)
        found.push_back({a.accountKey, a.displayName, a.senderAddress, a.server});
    return result;
}

std::string titoloaggiornamento(const amb::service::UpdateEntry& e, const std::string& lead)
{
    const std::string text = amb::service::decodificaprgbase(std::to_string(e.code));
    if (text.find('*') != std::string::npos)
        return lead + text.substr(0, text.size() - 2) +
               (e.kind == "L" ? ": libreria aggiuntiva" : "");
    const long comma = vb::instr(text, ",");
    if (comma == 0)
        return text;
    return lead + vb::left(text, comma - 1) + ": modulo " + vb::mid(text, comma + 1);
}

std::vector<std::string> elencaaggbase(const amb::service::UpdateList& list, bool all)
{
    std::vector<std::string> lines;
    for (const amb::service::UpdateEntry& e : list.entries) {
        if (!all && !e.isNew())
            continue;
        lines.push_back(vb::mid(e.date, 7, 2) + "/" + vb::mid(e.date, 5, 2) + "/" +
                        vb::left(e.date, 4) + " " + titoloaggiornamento(e, "Programma "));
        if (!vb::trim(e.description).empty())
            lines.push_back(e.description);
        lines.emplace_back();
    }
    if (lines.empty())
        lines.emplace_back(msgNoNewUpdate);
    return lines;
}

std::string volumePath(int k)
{
    return "\\ambwin\\amb" + std::to_string(k) + ".bak";
}

std::vector<std::string> filedainviare(vb::Err& err, const std::string& folder)
{
    std::vector<std::string> names;
    // Links are listed whatever they point at: the volumes leave them out, naming them.
    for (const std::string& name : vb::listFolder(err, folder, "ambrelo.*", vb::ListKind::All))
        if (vb::ucase(name) != "AMBRELO.BAK" &&
            vb::entryKind(folder + "/" + name) != vb::EntryKind::Folder)
            names.push_back(name);
    vb::clearIfMissing(err); // no folder: no files
    return names;
}

Volumes creabackup(const vb::Installation& install, const std::string& code,
                   const std::function<void()>& perFile)
{
    using Step = amb::archives::BackupImageWriter::Step;
    Volumes v;
    const auto cannotUse = [](const vb::Err& err) {
        return "impossibile usare il file " + err.file() + ": " + err.description();
    };
    const std::string folder = install.programFile("ambaz0." + code);
    // The company's folder is the suite's own: a link in its place is refused, naming it, and
    // every file goes into the volumes from the folder opened.
    vb::Err companyErr;
    const vb::OpenFolder company = amb::archives::openOwnFolder(companyErr, install, folder);
    if (company.linkRefused()) {
        companyErr.dismiss("said by the volumes' failure");
        v.failure = amb::archives::linkedFolderText(company.path());
        return v;
    }
    companyErr.dismiss("a missing folder has no files: the listing below says the rest");
    // The company held shared until its last file is in the volumes: no work that rewrites it
    // runs under the copy, at this desk or another (company_copy.h).
    vb::FileLock use;
    if (!code.empty() && vb::entryKind(folder) == vb::EntryKind::Folder) {
        vb::Err holdErr;
        use = amb::archives::useCompany(holdErr, folder + "/ambrelo.tot");
        if (!use.locked()) {
            v.refused = true;
            if (use.heldByAnother()) {
                holdErr.dismiss("said: the company is being rewritten");
                v.failure = amb::archives::companyAtWork(static_cast<int>(vb::val(code)));
            } else {
                v.failure = cannotUse(holdErr);
            }
            return v;
        }
    }
    // Listed again once the counters file is in the volumes (company_copy.h); a listing that
    // fails is named among what is left out.
    const auto list = [&]() -> std::optional<std::vector<std::string>> {
        vb::Err listErr;
        std::vector<std::string> names = filedainviare(listErr, folder);
        if (listErr)
            v.omitted.push_back(folder + ": " + listErr.description());
        return names;
    };
    // The files taken under the company's gate into a work file (company_copy.h); the volumes
    // written of them once it went. A file that cannot be read is named among what is left out.
    amb::archives::TakenCopy taken;
    vb::Err gateErr;
    const bool took = amb::archives::takeInCopyOrder(
        gateErr, folder, "invio all'assistenza", list, [&](const std::string& name) {
            const bool kept = taken.take(company, name);
            perFile();
            return kept;
        });
    if (!took) {
        v.failure = cannotUse(gateErr ? gateErr : taken.workError());
        gateErr.dismiss("said in the failure");
        return v;
    }
    for (const std::string& name : taken.leftOut())
        v.omitted.push_back(name + ": " + msgNotOrdinary);
    for (const amb::archives::CopyFailure& failure : taken.failures())
        v.omitted.push_back(failure.file.substr(failure.file.find_last_of('/') + 1) + ": " +
                            failure.err.description());
    amb::archives::BackupImageWriter image([&](int k, vb::RandomFile& file, vb::Err&) {
        // The volume of an earlier run is cut to nothing through the file opened, never
        // deleted and opened again by its name, which a link put there meanwhile would take;
        // a link in its place is refused, naming it.
        const std::string path = install.resolve(volumePath(k));
        return file.open(path) && file.truncate(0) ? Step::Written : Step::Failed;
    });
    const auto failed = [&](Step s) {
        if (s == Step::Written)
            return false;
        v.failure = "impossibile scrivere il file " + image.volumeError().file() + ": " +
                    image.volumeError().description();
        return true;
    };
    for (const amb::archives::TakenCopy::File& file : taken.files()) {
        vb::Err readErr;
        const std::string bytes = taken.bytes(readErr, file);
        if (readErr) {
            v.omitted.push_back(file.name + ": " + readErr.description());
            continue;
        }
        if (failed(image.writeBytes(file.name, bytes))) {
            v.count = image.volumes();
            return v;
        }
    }
    failed(image.finish());
    v.count = image.volumes();
    return v;
}

} // namespace ambfa
