/*
 * Records which files were changed and not yet flushed, fed by a hook that receives a descriptor
 * and an event. A change to a counting file while another file is pending becomes a fault. The
 * check object installs the hook and its queries read what was gathered. The hook is a plain
 * function, so both meet in one static pointer, and only one check may live at a time.
 */
#include "platform/testing/write_order.h"

#include "platform/vb/change_points.h"
#include "platform/vb/posix_io_private.h"
#include "platform/vb/write_order.h"
#include "platform/vb/write_order_private.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ambtest {

namespace {

struct File
{
    // Device and inode together identify the file, so one that is renamed or reopened keeps its
    // entry.
    dev_t device;
    ino_t inode;
    std::string name;     // its name when first changed (a folder's path)
    bool counts = false;  // a counting file
    bool pending = false; // changed since its last flush
    int flushes = 0;
};

struct State
{
    std::vector<std::string> counting;
    std::vector<File> files;
    std::vector<std::string> faults;
    std::vector<std::string> unflushedAtLast;
    int counts = 0;
    vb::OrderPoint before = nullptr;
    bool flushedBefore = true;
};

State* state = nullptr;

// The returned reference points into the vector and holds only until another file is added.
File& fileOf(int descriptor)
{
    struct stat st
    {
    };
    ::fstat(descriptor, &st);
    for (File& f : state->files)
        if (f.device == st.st_dev && f.inode == st.st_ino)
            return f;
    const std::string path = vb::io::pathOfDescriptor(descriptor);
    // A file goes by its last path component, "/d/b7" as "b7", and that is what the counting list
    // is matched against.
    File f{st.st_dev, st.st_ino, S_ISDIR(st.st_mode) ? path : path.substr(path.rfind('/') + 1)};
    f.counts =
        std::find(state->counting.begin(), state->counting.end(), f.name) != state->counting.end();
    state->files.push_back(std::move(f));
    return state->files.back();
}

void told(int descriptor, vb::OrderEvent event)
{
    if (event == vb::OrderEvent::FileSystemFlushed) {
        struct stat st
        {
        };
        ::fstat(descriptor, &st);
        for (File& f : state->files)
            if (f.device == st.st_dev && f.pending) {
                f.pending = false;
                ++f.flushes;
            }
        return;
    }
    File& file = fileOf(descriptor);
    if (event == vb::OrderEvent::Flushed) {
        file.pending = false;
        ++file.flushes;
        return;
    }
    // Taken before this change is noted, so the file itself is listed only if an earlier change to
    // it is still unflushed.
    state->unflushedAtLast.clear();
    for (const File& f : state->files)
        if (f.pending)
            state->unflushedAtLast.push_back(f.name);
    // With b7 pending, a write to the counting file ix gives "ix written before b7 was on the
    // disk", kept once however often it recurs.
    if (file.counts) {
        ++state->counts;
        for (const File& other : state->files)
            if (&other != &file && other.pending) {
                std::string fault =
                    file.name + " written before " + other.name + " was on the disk";
                if (std::find(state->faults.begin(), state->faults.end(), fault) ==
                    state->faults.end())
                    state->faults.push_back(std::move(fault));
            }
    }
    file.pending = true;
}

} // namespace

WriteOrderCheck::WriteOrderCheck(std::vector<std::string> counting)
{
    // The state must exist before the hook is set, because told() reads it at the first event; the
    // destructor removes the hook before deleting it.
    state = new State{std::move(counting), {}, {}, {}, 0, nullptr, true};
    state->flushedBefore = vb::setFlushes(true);
    state->before = vb::setOrderPoint(&told);
}

WriteOrderCheck::~WriteOrderCheck()
{
    vb::setOrderPoint(state->before);
    vb::setFlushes(state->flushedBefore);
    delete std::exchange(state, nullptr);
}

std::vector<std::string> WriteOrderCheck::faults() const
{
    // Counting files still pending are added to this copy, not to the stored faults, so a call
    // made after their flush no longer reports them.
    std::vector<std::string> all = state->faults;
    for (const File& f : state->files)
        if (f.counts && f.pending)
            all.push_back(f.name + " not on the disk when the work ended");
    return all;
}

std::vector<std::string> WriteOrderCheck::unflushed() const
{
    std::vector<std::string> names;
    for (const File& f : state->files)
        if (f.pending)
            names.push_back(f.name);
    return names;
}

int WriteOrderCheck::counts() const
{
    return state->counts;
}

void WriteOrderCheck::leaveToTheSystem()
{
    vb::io::forgetAll();
}

int WriteOrderCheck::flushes(const std::string& name) const
{
    // Several entries can share a name, as files in different folders do, so their flushes are
    // added up.
    int n = 0;
    for (const File& f : state->files)
        if (f.name == name)
            n += f.flushes;
    return n;
}

// Flushes made since that change do not shorten the list.
std::vector<std::string> WriteOrderCheck::unflushedAtLastChange() const
{
    return state->unflushedAtLast;
}

} // namespace ambtest
