// The three copies of the backup window: into a chosen folder, into the internal backup
// folder, and the diskette image (common/archives/backup_image.h), cut into parts of 2801
// blocks, one `ambrelo.bak` per diskette; the restore reads the parts back in the same order.

#include "shell/company/zulabak.h"

#include "common/archives/backup_image.h"
#include "common/archives/company_copy.h"

#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/company/company_files.h"
#include "shell/company/refused_folder.h"

#include <cstdint>

namespace amb::company {

namespace {

constexpr const char* title = "Copie di backup";

// FNV-1a over the bytes of a diskette part, to know the part just written if it is offered
// again as the next diskette.
struct Fingerprint
{
    uint64_t hash = 1469598103934665603ULL;
    long long size = 0;
    void add(std::string_view bytes)
    {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ULL;
        }
        size += static_cast<long long>(bytes.size());
    }
    bool operator==(const Fingerprint&) const = default;
};

std::string notCopiedMessage(int failed)
{
    return "Copia non completata: " + std::to_string(failed) +
           (failed == 1 ? " file non è stato copiato." : " file non sono stati copiati.");
}

} // namespace

struct Zulabak::Image
{
    explicit Image(std::string p) : path(std::move(p)) {}
    std::string path;
    Fingerprint written; // of the diskette written before the one asked for
};

void Zulabak::progress(const std::string& name)
{
    // The list shows each file as it goes where the copy goes; the windows are drawn, and the
    // person's keys and clicks wait for the copy's end (a second copy asked meanwhile is made
    // after this one).
    List1.addItem("Copio il file " + name);
    List1.setListIndex(List1.listCount() - 1);
    main_.app().drawWindows();
}

std::optional<std::vector<std::string>> Zulabak::filedacopiare(const std::string& folder)
{
    List1.addItem("Verifica files da copiare");
    vb::Err err;
    const std::vector<std::string> entries = listEntries(err, folder, {true, true});
    if (err) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(main_.app(), err, folder);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::string& name : entries)
        if (dacopiare(name))
            names.push_back(name);
    return names;
}

bool Zulabak::dacopiare(const std::string& name) const
{
    const std::string upper = vb::ucase(name);
    if (selectionMode() != 1) {
        if (!vb::matchesPattern(name, "amb*.*"))
            return false;
        const std::string kind = vb::mid(upper, 9, 3);
        if (upper.rfind("AMBRELO", 0) != 0 && kind != "COR" && kind != "CRR")
            return false;
    }
    return upper != "AMBRELO.BAK";
}

bool Zulabak::copyInto(const vb::OpenFolder& to)
{
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string from = companyFolder();
    vb::Err err;
    // The company's folder is the suite's own: a link in its place is refused, naming it.
    const vb::OpenFolder source = openCompanyFolder(err, main_.install(), main_.aziendacorrente());
    if (!source.isOpen())
        return sayFolderNotOpened(app, err, source, ": copia non eseguita.");
    if (!filedacopiare(from))
        return false;
    List1.clear();
    // Listed again after the counters file is taken (company_copy.h), the F24 files with the
    // others; another sub-folder is passed over, and named so at the end. The list names the
    // files as they are written where the copy goes, once the company's gate went.
    CompanyCopy how;
    how.what = {true, true};
    how.name = "copia di backup";
    how.taken = [this](const std::string& n) { return dacopiare(n); };
    how.f24 = true;
    how.meanwhile = app.drawingNowAndThen();
    how.before = [this](const std::string& n) { progress(n); };
    const CopyOutcome copied = copyCompany(source, to, how, err);
    app.setMousePointer(forms::MousePointer::Default);
    if (err)
        return forms::showFileError(app, err, from);
    return copyEnded(copied.failed, copied.leftOut, copied.passedOver);
}

