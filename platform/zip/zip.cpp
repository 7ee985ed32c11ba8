#include "platform/zip/zip.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/vb/files.h"

namespace ziparchive {

namespace {

std::string withoutTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// The zip library, loaded when the first archive is made rather than by the loader at every
// start of the program: it brings the cryptography library with it, whose mapping and
// relocation took about as long as a millisecond and a half of the assistance client's start,
// which makes an archive only when the person sends one.
struct LibZip
{
    decltype(&::zip_source_buffer_create) bufferCreate = nullptr;
    decltype(&::zip_open_from_source) openFromSource = nullptr;
    decltype(&::zip_source_keep) sourceKeep = nullptr;
    decltype(&::zip_source_open) sourceOpen = nullptr;
    decltype(&::zip_source_read) sourceRead = nullptr;
    decltype(&::zip_source_close) sourceClose = nullptr;
    decltype(&::zip_error_init) errorInit = nullptr;
    decltype(&::zip_error_strerror) errorText = nullptr;
    decltype(&::zip_error_fini) errorFini = nullptr;
    decltype(&::zip_source_filep) sourceFilep = nullptr;
    decltype(&::zip_file_add) fileAdd = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_close) close = nullptr;
    std::string failure; // why it could not be loaded; empty when loaded
};

template <class F> bool bind(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

const LibZip& libzip()
{
    static const LibZip lib = [] {
        LibZip l;
        void* library = ::dlopen(AMB_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!library ||
            !(bind(library, "zip_source_buffer_create", l.bufferCreate) &&
              bind(library, "zip_open_from_source", l.openFromSource) &&
              bind(library, "zip_source_keep", l.sourceKeep) &&
              bind(library, "zip_source_open", l.sourceOpen) &&
              bind(library, "zip_source_read", l.sourceRead) &&
              bind(library, "zip_source_close", l.sourceClose) &&
              bind(library, "zip_error_init", l.errorInit) &&
              bind(library, "zip_error_strerror", l.errorText) &&
              bind(library, "zip_error_fini", l.errorFini) &&
              bind(library, "zip_source_filep", l.sourceFilep) &&
              bind(library, "zip_file_add", l.fileAdd) &&
              bind(library, "zip_source_free", l.sourceFree) &&
              bind(library, "zip_strerror", l.strerror) &&
              bind(library, "zip_discard", l.discard) && bind(library, "zip_close", l.close))) {
            const char* why = ::dlerror();
            l.failure = why ? why : AMB_LIBZIP_SONAME;
        }
        return l;
    }();
    return lib;
}

} // namespace

Result creazip(const std::string& archive, const std::string& folderIn, const std::string& rootIn,
               const std::string& readFirst)
{
    Result r;
    const std::string folder = withoutTrailingSlash(folderIn);
    const std::string root = withoutTrailingSlash(rootIn);
    if (folder.compare(0, root.size() + 1, root + "/") != 0) {
        r.code = -1;
        r.cause = "la cartella " + folder + " non è dentro " + root;
        return r;
    }
    // The file read first, kept in an anonymous file until the archive's close reads it.
    std::FILE* first = nullptr;
    if (!readFirst.empty()) {
        vb::Err err;
        bool notOrdinary = false;
        std::string bytes;
        const std::string path = folder + "/" + readFirst;
        if (vb::readOrdinaryFile(err, path, bytes, notOrdinary)) {
            first = std::tmpfile();
            if (!first || std::fwrite(bytes.data(), 1, bytes.size(), first) != bytes.size() ||
                std::fflush(first) != 0 || std::fseek(first, 0, SEEK_SET) != 0) {
                if (first)
                    std::fclose(first);
                r.code = -1;
                r.cause = "impossibile aggiungere il file " + path;
                return r;
            }
        } else if (err && !err.pendingIs(vb::ErrorCode::FileNotFound) &&
                   !err.pendingIs(vb::ErrorCode::PathNotFound)) {
            r.code = -1;
            r.cause = "impossibile aggiungere il file " + path + ": " + err.description();
            return r;
        } else if (err) {
            err.dismiss("no such file: nothing to read first");
        }
    }
    const auto closeFirst = [&first] {
        if (first)
            std::fclose(first);
        first = nullptr;
    };
    std::vector<std::string> names;
    // Listed through the file layer: below a folder the program holds, the held one is listed.
    vb::Err listErr;
    const std::vector<std::string> entries =
        vb::listFolder(listErr, folder, "*", vb::ListKind::All);
    if (listErr) {
        listErr.dismiss("said in the cause, naming the folder");
        closeFirst();
        r.code = -1;
        r.cause = "impossibile leggere la cartella " + folder;
        return r;
    }
    for (const std::string& name : entries) {
        if (name.empty() || name[0] == '.' || (first && name == readFirst))
            continue;
        // The entry itself: a link is left out and named, whatever it points at.
        const vb::EntryKind kind = vb::entryKind(folder + "/" + name);
        if (kind == vb::EntryKind::File)
            names.push_back(name);
        else if (kind == vb::EntryKind::Link || kind == vb::EntryKind::Other)
            r.leftOut.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::sort(r.leftOut.begin(), r.leftOut.end());

    const LibZip& zip = libzip();
    if (!zip.failure.empty()) {
        closeFirst();
        r.code = -1;
        r.cause = "impossibile creare il file " + archive + ": " + zip.failure;
        return r;
    }
    // The archive is made in memory and then written by the file layer into a work copy of its
    // own, made new beside it (never opened through a name another program put there: a link
    // planted at a work file's name is not written through) and renamed over it whole.
    ::zip_error_t error;
    zip.errorInit(&error);
    ::zip_source_t* made = zip.bufferCreate(nullptr, 0, 0, &error);
    ::zip_t* z = made ? zip.openFromSource(made, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!z) {
        closeFirst();
        if (made)
            zip.sourceFree(made);
        r.code = -1;
        r.cause =
            std::string("impossibile creare il file ") + archive + ": " + zip.errorText(&error);
        zip.errorFini(&error);
        return r;
    }
    zip.errorFini(&error);
    // Kept past the archive's close, which writes into it.
    zip.sourceKeep(made);
    const auto dropMade = [&] { zip.sourceFree(made); };
    const std::string prefix = folder.substr(root.size() + 1) + "/";
    // Stores the open `file` under `name`; false, the archive discarded and `r` saying why,
    // when it cannot.
    const auto add = [&](const std::string& name, std::FILE* file) {
        const std::string path = folder + "/" + name;
        // The source owns the file from here, and closes it.
        ::zip_source_t* src = zip.sourceFilep(z, file, 0, -1);
        if (!src)
            std::fclose(file);
        if (!src || zip.fileAdd(z, (prefix + name).c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip.sourceFree(src);
            r.code = -1;
            r.cause = "impossibile aggiungere il file " + path + ": " + zip.strerror(z);
            zip.discard(z);
            dropMade();
            return false;
        }
        ++r.files;
        return true;
    };
    if (first) {
        std::FILE* file = std::exchange(first, nullptr);
        if (!add(readFirst, file))
            return r;
    }
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        // Opened now, without following a link: one put in the file's place since the listing
        // is left out too. The archive reads the open file at its close.
        vb::Err err;
        bool notOrdinary = false;
        const int fd = vb::openOrdinaryFile(err, path, notOrdinary);
        if (notOrdinary) {
            r.leftOut.push_back(name);
            continue;
        }
        FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
        if (fd >= 0 && !file)
            ::close(fd);
        if (!file) {
            r.code = -1;
            r.cause = "impossibile aggiungere il file " + path +
                      (err ? ": " + err.description() : std::string());
            zip.discard(z);
            dropMade();
            return r;
        }
        if (!add(name, file))
            return r;
    }
    // The files are read here, at the close: a file that cannot be read fails the archive.
    if (zip.close(z) != 0) {
        r.code = -1;
        r.cause = std::string("impossibile scrivere il file ") + archive + ": " + zip.strerror(z);
        zip.discard(z);
        dropMade();
        return r;
    }
    vb::Err err;
    vb::WorkCopy copy(err, archive);
    if (r.files == 0) {
        // libzip writes nothing for an empty archive: an empty one's end record is the whole of
        // it.
        static const char end[22] = {0x50, 0x4b, 0x05, 0x06};
        (void)copy.write(std::string_view(end, sizeof end));
    } else if (zip.sourceOpen(made) != 0) {
        copy.discard();
        r.code = -1;
        r.cause = "impossibile scrivere il file " + archive;
    } else {
        std::string piece(1 << 16, '\0');
        for (;;) {
            const zip_int64_t n = zip.sourceRead(made, piece.data(), piece.size());
            if (n <= 0) {
                if (n < 0) {
                    copy.discard();
                    r.code = -1;
                    r.cause = "impossibile scrivere il file " + archive;
                }
                break;
            }
            if (!copy.write(std::string_view(piece.data(), static_cast<std::size_t>(n))))
                break;
        }
        zip.sourceClose(made);
    }
    dropMade();
    if (r.code == 0 && !copy.replace()) {
        r.code = -1;
        r.cause = "impossibile scrivere il file " + archive + ": " + err.description();
    }
    if (err)
        err.dismiss("the archive's cause says it, naming the archive");
    return r;
}

} // namespace ziparchive
