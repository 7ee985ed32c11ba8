// The three copies of the backup window: into a chosen folder, into the internal backup
// folder, and the diskette image. The image is a stream of 512-byte blocks (a header block
// "*$$$$" + name, the file's data blocks with zero filler after its last byte, an end block
// "**$$$" + the file's length in decimal digits, and after the last file an end-of-image block
// "***$$"), cut into parts of 2801 blocks, one `ambrelo.bak` per diskette; the restore reads the
// parts back in the same order. A reader that looks only at the first five characters of a
// block still reads the image.

#include "shell/company/zulabak.h"

#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/company/company_files.h"

#include <cstdint>

namespace amb::company {

namespace {

constexpr const char* title = "Copie di backup";

// A marker block: the mark, then the name's bytes of a header or the length of an end block,
// blanks to the block's end.
std::string markBlock(const std::string& mark, const std::string& text = {})
{
    std::string block = mark + text;
    block.resize(Zulabak::blockSize, ' ');
    return block;
}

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
    vb::Err err;
    vb::RandomFile file{err, blockSize};
    int last = 9999; // the first block asks for diskette 1
    int diskette = 0;
    Fingerprint part;            // of the diskette being written
    Fingerprint written;         // of the diskette written before it
};

void Zulabak::progress(const std::string& name)
{
    List1.addItem("Copio il file " + name);
    List1.setListIndex(List1.listCount() - 1);
    main_.app().doEvents();
}

std::vector<std::string> Zulabak::filedacopiare(const std::string& folder)
{
    List1.addItem("Verifica files da copiare");
    const bool all = selectionMode() == 1;
    std::vector<std::string> names;
    for (const std::string& name : listEntries(folder, {true, true})) {
        const std::string upper = vb::ucase(name);
        if (!all) {
            if (!vb::matchesPattern(name, "amb*.*"))
                continue;
            const std::string kind = vb::mid(upper, 9, 3);
            if (upper.rfind("AMBRELO", 0) != 0 && kind != "COR" && kind != "CRR")
                continue;
        }
        if (upper == "AMBRELO.BAK")
            continue;
        names.push_back(name);
    }
    return names;
}

bool Zulabak::copyInto(const std::string& to)
{
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string from = companyFolder();
    const std::vector<std::string> names = filedacopiare(from);
    List1.clear();
    const int failed = copyEntries(from, to, names, [this](const std::string& n) { progress(n); });
    app.setMousePointer(forms::MousePointer::Default);
    if (failed > 0) {
        app.msgBox(notCopiedMessage(failed), forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   title);
        return false;
    }
    app.msgBox("Copia terminata", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, title);
    return true;
}

bool Zulabak::copiacartella()
{
    return copyInto(vb::trim(perif.caption()));
}

bool Zulabak::copiainterna()
{
    const std::string to = companyFolder() + "/ambaz0.bak";
    vb::Err err;
    if (!vb::makeFolders(err, to)) {
        main_.app().msgBox("Impossibile creare la cartella " + to + ": copia non eseguita.",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
        return false;
    }
    return copyInto(to);
}

Zulabak::Outcome Zulabak::nuovodischetto(Image& image)
{
    forms::Application& app = main_.app();
    image.file.close();
    if (image.diskette > 0)
        image.written = image.part;
    ++image.diskette;
    for (;;) {
        app.setMousePointer(forms::MousePointer::Default);
        const forms::MsgResult answer =
            app.msgBox("Inserire il dischetto numero " + std::to_string(image.diskette) +
                           " nell'unità floppy A:",
                       forms::MsgStyle::OkCancel | forms::MsgIcon::Question, title);
        app.setMousePointer(forms::MousePointer::Hourglass);
        if (answer != forms::MsgResult::Ok)
            return Outcome::Cancelled;
        // The diskette just filled, still in the drive, is not the next one.
        if (image.diskette > 1 && vb::fileExists(image.path)) {
            vb::Err readErr;
            Fingerprint there;
            there.add(vb::readFile(readErr, image.path));
            if (!readErr && there == image.written) {
                app.setMousePointer(forms::MousePointer::Default);
                app.msgBox("Nell'unità floppy A: c'è ancora il dischetto numero " +
                               std::to_string(image.diskette - 1) + ": inserire il dischetto numero " +
                               std::to_string(image.diskette) + ".",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, title);
                continue;
            }
        }
        // The test write: the diskette is there, formatted, writable and has room for a part.
        image.err.clear();
        bool ready = image.file.open(image.path) &&
                     image.file.write(blocksPerDiskette - 1, std::string(blockSize, '\0'));
        image.file.close();
        vb::Err deleteErr;
        ready = ready && vb::deleteFile(deleteErr, image.path) && image.file.open(image.path);
        if (!ready) {
            image.file.close();
            app.setMousePointer(forms::MousePointer::Default);
            app.msgBox("Il dischetto non è formattato oppure non è vuoto",
                       forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            image.err.dismiss("said: the diskette is asked for again");
            continue;
        }
        image.last = 0;
        image.part = {};
        return Outcome::Written;
    }
}

Zulabak::Outcome Zulabak::scriviblocco(Image& image, const std::string& block)
{
    if (image.last >= blocksPerDiskette) {
        const Outcome o = nuovodischetto(image);
        if (o != Outcome::Written) {
            main_.app().setMousePointer(forms::MousePointer::Default);
            image.file.close();
            main_.app().msgBox("Copia interrotta",
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, title);
            return o;
        }
    }
    ++image.last;
    if (!image.file.write(image.last, block)) {
        main_.app().setMousePointer(forms::MousePointer::Default);
        image.file.close();
        main_.app().msgBox("Impossibile scrivere il file " + image.path +
                               " sul dischetto numero " + std::to_string(image.diskette) +
                               ": copia interrotta.",
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, title);
        return Outcome::Failed;
    }
    image.part.add(block);
    return Outcome::Written;
}

bool Zulabak::copiafloppy()
{
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string from = companyFolder();
    const std::vector<std::string> names = filedacopiare(from);
    Image image(floppyFolder() + "/ambrelo.bak");
    List1.clear();
    int failed = 0;
    for (const std::string& name : names) {
        progress(name);
        const std::string path = from + "/" + name;
        if (vb::folderExists(path))
            continue; // a sub-folder: nothing of it goes into the image
        vb::Err readErr;
        vb::RandomFile source(readErr, blockSize);
        if (!source.open(path, vb::Access::Read)) {
            ++failed;
            continue;
        }
        const long long length = source.size();
        const long blocks = static_cast<long>((length + blockSize - 1) / blockSize);
        if (scriviblocco(image, markBlock("*$$$$", vb::toCp1252(name))) != Outcome::Written)
            return false;
        for (long k = 1; k <= blocks; ++k)
            if (scriviblocco(image, source.read(k)) != Outcome::Written)
                return false;
        if (scriviblocco(image, markBlock("**$$$", std::to_string(length))) != Outcome::Written)
            return false;
        if (readErr)
            ++failed;
    }
    if (scriviblocco(image, markBlock("***$$")) != Outcome::Written)
        return false;
    image.file.close();
    app.setMousePointer(forms::MousePointer::Default);
    if (failed > 0) {
        app.msgBox(notCopiedMessage(failed), forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   title);
        return false;
    }
    app.msgBox("Copia terminata", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, title);
    return true;
}

} // namespace amb::company