bool Zulabak::copyEnded(int failed, const std::vector<std::string>& leftOut,
                        const std::vector<std::string>& passedOver)
{
    const std::string note =
        leftOutNote(leftOut, "dalla copia") + subfoldersNote(passedOver, "dalla copia");
    if (failed > 0) {
        main_.app().msgBox(notCopiedMessage(failed) + note,
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
        return false;
    }
    main_.app().msgBox("Copia terminata" + note,
                       forms::MsgStyle::OkOnly | forms::MsgIcon::Information, title);
    return true;
}

bool Zulabak::copiacartella()
{
    // The folder the person chose is used as given, a link included.
    const std::string to = vb::trim(perif.caption());
    vb::Err err;
    const vb::OpenFolder folder(err, to);
    if (!folder.isOpen())
        return forms::showFileError(main_.app(), err, to);
    return copyInto(folder);
}

bool Zulabak::copiainterna()
{
    // The internal copy's folder is the suite's own: a link in its place is refused.
    const std::string to = companyFolder() + "/ambaz0.bak";
    vb::Err err;
    const vb::OpenFolder folder = openOwnFolder(err, main_.install(), to, true);
    if (!folder.isOpen()) {
        err.dismiss("said now, naming the folder");
        main_.app().msgBox(
            (folder.linkRefused() ? linkedFolderText(folder.path())
                                  : "Impossibile creare la cartella " + to) +
                ": copia non eseguita.",
            forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
        return false;
    }
    return copyInto(folder);
}

Zulabak::Outcome Zulabak::nuovodischetto(Image& image, int diskette, vb::RandomFile& file,
                                         vb::Err& err)
{
    forms::Application& app = main_.app();
    // The diskette just filled, still in the drive, is known again by its bytes.
    if (diskette > 1) {
        vb::Err readErr;
        image.written = {};
        image.written.add(vb::readFile(readErr, image.path));
        if (readErr)
            readErr.dismiss("a part that cannot be read back is not compared");
    }
    for (;;) {
        app.setMousePointer(forms::MousePointer::Default);
        const forms::MsgResult answer =
            app.msgBox("Inserire il dischetto numero " + std::to_string(diskette) +
                           " nell'unità floppy A:",
                       forms::MsgStyle::OkCancel | forms::MsgIcon::Question, title);
        app.setMousePointer(forms::MousePointer::Hourglass);
        if (answer != forms::MsgResult::Ok)
            return Outcome::Cancelled;
        // The diskette just filled, still in the drive, is not the next one.
        if (diskette > 1 && vb::fileExists(image.path)) {
            vb::Err readErr;
            Fingerprint there;
            there.add(vb::readFile(readErr, image.path));
            if (!readErr && there == image.written) {
                app.setMousePointer(forms::MousePointer::Default);
                app.msgBox("Nell'unità floppy A: c'è ancora il dischetto numero " +
                               std::to_string(diskette - 1) + ": inserire il dischetto numero " +
                               std::to_string(diskette) + ".",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, title);
                continue;
            }
        }
        // The test write: the diskette is there, formatted, writable and has room for a part.
        // The part is then cut to nothing through the file opened, never deleted and opened
        // again by its name, which a link put there meanwhile would take.
        err.clear();
        const bool ready = file.open(image.path) &&
                           file.write(blocksPerDiskette - 1, std::string(blockSize, '\0')) &&
                           file.truncate(0);
        if (!ready) {
            file.close();
            app.setMousePointer(forms::MousePointer::Default);
            // A link in the part's place is refused, naming it; the diskette is asked for again.
            if (vb::entryKind(image.path) == vb::EntryKind::Link)
                forms::showFileError(app, err, image.path);
            else
                app.msgBox("Il dischetto non è formattato oppure non è vuoto",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
            err.dismiss("said: the diskette is asked for again");
            continue;
        }
        return Outcome::Written;
    }
}

bool Zulabak::fineimmagine(const amb::archives::BackupImageWriter& writer, const Image& image,
                           amb::archives::BackupImageWriter::Step step)
{
    using Step = amb::archives::BackupImageWriter::Step;
    if (step == Step::Written)
        return true;
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Default);
    if (step == Step::Cancelled) {
        app.msgBox("Copia interrotta", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                   title);
        return false;
    }
    // The writer's own error says why: a full diskette, one protected from writing...
    const vb::Err& why = writer.volumeError();
    const std::string reason =
        why ? " (" + why.description() + ", errore " + std::to_string(why.number()) + ")" : "";
    app.msgBox("Impossibile scrivere il file " + image.path + " sul dischetto numero " +
                   std::to_string(writer.volumes()) + reason + ": copia interrotta.",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
    return false;
}

bool Zulabak::copiafloppy()
{
    using Step = amb::archives::BackupImageWriter::Step;
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string from = companyFolder();
    // The company's folder is the suite's own: a link in its place is refused, naming it, and
    // every file goes into the image from the folder opened.
    vb::Err companyErr;
    const vb::OpenFolder company =
        openCompanyFolder(companyErr, main_.install(), main_.aziendacorrente());
    if (!company.isOpen())
        return sayFolderNotOpened(app, companyErr, company, ": copia non eseguita.");
    if (!filedacopiare(from))
        return false;
    List1.clear();
    // The files taken under the company's gate, the folder listed again after the counters file
    // (company_copy.h); the image, which asks for each diskette, made of them once the gate went.
    // The image holds no folder: a sub-folder, the F24 one too, is passed over and named.
    amb::archives::TakenCopy taken;
    vb::Err listErr;
    CompanyCopy how;
    how.what = {true, true};
    how.name = "copia di backup su dischetto";
    how.taken = [this](const std::string& n) { return dacopiare(n); };
    how.meanwhile = app.drawingNowAndThen();
    if (!takeCompany(company, how, listErr, taken)) {
        app.setMousePointer(forms::MousePointer::Default);
        return forms::showFileError(app, listErr, from);
    }
    Image image(floppyFolder() + "/ambrelo.bak");
    amb::archives::BackupImageWriter writer(
        [this, &image](int diskette, vb::RandomFile& file, vb::Err& err) {
            switch (nuovodischetto(image, diskette, file, err)) {
            case Outcome::Written:
                return Step::Written;
            case Outcome::Cancelled:
                return Step::Cancelled;
            case Outcome::Failed:
                break;
            }
            return Step::Failed;
        });
    int failed = taken.failed();
    for (const amb::archives::TakenCopy::File& file : taken.files()) {
        progress(file.name);
        vb::Err readErr;
        const std::string bytes = taken.bytes(readErr, file);
        if (readErr) {
            ++failed;
            readErr.dismiss("counted: the copy ends saying how many files were not copied");
            continue;
        }
        if (!fineimmagine(writer, image, writer.writeBytes(file.name, bytes)))
            return false;
    }
    if (!fineimmagine(writer, image, writer.finish()))
        return false;
    app.setMousePointer(forms::MousePointer::Default);
    return copyEnded(failed, taken.leftOut(), taken.passedOver());
}

} // namespace amb::company
