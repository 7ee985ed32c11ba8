#include "shell/company/undone_documents.h"

#include "common/archives/pdf_settings.h"
#include "common/fatturapa/fatturapa.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/open_folder.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

namespace amb::company {

namespace {

using records::CounterSlot;

constexpr CounterSlot registers[] = {CounterSlot::FattureEmesse,   CounterSlot::FatturaPA,
                                     CounterSlot::RicevuteFiscali, CounterSlot::DocumentiTrasporto,
                                     CounterSlot::OrdiniClienti,   CounterSlot::OrdiniFornitori,
                                     CounterSlot::Preventivi};

using LastNumbers = std::map<CounterSlot, long>;

// The last numbers of the registers in the counters file at `path`; none, the failure in `err`,
// when it is missing or cannot be read.
std::optional<LastNumbers> lastNumbers(vb::Err& err, const std::string& path)
{
    vb::Archive<records::RecContatore> tot(err);
    if (!tot.open(path, vb::Access::Read))
        return std::nullopt;
    LastNumbers last;
    for (const CounterSlot slot : registers) {
        records::RecContatore c;
        if (tot.read(static_cast<long>(slot), c) == vb::ReadStatus::Failed)
            return std::nullopt;
        last[slot] = c.lastNumber;
    }
    return last;
}

// Files named by their document's number: prefix + number + suffix, in lower case, the number
// one of the registers `slots`.
struct Named
{
    std::string prefix;
    std::string suffix;
    std::vector<CounterSlot> slots;
};

// The number in `name` when it is named as `kind` says, without regard to case; 0 otherwise.
long numberIn(const std::string& name, const Named& kind)
{
    const std::string lower = vb::lcase(name);
    if (lower.size() <= kind.prefix.size() + kind.suffix.size() ||
        lower.compare(0, kind.prefix.size(), kind.prefix) != 0 || !lower.ends_with(kind.suffix))
        return 0;
    const std::string digits =
        lower.substr(kind.prefix.size(), lower.size() - kind.prefix.size() - kind.suffix.size());
    if (digits.size() > 5 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stol(digits);
}

// The folder `given` names in the shared settings, on this installation, when it lies in it: a
// path of the programs ("C:\\PDF", "\\ambwin\\pdf", another drive, a relative name) always does,
// as it resolves within the installation; a path of this computer only when it lies within the
// installation's root. Empty for any other folder of this computer, which anyone who can write
// the settings could name to have the person's files of such names moved into the share.
std::string folderOfTheInstallation(const vb::Installation& install, const std::string& given)
{
    const std::string text = vb::trim(given);
    const std::string resolved = install.resolve(text);
    if (text.empty() || text[0] != '/')
        return resolved;
    const std::filesystem::path within =
        std::filesystem::path(resolved).lexically_normal().lexically_relative(
            std::filesystem::path(install.root()).lexically_normal());
    if (within.empty() || *within.begin() == ".." || within == ".")
        return {};
    return resolved;
}

// How the end message names a folder of the settings that lies outside the installation.
std::string outsideNote(const std::string& given)
{
    return vb::trim(given) + ": cartella esterna all'installazione, non usata";
}

} // namespace

UndoneFiles setUndoneFilesAside(const vb::Installation& install, int code, const std::string& aside)
{
    UndoneFiles out;
    vb::Err err;
    const std::optional<LastNumbers> before = lastNumbers(err, aside + "/ambrelo.tot");
    const std::string restored = install.companyFile(code, "ambrelo.tot");
    const std::optional<LastNumbers> after =
        before ? lastNumbers(err, restored) : std::optional<LastNumbers>();
    if (!before || !after) {
        // No counters before the restore, or none restored: no document was numbered anew.
        vb::clearIfMissing(err);
        if (err) {
            out.notMoved.push_back(err.file() + ": " + err.description());
            err.dismiss("named in the end message");
        }
        return out;
    }
    const auto undone = [&](const Named& kind, long number) {
        return std::any_of(kind.slots.begin(), kind.slots.end(), [&](CounterSlot slot) {
            return number > after->at(slot) && number <= before->at(slot);
        });
    };

    // Where the documents' files were written, by the settings before the restore.
    std::map<std::string, std::vector<Named>> folders;
    const archives::PdfSettings pdf = archives::PdfSettings::readFile(aside + "/ambrelo.pdf");
    const struct
    {
        archives::PdfKind kind;
        const char* prefix;
        std::vector<CounterSlot> slots;
    } pdfs[] = {
        {archives::PdfKind::FattureEmesse,
         "ftr",
         {CounterSlot::FattureEmesse, CounterSlot::FatturaPA}},
        {archives::PdfKind::Parcelle, "par", {CounterSlot::FattureEmesse}},
        {archives::PdfKind::RicevuteFiscali, "ric", {CounterSlot::RicevuteFiscali}},
        {archives::PdfKind::Ddt, "bll", {CounterSlot::DocumentiTrasporto}},
        {archives::PdfKind::OrdiniClienti, "orc", {CounterSlot::OrdiniClienti}},
        {archives::PdfKind::OrdiniFornitori, "orf", {CounterSlot::OrdiniFornitori}},
        {archives::PdfKind::Preventivi, "prv", {CounterSlot::Preventivi}},
    };
    std::vector<std::string> outside; // the settings' folders not of the installation, once each
    const auto folderOf = [&](const std::string& given) {
        std::string folder = folderOfTheInstallation(install, given);
        if (folder.empty() &&
            std::find(outside.begin(), outside.end(), vb::trim(given)) == outside.end()) {
            outside.push_back(vb::trim(given));
            out.notMoved.push_back(outsideNote(given));
        }
        return folder;
    };
    for (const auto& p : pdfs)
        if (const std::string f = pdf.folder(p.kind); !f.empty())
            if (const std::string at = folderOf(f); !at.empty())
                folders[at].push_back({p.prefix, ".pdf", p.slots});
    const std::optional<records::RecFatturaPA> pa =
        fatturapa::leggifpa(err, aside + "/ambrelo.fpa");
    vb::clearIfMissing(err);
    if (err) {
        // The XML files are not looked for; the PDF files are.
        out.notMoved.push_back(err.file() + ": " + err.description());
        err.dismiss("named in the end message");
    }
    if (pa) {
        const std::string xml = vb::trim(pa->get(records::RecFatturaPA::cartellaXml));
        const std::string name = vb::lcase(fatturapa::nomefilexml(*pa, ""));
        const std::string at = xml.empty() ? std::string() : folderOf(xml);
        if (!at.empty() && name.ends_with(".xml"))
            folders[at].push_back(
                {name.substr(0, name.size() - 4),
                 ".xml",
                 {CounterSlot::FattureEmesse, CounterSlot::FatturaPA}});
    }

    const std::string target = aside + "/documenti-annullati";
    std::optional<vb::OpenFolder> into;
    for (const auto& [path, kinds] : folders) {
        // A link in the folder's place is not followed.
        const vb::OpenFolder from(err, path, vb::FolderLink::Refused);
        const std::vector<std::string> names =
            from.isOpen() ? vb::listFolder(err, from) : std::vector<std::string>{};
        vb::clearIfMissing(err); // no folder: no file of it to move
        if (err) {
            out.notMoved.push_back(path + ": " + err.description());
            err.dismiss("named in the end message");
            continue;
        }
        for (const std::string& name : names) {
            if (std::none_of(kinds.begin(), kinds.end(), [&](const Named& k) {
                    const long n = numberIn(name, k);
                    return n > 0 && undone(k, n);
                }))
                continue;
            if (!into) {
                into.emplace(err, target, vb::FolderLink::Refused, vb::FolderMissing::Made);
                if (!into->isOpen()) {
                    out.notMoved.push_back(target + ": " + err.description());
                    err.dismiss("named in the end message");
                    return out;
                }
            }
            // Copied whole, then taken away: a file that cannot be copied stays where it was.
            const vb::Copied copied = vb::copyOrdinaryFile(err, from, name, *into);
            // Only ordinary files are written for documents: anything else is left as it is,
            // and named.
            if (copied == vb::Copied::NotOrdinary) {
                out.notMoved.push_back(from.pathOf(name) + ": non è un file ordinario");
                continue;
            }
            if (copied == vb::Copied::Done && vb::deleteFile(err, from.pathOf(name))) {
                out.moved.push_back(name);
                continue;
            }
            out.notMoved.push_back(from.pathOf(name) + ": " + err.description());
            err.dismiss("named in the end message");
        }
    }
    if (!out.moved.empty())
        out.folder = target;
    return out;
}

std::string undoneFilesNote(const UndoneFiles& files)
{
    const auto joined = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& item : list)
            text += (text.empty() ? "" : ", ") + item;
        return text;
    };
    std::string note;
    if (!files.moved.empty())
        note += "\r\nI file PDF e XML dei documenti annullati dal ripristino sono stati spostati "
                "nella cartella " +
                files.folder + ": " + joined(files.moved);
    if (!files.notMoved.empty())
        note += "\r\nNon è stato possibile spostare i file PDF e XML dei documenti annullati dal "
                "ripristino: " +
                joined(files.notMoved);
    return note;
}

std::string restoreQuestion(const std::string& copyFile)
{
    std::string copy = "scelta, della quale non è nota la data";
    struct stat st
    {
    };
    std::tm t{};
    if (::lstat(copyFile.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::localtime_r(&st.st_mtime, &t) != nullptr) {
        char when[48];
        std::snprintf(when, sizeof when, "del %02d/%02d/%04d alle ore %02d:%02d", t.tm_mday,
                      t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min);
        copy = when;
    }
    return "Il ripristino riporta l'azienda alla copia di backup " + copy +
           ": i documenti registrati dopo la copia saranno annullati e i loro file PDF e XML "
           "messi da parte.\r\nSei proprio sicuro?";
}

} // namespace amb::company
