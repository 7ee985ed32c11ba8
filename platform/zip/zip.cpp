#include "platform/zip/zip.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace ziparchive {

namespace {

std::string withoutTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

} // namespace

Result creazip(const std::string& archive, const std::string& folderIn, const std::string& rootIn)
{
    Result r;
    const std::string folder = withoutTrailingSlash(folderIn);
    const std::string root = withoutTrailingSlash(rootIn);
    if (folder.compare(0, root.size() + 1, root + "/") != 0) {
        r.code = -1;
        r.cause = "la cartella " + folder + " non è dentro " + root;
        return r;
    }
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.empty() || name[0] == '.')
                continue;
            struct stat st {};
            if (::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                names.push_back(name);
        }
        ::closedir(d);
    } else {
        r.code = -1;
        r.cause = "impossibile leggere la cartella " + folder;
        return r;
    }
    std::sort(names.begin(), names.end());

    const std::string work = archive + ".tmp";
    std::remove(work.c_str());
    int error = 0;
    ::zip_t* z = ::zip_open(work.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) {
        r.code = error != 0 ? error : -1;
        r.cause = "impossibile creare il file " + archive;
        return r;
    }
    const std::string prefix = folder.substr(root.size() + 1) + "/";
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        ::zip_source_t* src = ::zip_source_file(z, path.c_str(), 0, -1);
        if (!src || ::zip_file_add(z, (prefix + name).c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                ::zip_source_free(src);
            r.code = -1;
            r.cause = "impossibile aggiungere il file " + path + ": " + ::zip_strerror(z);
            ::zip_discard(z);
            std::remove(work.c_str());
            return r;
        }
        ++r.files;
    }
    // The files are read here, at the close: a file that cannot be read fails the archive.
    if (::zip_close(z) != 0) {
        r.code = -1;
        r.cause = std::string("impossibile scrivere il file ") + archive + ": " + ::zip_strerror(z);
        ::zip_discard(z);
        std::remove(work.c_str());
        return r;
    }
    if (r.files == 0) {
        // libzip writes no file for an empty archive: an empty one is the whole of it.
        static const unsigned char end[22] = {0x50, 0x4b, 0x05, 0x06};
        FILE* f = std::fopen(work.c_str(), "wb");
        const bool written = f && std::fwrite(end, 1, sizeof end, f) == sizeof end;
        if (!f || std::fclose(f) != 0 || !written) {
            r.code = -1;
            r.cause = "impossibile scrivere il file " + archive;
            std::remove(work.c_str());
            return r;
        }
    }
    if (std::rename(work.c_str(), archive.c_str()) != 0) {
        r.code = -1;
        r.cause = "impossibile scrivere il file " + archive;
        std::remove(work.c_str());
    }
    return r;
}

} // namespace ziparchive
