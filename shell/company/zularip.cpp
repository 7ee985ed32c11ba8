/*
 * Restores a backup over the company in use, from diskettes, a folder or a duplicate company. The
 * chosen option of copia decides the source; bottone_Click asks for confirmation, takes the
 * company for itself and hands over to one of the ripristina methods. Those for folders fill a
 * FolderRestore and share restoreFolder, while ripristinafloppy decodes the diskette stream on its
 * own. Both ways gather the source before writing, save the present files with copyCurrentAside,
 * then write, call moveUndoneFiles and flush. asideFolder_ links these steps, so copyCurrentAside
 * must come before moveUndoneFiles.
 */
#include "shell/company/zularip.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/archives/company_copy.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/paths.h"
#include "platform/vb/strings.h"
#include "platform/vb/write_order.h"
#include "shell/company/company_files.h"
#include "shell/company/refused_folder.h"
#include "shell/company/running_check.h"
#include "shell/company/undone_documents.h"
#include "shell/tables/window_helpers.h"

namespace amb::company {

namespace {

constexpr const char* title = "Ripristino copie di backup";
constexpr size_t block = 512;
// Blocks on each diskette, as the backup window writes them.
constexpr int blocksPerDiskette = 2801;

// The order here is the index of copia, which copia_Click, question and bottone_Click test by
// number; 1, 3, 4 and 5 are the ones that need a folder picked.
const char* const options[] = {
    "Ripristina da unità floppy A:",
    "Ripristina da PenDrive USB",
    "Ripristina da hard disk dalla cartella di backup interna del programma Ambrelo",
    "Ripristina da hard disk da una cartella personalizzata",
    "Ripristina da CD-ROM",
    "Ripristina da altra unità",
    "Ripristina copie di sicurezza create in automatismo",
};

} // namespace

// Buttons 0 to 6 stand in a column, 340 apart; 7 to 15 stand in one row, 800 apart, so button 9 is
// at left 6200 + 2 * 800 = 7800.
std::function<forms::Rect(int)> Zularip::layout()
{
    return [](int i) {
        return i < 7 ? forms::Rect{120, 300 + i * 340, 9000, 255}
                     : forms::Rect{6200 + (i - 7) * 800, 2760, 700, 255};
    };
}

Zularip::Zularip(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zularip", {0, 0, 14910, 8520}, title), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    // From 7 on the caption is the number of the duplicate company, from 984 + 7 = 991 up to 984 +
    // 15 = 999. bottone_Click and question use the same sum.
    for (int i = 0; i < 16; ++i)
        copia[i].setCaption(i < 7 ? options[i] : std::to_string(984 + i));
    copia[0].setValue(true);
    pan.setVisible(false);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Ripristina");
    bottone[2].setCaption("Indietro");
    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    copia.Click = [this](int i) { copia_Click(i); };
    Drive1.Change = [this] {
        amb::tables::followDrive(main_, Drive1, Dir1);
        mostrapercorso();
    };
    Dir1.Change = [this] { mostrapercorso(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

std::string Zularip::floppyFolder() const
{
    return main_.install().driveFolder('a');
}

void Zularip::Form_Load()
{
    amb::tables::layWindow(*this, xsfondo);
    bottone[2].setVisible(false);
    bottone[2].setLeft(bottone[0].left());
    main_.closeAllFiles();
    show();
}

// Sources with a fixed place only get a describing text in perif. For 1, 3, 4 and 5 the caption
// becomes the path itself, kept up to date by mostrapercorso while the person browses, and
// question and ripristinacartella read it back, so it must hold nothing but the path.
void Zularip::copia_Click(int index)
{
    if (index == 0) {
        perif.setCaption("a:");
    } else if (index == 2) {
        perif.setCaption("Cartella di backup di Ambrelo");
    } else if (index == 6) {
        perif.setCaption("Copie di sicurezza create in automatismo");
    } else if (index >= 7) {
        perif.setCaption("Duplicato azienda");
    } else {
        const char* captions[] = {"",
                                  "Selezione unità PenDrive USB",
                                  "",
                                  "Selezione cartella hard disk",
                                  "Selezione unità CD-ROM",
                                  "Selezione altra unità a disco"};
        pan.setCaption(captions[index]);
        Dir1.setPath(main_.install().resolve("c:\\"));
        mostrapercorso();
        List1.setVisible(false);
        amb::tables::showFolderChoice(pan, bottone, true);
    }
}

void Zularip::mostrapercorso()
{
    Label4.setCaption(vb::trim(Dir1.path()));
    perif.setCaption(vb::trim(Dir1.path()));
}

// Works out the counters file of the chosen source, from which restoreQuestion makes the text. The
// paths must match those the ripristina methods use, or the person would confirm one copy and
// restore another.
std::string Zularip::question() const
{
    int chosen = 0;
    for (int i = 0; i < 16; ++i)
        if (copia[i].value())
            chosen = i;
    // The counters file each copy takes first, as the restore reads the copy's folder.
    const int code = main_.aziendacorrente();
    std::string file;
    if (chosen == 0)
        file = floppyFolder() + "/ambrelo.bak";
    else if (chosen == 2)
        file = main_.install().companyFile(code, "ambaz0.bak") + "/ambrelo.tot";
    else if (chosen == 6)
        file = main_.install().companyFile(code, "ambaz0.bkk") + "/ambrelo.tot";
    else if (chosen >= 7)
        file = main_.install().companyFolder(984 + chosen) + "/ambrelo.tot";
    else
        file = main_.install().resolve(vb::trim(perif.caption())) + "/ambrelo.tot";
    return restoreQuestion(file);
}

void Zularip::bottone_Click(int index)
{
    if (index == 0) {
        unload();
        return;
    }
    if (index == 2) {
        amb::tables::showFolderChoice(pan, bottone, false);
        List1.setVisible(true);
        return;
    }
    if (main_.app().msgBox(question(), forms::MsgStyle::YesNo | forms::MsgIcon::Question, title) !=
        forms::MsgResult::Yes)
        return;
    // The company stays held alone until the restore ends: no program of any desk opens it.
    const std::optional<vb::FileLock> alone =
        companyForWork(main_, main_.aziendacorrente(), "al ripristino delle copie di backup");
    if (!alone)
        return;
    int chosen = 0;
    for (int i = 0; i < 16; ++i)
        if (copia[i].value())
            chosen = i;
    if (chosen == 0)
        ripristinafloppy();
    else if (chosen == 2)
        ripristinainterna();
    else if (chosen == 6)
        ripristinaautomatiche();
    else if (chosen >= 7)
        ripristinaduplicato(984 + chosen);
    else
        ripristinacartella();
}

void Zularip::log(const std::string& line)
{
    List1.addItem(line);
    List1.setListIndex(List1.listCount() - 1);
}

// Returns false after telling the person, and the caller must then stop: with no copy aside
// nothing may be overwritten. An empty folder name is the sign of failure. On success the folder
// stays in asideFolder_ for moveUndoneFiles, and what was left out stays in asideLeftOut_ for
// asideNote.
bool Zularip::copyCurrentAside()
{
    const Aside aside = copyAside(main_.install(), main_.aziendacorrente(), "prima-del-ripristino",
                                  main_.app().drawingNowAndThen());
    asideFolder_ = aside.folder;
    asideLeftOut_ = aside.leftOut;
    if (!aside.folder.empty())
        return true;
    main_.app().setMousePointer(forms::MousePointer::Default);
    main_.app().msgBox("Non è stato possibile salvare una copia dell'azienda in uso" +
                           (aside.why.empty() ? std::string() : " (" + aside.why + ")") +
                           ": il ripristino non è stato eseguito.",
                       forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

std::string Zularip::asideNote() const
{
    return leftOutNote(asideLeftOut_,
                       "dalla copia dell'azienda in uso fatta prima del ripristino");
}

// `brought` holds the names of the files the restore brings into the company's folder. Called
// after the writing and before notOnDisk, so that the flush also comes after the changes made
// here.
std::string Zularip::moveUndoneFiles(const std::vector<std::string>& brought)
{
    return undoneFilesNote(
        setUndoneFilesAside(main_.install(), main_.aziendacorrente(), asideFolder_, brought));
}

// Empty when the flush succeeded. Otherwise the text is returned rather than shown, so that the
// caller can join it with its notes in one message.
std::string Zularip::notOnDisk()
{
    vb::Err err;
    if (vb::flushChanges(err))
        return {};
    const std::string text = "Ripristino non completato: non è stato possibile portare sul disco " +
                             err.file() + " (" + err.description() + ")";
    err.dismiss("said in the restore's end message");
    return text;
}

// The order is: open and list the source, open the company's folder, take the source's files, copy
// the company aside, write. Up to and including the copy aside, a failure returns with the
// company's files untouched, so a new check belongs before writeInto.
void Zularip::restoreFolder(const FolderRestore& r)
{
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    const std::string target = main_.install().companyFolder(main_.aziendacorrente());
    vb::Err err;
    // A source inside the installation goes through openOwnFolder, which may refuse a link; a
    // folder picked by the person is opened by its path.
    const vb::OpenFolder source = r.ownFolder
                                      ? openOwnFolder(err, main_.install(), r.source, r.create)
                                      : vb::OpenFolder(err, r.source);
    if (source.linkRefused()) {
        sayFolderNotOpened(main_.app(), err, source, ": ripristino non eseguito.");
        return;
    }
    if (r.create && !source.isOpen()) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(main_.app(), err, r.source);
        return;
    }
    List1.clear();
    log(r.firstLine);
    // The files and the F24 folder, whose files are restored with them; another sub-folder is
    // not.
    const std::vector<std::string> listed = listEntries(err, source, {r.hiddenAndFolders, true});
    if (err) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(main_.app(), err, r.source);
        return;
    }
    // Drops sub-folders other than the F24 one, so a source holding nothing else counts as empty
    // and ends with the `nothing` message. A duplicate keeps the full list.
    std::vector<std::string> names;
    for (const std::string& name : listed)
        if (r.hiddenAndFolders || archives::isF24Folder(name) ||
            vb::entryKind(source, name) != vb::EntryKind::Folder)
            names.push_back(name);
    if (names.empty()) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        main_.app().msgBox(r.nothing, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        return;
    }
    // The company's folder is the suite's own: a link in its place is refused, naming it.
    const vb::OpenFolder company = openCompanyFolder(err, main_.install(), main_.aziendacorrente());
    if (!company.isOpen()) {
        sayFolderNotOpened(main_.app(), err, company, ": ripristino non eseguito.");
        return;
    }
    // The source's files taken first: a company's (a duplicate) under its copies' gate, held only
    // while they are taken, the folder listed again after its counters file (company_copy.h).
    archives::TakenCopy taken;
    bool tookAll = true;
    // `company` is set for a duplicate alone, and takeCompany then works from the folder, not from
    // `names`, which served only for the emptiness test above. For the other sources the first
    // file that cannot be taken ends the loop and nothing is restored: if taking the 12th of 30
    // files fails, none of the 30 is written.
    if (r.company >= 0) {
        CompanyCopy how;
        how.what = {true, true};
        how.name = "ripristino da duplicato";
        how.f24 = true;
        how.meanwhile = main_.app().drawingNowAndThen();
        tookAll = takeCompany(source, how, err, taken);
    } else {
        for (const std::string& name : names)
            if (!(tookAll = taken.take(source, name, true)))
                break;
        if (!tookAll) {
            vb::Err work = taken.workError();
            err = work;
        }
    }
    if (!tookAll) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        const std::string file = err.file();
        forms::showFileError(main_.app(), err, file);
        return;
    }
    // Made only now that the source's files are taken: a source that fails earlier costs no copy
    // aside.
    if (!copyCurrentAside())
        return;
    // A sub-folder is passed over, and named so at the end: the list names only the files.
    const archives::TakenCopy::Written written =
        taken.writeInto(company, vb::Flush::Now, [&](const std::string& name) {
            log("Copio il file " + name);
            main_.app().doEvents();
        });
    const int failed = taken.failed() + written.failed;
    std::vector<std::string> brought;
    for (const archives::TakenCopy::File& file : taken.files()) {
        if (r.clearReadOnly && isPlainReadOnly(target, file.name))
            clearReadOnly(target + "/" + file.name);
        // A name with a slash is that of a file inside a sub-folder; moveUndoneFiles gets only the
        // names that stand directly in the company's folder.
        if (file.name.find('/') == std::string::npos)
            brought.push_back(file.name);
    }
    const std::string note =
        leftOutNote(taken.leftOut(), "dal ripristino") + asideNote() + moveUndoneFiles(brought);
    const std::string unflushed = notOnDisk();
    main_.app().setMousePointer(forms::MousePointer::Default);
    if (failed == 0 && !unflushed.empty()) {
        main_.app().msgBox(unflushed + note, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        return;
    }
    if (failed > 0) {
        main_.app().msgBox("Ripristino non completato: " + std::to_string(failed) +
                               " file non sono stati copiati." + note,
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                           forms::titleAttenzione);
        return;
    }
    main_.app().msgBox(r.done + note, forms::MsgStyle::OkOnly | r.doneIcon, title);
}

void Zularip::ripristinaautomatiche()
{
    FolderRestore r;
    r.source = main_.install().companyFile(main_.aziendacorrente(), "ambaz0.bkk");
    r.create = true;
    r.doneIcon = forms::MsgIcon::Exclamation;
    restoreFolder(r);
}

void Zularip::ripristinainterna()
{
    FolderRestore r;
    r.source = main_.install().companyFile(main_.aziendacorrente(), "ambaz0.bak");
    r.create = true;
    restoreFolder(r);
}

// Two companies are held here: the one in use, which bottone_Click holds alone, and the duplicate,
// whose lock must live until restoreFolder has returned.
void Zularip::ripristinaduplicato(int numero)
{
    // The duplicate is a company too: held shared while it is read, so that no work rewrites
    // it under the restore (a save at another desk may run: company_copy.h).
    const std::optional<vb::FileLock> duplicate =
        companyForReading(main_, numero, "il ripristino non è stato eseguito.");
    if (!duplicate)
        return;
    FolderRestore r;
    r.source = main_.install().companyFolder(numero);
    r.company = numero;
    r.hiddenAndFolders = true;
    r.nothing = "Nessun file da ripristinare oppure duplicato azienda non esistente";
    restoreFolder(r);
}

// Serves options 1, 3, 4 and 5. Files copied from a CD-ROM may arrive read-only, which would stop
// later writes to them, so the attribute is cleared after the copy.
void Zularip::ripristinacartella()
{
    FolderRestore r;
    r.source = main_.install().resolve(vb::trim(perif.caption()));
    r.ownFolder = false;
    r.firstLine = "Verifica files da copiare";
    r.done = "Copia terminata";
    r.clearReadOnly = true;
    restoreFolder(r);
}

void Zularip::ripristinafloppy()
{
    // The image is a stream of 512-byte blocks over as many diskettes as needed, each holding
    // `blocksPerDiskette` blocks as `ambrelo.bak`. A file's end block holds its length after
    // the mark, and the file is cut to it; an end block without one (an image of an older
    // writer) gives the file back in whole blocks, filler included, and so does a length that
    // the file's blocks cannot hold, which is told to the person by the file's name.
    // The files are gathered whole from every diskette first and written only once the end
    // block is read: a name that would leave the company folder, a cancelled or incomplete
    // copy restores nothing, and each file replaces its old one whole.
    const std::string target = main_.install().companyFolder(main_.aziendacorrente());
    vb::Err companyErr;
    // The company's folder is the suite's own: a link in its place is refused, naming it, and
    // every file restored goes into the folder opened.
    const vb::OpenFolder company =
        openCompanyFolder(companyErr, main_.install(), main_.aziendacorrente());
    if (!company.isOpen()) {
        sayFolderNotOpened(main_.app(), companyErr, company, ": ripristino non eseguito.");
        return;
    }
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    List1.clear();
    bool asideDone = false;
    int diskette = 0;
    // Any value from blocksPerDiskette up makes the first pass ask for diskette 1.
    int record = 9999;
    std::string image;
    struct Restored
    {
        std::string name;
        std::string path;
        std::string bytes;
    };
    std::vector<Restored> files;
    std::string badLengths; // the files whose end block holds a length that does not fit them
    // True between a file's name block and the end of that file; data blocks met while it is false
    // are skipped.
    bool writing = false;
    // Ends the file being restored; `field` is what its end block holds after the mark.
    auto closeFile = [&](std::string_view field) {
        if (!writing)
            return;
        writing = false;
        std::string& bytes = files.back().bytes;
        const std::string digits = vb::trim(std::string(field));
        // No length recorded: the file keeps its whole blocks and is not listed among the bad
        // lengths.
        if (digits.empty())
            return;
        unsigned long long length = 0;
        const char* end = digits.data() + digits.size();
        // Three blocks give 1536 bytes. A length of 1300 fits, as 1300 + 512 = 1812 is over 1536,
        // and the file is cut to 1300. 1024 is refused because 1024 + 512 is not over 1536, and
        // 1600 because it is beyond the data. Text after the digits, as in 1300x, leaves `stop`
        // short of `end`, and a number too large for the type sets `ec`.
        const auto [stop, ec] = std::from_chars(digits.data(), end, length);
        // The filler is less than a block: a length that leaves a whole block out is as wrong
        // as one beyond the blocks read.
        const bool fits = ec == std::errc{} && stop == end && length <= bytes.size() &&
                          length + block > bytes.size();
        if (!fits) {
            badLengths += (badLengths.empty() ? "" : ", ") + files.back().name;
            return;
        }
        bytes.resize(static_cast<size_t>(length));
    };
    auto say = [&](const std::string& text, forms::MsgIcon icon, const std::string& caption) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        main_.app().msgBox(text, forms::MsgStyle::OkOnly | icon, caption);
    };
    for (;;) {
        // The image in memory can run out in two ways. After 2801 full blocks, 1434112 bytes, the
        // next diskette is asked for; if the data ends sooner, say after 100 blocks with no end
        // mark, the loop breaks and nothing is written.
        if (record >= blocksPerDiskette || static_cast<size_t>(record) * block >= image.size()) {
            if (record < blocksPerDiskette && diskette > 0) {
                // A diskette that ends early: the image ended without its end block.
                break;
            }
            ++diskette;
            for (;;) {
                main_.app().setMousePointer(forms::MousePointer::Default);
                const auto answer =
                    main_.app().msgBox("Inserire il dischetto numero " + std::to_string(diskette) +
                                           " nell'unità floppy A:",
                                       forms::MsgStyle::OkCancel | forms::MsgIcon::Question,
                                       "Rististino copie di backup");
                main_.app().setMousePointer(forms::MousePointer::Hourglass);
                if (answer != forms::MsgResult::Ok) {
                    say("Ripristino interrotto", forms::MsgIcon::Information, title);
                    return;
                }
                const std::string path = floppyFolder() + "/ambrelo.bak";
                vb::Err err;
                bool notOrdinary = false;
                // Only an ambrelo.bak that could be read leaves the inner loop; otherwise the same
                // number is asked for again, as `diskette` does not change here.
                if (vb::readOrdinaryFile(err, path, image, notOrdinary))
                    break;
                err.dismiss("the diskette is refused with its message and asked for again");
                main_.app().msgBox(
                    "Il dischetto non contiene la copia di backup degli archivi di Ambrelo",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            }
            // Done once, after the first diskette has been read: cancelling at the first prompt
            // makes no copy aside, and later diskettes pass over this step.
            if (!asideDone) {
                if (!copyCurrentAside())
                    return;
                asideDone = true;
            }
            record = 0;
        }
        // An image of 700 bytes has a second block of only 188; the padding brings it to 512 with
        // spaces, so the mark and the field after it can be cut out without looking at the size.
        std::string rec = image.substr(static_cast<size_t>(record) * block, block);
        rec.resize(block, ' ');
        ++record;
        const std::string mark = rec.substr(0, 5);
        // The first five characters tell the kind of block: a file's name, a file's end with its
        // length, or the end of the whole copy. A block with none of these marks is data.
        if (mark == "*$$$$") {
            closeFile({});
            const std::string name = vb::trim(vb::fromCp1252(rec.substr(5)));
            vb::Err err;
            // An empty path means the name was not accepted, and one such name ends the whole
            // restore before any file is written.
            const std::string path = vb::childPath(err, target, name);
            if (path.empty()) {
                err.dismiss("said now, naming the file");
                say("La copia di backup contiene un nome di file non valido (\"" + name +
                        "\"): nessun file è stato ripristinato",
                    forms::MsgIcon::Critical, forms::titleAttenzione);
                return;
            }
            log("Copio il file " + name);
            main_.app().doEvents();
            files.push_back({name, path, {}});
            writing = true;
        } else if (mark == "**$$$") {
            closeFile(std::string_view(rec).substr(5));
        } else if (mark == "***$$") {
            closeFile({});
            std::string failed;
            // This loop is the only place here that writes the restored files; one that fails is
            // noted and the others are still written.
            for (const Restored& f : files) {
                vb::Err err;
                // `path` is the target, a separator and the name. Cutting the first target.size()
                // + 1 characters leaves the name relative to `company`, so the write goes through
                // the folder opened at the start and not through the path.
                const std::string own = f.path.substr(target.size() + 1);
                if (!vb::toldByCaller(err, vb::writeFile(err, company, own, f.bytes)))
                    failed += (failed.empty() ? "" : ", ") + f.path;
            }
            std::vector<std::string> brought;
            for (const Restored& f : files)
                brought.push_back(f.name);
            const std::string undone = moveUndoneFiles(brought);
            const std::string unflushed = notOnDisk();
            if (failed.empty() && !unflushed.empty()) {
                say(unflushed + undone, forms::MsgIcon::Critical, forms::titleAttenzione);
                return;
            }
            if (!failed.empty()) {
                say("Ripristino non completato: non è stato possibile scrivere i file " + failed +
                        undone,
                    forms::MsgIcon::Critical, forms::titleAttenzione);
                return;
            }
            // Said before the end message; the restore still counts as done, as these files were
            // written uncut.
            if (!badLengths.empty())
                say("La lunghezza registrata nella copia di backup non è valida per i file " +
                        badLengths + ": sono stati ripristinati a blocchi interi di 512 byte.",
                    forms::MsgIcon::Exclamation, forms::titleAttenzione);
            say("Ripristino terminato" + asideNote() + undone, forms::MsgIcon::Information, title);
            return;
        } else if (writing) {
            // Added whole, with the filler of the last block; closeFile takes that off when a
            // valid length follows.
            files.back().bytes += rec;
        }
    }
    // Reached only through the break above, when a diskette ended early; the files gathered are
    // dropped unwritten.
    say("Ripristino non completato: la copia su dischetto è incompleta; nessun file è stato "
        "ripristinato",
        forms::MsgIcon::Critical, forms::titleAttenzione);
}

} // namespace amb::company
