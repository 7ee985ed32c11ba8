#include "common/archives/write_guard.h"

#include "platform/vb/files.h"
#include "platform/vb/lock.h"

namespace amb::archives {

std::string restoreFailedNote(const std::string& file)
{
    return " e il ripristino non è riuscito: controllare il file " + file;
}

WriteGuard::~WriteGuard()
{
    if (!done_)
        (void)rollback();
}

bool WriteGuard::keep(vb::RandomFile& file, long n)
{
    if (records_.contains({&file, n}))
        return true;
    std::string bytes;
    const vb::ReadStatus read = file.read(n, bytes);
    if (read == vb::ReadStatus::Failed) {
        failed_ = file.path();
        return false;
    }
    keepRead(file, n, std::move(bytes), read == vb::ReadStatus::Found);
    return true;
}

void WriteGuard::keepRead(vb::RandomFile& file, long n, std::string bytes, bool existed)
{
    if (records_.contains({&file, n}))
        return;
    Kept k;
    k.file = &file;
    k.record = n;
    k.path = file.path();
    k.existed = existed;
    k.bytes = std::move(bytes);
    k.bytes.resize(static_cast<size_t>(file.recordLength()), '\0');
    kept_.push_back(std::move(k));
    records_.emplace(&file, n);
}

bool WriteGuard::keepFile(const std::string& path)
{
    if (files_.contains(path))
        return true;
    Kept k;
    k.path = path;
    k.existed = vb::fileExists(path);
    if (k.existed) {
        vb::Err err;
        k.bytes = vb::readFile(err, path);
        if (err) {
            failed_ = path;
            return false;
        }
    }
    kept_.push_back(std::move(k));
    files_.insert(path);
    return true;
}

std::string WriteGuard::rollback()
{
    std::string notRestored;
    if (done_)
        return notRestored;
    done_ = true;
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
        bool ok = true;
        if (k->file != nullptr) {
            if (!k->existed)
                continue;
            const long long length = k->file->recordLength();
            vb::FileLock lock(*k->file, (k->record - 1) * length, length);
            ok = lock.locked() && k->file->write(k->record, k->bytes);
        } else {
            vb::Err err;
            if (k->existed)
                ok = vb::writeFile(err, k->path, k->bytes);
            else if (vb::fileExists(k->path))
                ok = vb::deleteFile(err, k->path);
            // The failure is handed back as the file that was not put back.
            err.dismiss("handed back as the file not put back, which the caller names");
        }
        if (!ok && notRestored.empty())
            notRestored = k->path;
    }
    return notRestored;
}

std::string WriteGuard::undo(const std::string& message)
{
    const std::string notRestored = rollback();
    return notRestored.empty() ? message : message + restoreFailedNote(notRestored);
}

} // namespace amb::archives
