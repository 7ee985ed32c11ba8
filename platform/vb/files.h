#pragma once
// Binary files and folders.
//
//     vb::Err err;
//     std::string bytes = vb::readFile(err, path);              // "" and FileNotFound if missing
//     if (!vb::writeFile(err, path, bytes)) ...                 // replaced whole, never half
//     for (const std::string& name : vb::listFolder(err, folder, "ambaz0.*")) ...
//     if (!vb::copyFile(err, from, to)) ...
//
// Paths are Linux paths, usually from vb::Installation. Every function records a failure in
// `err` and returns an empty value or false; none throws. The result of an operation that
// changes a file or a folder must be looked at (the build refuses to drop it): a window shows
// a failure with forms::showFileError. Name patterns use "*" (any run of
// characters) and "?" (one character) and ignore case; "*.*" matches every name.

#include "platform/vb/error.h"
#include "platform/vb/open_folder.h"

#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// True when an ordinary file exists at `path` (not a folder, a pipe or a device).
bool fileExists(const std::string& path);
// True when a folder exists at `path`.
bool folderExists(const std::string& path);
// Bytes of the file; 0 and an error when it is missing.
long long fileLength(Err& err, const std::string& path);

// How long a file read whole may be, by its kind. A whole read holds the file in memory at
// once, sized by the file's length: a longer one (a sparse file of a terabyte takes no room on
// the disk, and anyone who can write the shared folder can make one) is refused before anything
// is read, PathFileAccess naming it and saying that it is too large.
// A settings file, a list of tokens, a news banner, a signature, a key: lines of some bytes.
inline constexpr long long settingsFileLimit = 1LL << 20;
// A text file read whole (a print file of a report over tens of thousands of records, a file
// to import): vb::TextReader's and readTextFile's bound unless the caller states one.
inline constexpr long long textFileLimit = 256LL << 20;
// A package of the maker: a program and its manifest.
inline constexpr long long packageLimit = 256LL << 20;
// A picture of a layout (a logo, a stamp) read whole: a bitmap of some thousands of dots a side.
inline constexpr long long pictureLimit = 64LL << 20;
// An archive of a company read whole (a re-sort, a copy, a save's guard): a million records of
// a kilobyte. readFile's and readOrdinaryFile's bound unless the caller states one.
inline constexpr long long archiveLimit = 1LL << 30;

// The whole file. Only an ordinary file is read, opened once without following a link in its
// place and without waiting on a pipe: a link, a folder, a pipe or a device there is
// PathFileAccess naming it (what lies in the shared folder is never read through a link to a
// file elsewhere, nor held up by a pipe). The same for readFileRange and vb::TextReader.
// A file longer than `limit` bytes is refused, nothing read.
std::string readFile(Err& err, const std::string& path, long long limit = archiveLimit);
// Up to `length` bytes from `offset` (fewer at the end of the file).
std::string readFileRange(Err& err, const std::string& path, long long offset, std::size_t length);
// Replaces the whole file through a temporary file renamed over it: a failed write leaves
// the old file as it was.
[[nodiscard]] bool writeFile(Err& err, const std::string& path, std::string_view bytes);
// Makes a new file holding `bytes`, written whole in a temporary file that is then linked into
// place: the file appears complete or not at all, and never over another. FileExists when a
// file (or folder) is there already, which is left as it was.
[[nodiscard]] bool createFile(Err& err, const std::string& path, std::string_view bytes);
// The same two for a file made of `parts` one after the other, never put together in memory.
[[nodiscard]] bool writeFileInParts(Err& err, const std::string& path,
                                    std::span<const std::string_view> parts);
[[nodiscard]] bool createFileInParts(Err& err, const std::string& path,
                                     std::span<const std::string_view> parts);

// A file written as it is made: its bytes go, piece after piece, into a work copy beside
// `path` (the same folder, so that putting it in place is one step), which then becomes the
// file whole, or is removed. The four writers above and vb::TextWriter (TextMode::Replace)
// are made of it.
//
//     vb::WorkCopy copy(err, path);
//     for (...) copy.write(piece);         // a failure is kept: the next writes do nothing
//     if (copy.create()) ...               // linked in place: no file of that name was there
//     else if (err.code() == vb::ErrorCode::FileExists && askTheUser())
//         ok = copy.replace();             // renamed over the file there
//     // any other way out (discard(), a failure, the destructor) removes the work copy
//
// Every failure is recorded in `err` against `path`, the file the person knows; a write that
// fails (a full disk) removes the work copy at once. The file put in place keeps the mode of
// the ordinary file it replaces (its permission bits; never set-user or set-group bits),
// readable by no one else while it is written; a new file takes the mode any new file of the
// folder takes: 0666 less the umask, or what the folder's default ACL gives.
// How a work copy is named. Unique: a name of its own (the process and a random part), for a
// file that several programs may write at once. Own: the file's own work copy, ownWorkCopy(),
// made afresh (one a killed save of the file left there is removed first), for a writer that
// alone writes the file at that moment, under the lock that makes it so: the copy a killed save
// leaves is then removed by the next save of the file.
enum class WorkName { Unique, Own };

// How a file written whole reaches the disk: flushed before its name shows it (Now), or left to
// the system (Later) for a writer of many files that then flushes their file system once, after
// the last (flushFileSystem): the files of a copy, which stands on none of them being there
// before the others; or never flushed (Never), a work file of the program's own.
enum class Flush { Now, Later, Never };

// The name of the file's own work copy: "." + its name + "~" in its folder.
std::string ownWorkCopy(const std::string& path);

class WorkCopy
{
public:
    WorkCopy(Err& err, const std::string& path, WorkName naming = WorkName::Unique);
    // The same for the file `name` of the open `folder`, which the work copy and the file
    // stay in whatever is put in the folder's place meanwhile (`err` names folder/name).
    WorkCopy(Err& err, const OpenFolder& folder, const std::string& name,
             WorkName naming = WorkName::Unique, Flush flush = Flush::Now);
    ~WorkCopy();
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    // The file put in place is readable and writable by its owner alone (0600), set on the work
    // copy itself, before anything is written in it: never by the file's name after it is in
    // place, where a link could stand by then.
    bool keepPrivate();
    // The file put in place has the permission bits `mode` (a program: 0755), set on the work
    // copy itself as keepPrivate() sets them.
    bool setMode(unsigned mode);
    // Adds `bytes` at the end; false once any step has failed.
    bool write(std::string_view bytes);
    // Whether every step so far went right.
    bool good() const { return !failed_; }
    // Puts the work copy in place when no file (or folder) of that name is there; otherwise
    // FileExists, the file there left as it was and the work copy kept for replace().
    [[nodiscard]] bool create();
    // Puts the work copy in place over any file of that name.
    [[nodiscard]] bool replace();
    // Removes the work copy; the file of that name stays as it was.
    void discard();
    // The bytes written reach the disk and the work copy is closed, once; create() and
    // replace() do it first themselves. Called apart, the wait for the disk can be had on
    // another thread before the moment the file is put in place.
    bool finish();

private:
    void start(WorkName naming);
    void fail(int errnoValue);

    Err* err_;
    std::string path_;   // the file, for messages
    int dir_ = -1;       // the folder's own descriptor, -1: `target_` and `temp_` are paths
    std::string target_; // the file, in `dir_`
    std::string temp_;   // the work copy, in `dir_`
    int fd_ = -1;
    long long size_ = 0;
    bool finished_ = false; // closed: no more writes
    bool failed_ = false;
    Flush flush_ = Flush::Now;
};

// writeFile() of the file `name` of the open `folder`; with Flush::Later its bytes and its name
// are left to the system, for flushFileSystem.
[[nodiscard]] bool writeFile(Err& err, const OpenFolder& folder, const std::string& name,
                             std::string_view bytes, Flush flush = Flush::Now);

// Puts on the disk all that was written on the file system of the open `folder` (the files
// written with Flush::Later among it), once, when the flushes are on (write_order.h). False, the
// error recorded naming the folder, when it cannot be done.
[[nodiscard]] bool flushFileSystem(Err& err, const OpenFolder& folder);

// Writes bytes at `offset`, creating the file when missing and extending it as needed; a
// symbolic link in the file's place is refused (PathFileAccess), never written through.
[[nodiscard]] bool writeFileRange(Err& err, const std::string& path, long long offset,
                                  std::string_view bytes);
// Adds bytes at the end, creating the file when missing.
[[nodiscard]] bool appendFile(Err& err, const std::string& path, std::string_view bytes);

// True when `name` matches `pattern` ("*", "?", case ignored).
// A second name `to` of the ordinary file `from`, each reached through the folders the program
// holds (no link followed at `from`): false, with the error in `err` naming `to`, where the
// folder takes no second name or an entry stands at `to`.
bool linkFile(Err& err, const std::string& from, const std::string& to);

bool matchesPattern(std::string_view name, std::string_view pattern);

enum class ListKind { Files, Folders, All };
// Names (not paths) in `folder` that match `pattern`, sorted, without "." and "..".
// A missing folder gives an empty list and PathNotFound.
std::vector<std::string> listFolder(Err& err, const std::string& folder,
                                    std::string_view pattern = "*",
                                    ListKind kind = ListKind::Files);
// The same of the open `folder` (BadFileName when it is not open).
std::vector<std::string> listFolder(Err& err, const OpenFolder& folder,
                                    std::string_view pattern = "*",
                                    ListKind kind = ListKind::Files);

// What a path names, the entry itself: a symbolic link is a link whatever it points at.
enum class EntryKind { Missing, File, Folder, Link, Other };
EntryKind entryKind(const std::string& path);
// The same of the entry `name` of the open `folder`.
EntryKind entryKind(const OpenFolder& folder, const std::string& name);

// Opens `path` for reading only when it is an ordinary file, never through a symbolic link in
// its last place, so that a link put there after a look at the entry is not followed either:
// the descriptor (the caller closes it), or -1. A link, a folder, a device, a pipe... give -1
// with `notOrdinary` set and nothing recorded; an ordinary file that cannot be opened gives -1
// with the failure in `err`.
int openOrdinaryFile(Err& err, const std::string& path, bool& notOrdinary);
// The whole of an ordinary file read so: false, with `notOrdinary` set, for any other entry;
// false with the failure in `err` when it cannot be read.
[[nodiscard]] bool readOrdinaryFile(Err& err, const std::string& path, std::string& bytes,
                                    bool& notOrdinary);
// The same of the entry `name` of the open `folder`.
[[nodiscard]] bool readOrdinaryFile(Err& err, const OpenFolder& folder, const std::string& name,
                                    std::string& bytes, bool& notOrdinary);
// The same, with the permission bits and the owner of the file read, looked at on the descriptor
// its bytes are read from: what is checked is what is read, whatever is renamed over the name.
struct FileOwner
{
    unsigned mode = 0; // permission bits (07777)
    unsigned user = 0; // owner's user id
};
[[nodiscard]] bool readOrdinaryFile(Err& err, const std::string& path, std::string& bytes,
                                    bool& notOrdinary, FileOwner& owner);

enum class Copied { Done, NotOrdinary, Failed };
// Copies an ordinary file, never what a symbolic link points at, replacing the target whole
// (as writeFile does, a link at the target's name included): a failed copy leaves the target
// as it was. NotOrdinary, nothing written and nothing recorded, for a link, a folder or any
// entry other than an ordinary file; Failed with the failure in `err`.
[[nodiscard]] Copied copyOrdinaryFile(Err& err, const std::string& from, const std::string& to);
// The same from the entry `name` of the open folder `from` to the file of that name of the
// open folder `to`.
[[nodiscard]] Copied copyOrdinaryFile(Err& err, const OpenFolder& from, const std::string& name,
                                      const OpenFolder& to);
// Moves the ordinary file `name` of the open folder `from` into the open folder `to` under the
// same name, through the two folders' descriptors (one rename when both lie on one file system,
// else a whole copy and then the removal of the original): never what a link points at, never
// over an entry of that name in `to` (FileExists, both left as they were). NotOrdinary, nothing
// moved and nothing recorded, for a link or any entry other than an ordinary file; Failed with
// the failure in `err`, the file left where it was. Both folders join those the next barrier
// flushes (write_order.h).
[[nodiscard]] Copied moveOrdinaryFile(Err& err, const OpenFolder& from, const std::string& name,
                                      const OpenFolder& to);
// The same for a caller that takes only ordinary files: any other entry is PathFileAccess.
[[nodiscard]] bool copyFile(Err& err, const std::string& from, const std::string& to);
// Deletes a file; FileNotFound when it is missing.
[[nodiscard]] bool deleteFile(Err& err, const std::string& path);
// Deletes every file of `folder` that matches `pattern`; FileNotFound when none matched.
[[nodiscard]] bool deleteFiles(Err& err, const std::string& folder, std::string_view pattern);
// Renames or moves a file or folder; FileExists when the target exists.
[[nodiscard]] bool renameFile(Err& err, const std::string& from, const std::string& to);
// Renames `from` over `to` in one step, whatever stands at `to` (a complete work copy taking
// its archive's place); false with the failure in `err`, naming `to`.
[[nodiscard]] bool renameOver(Err& err, const std::string& from, const std::string& to);
// Makes one folder; PathFileAccess when it exists already, PathNotFound without its parent.
[[nodiscard]] bool makeFolder(Err& err, const std::string& path);
// Makes a folder and its missing parents; no error when it exists.
[[nodiscard]] bool makeFolders(Err& err, const std::string& path);
// Removes a folder with everything in it; PathNotFound when it is missing. The folder is reached
// as every path is (below a held folder, down from it through no link) and gone down through
// its descriptors one name at a time, each folder in it opened refusing a link: a link anywhere
// in the tree is removed itself, never followed, and a link at `path` is refused
// (PathFileAccess), left as it is. A failure stops the removal, recorded naming the entry.
[[nodiscard]] bool removeFolderTree(Err& err, const std::string& path);

// Opens for writing a new, empty file at `path` in place of the file there, which is removed
// first (a link at its name removed itself, never followed): the new file is made only where
// nothing stands, so an entry put at the name meanwhile is refused (FileExists), never written
// through. A folder at `path` is PathFileAccess, left as it is. The descriptor (the caller
// closes it), or -1 with the failure in `err` naming `path` and errno set.
int openNewFile(Err& err, const std::string& path);

// When the ordinary file at `path` was last written, looked at on the entry itself (a link at
// its name is not followed, nor one on the way below a held folder): false, nothing recorded,
// for a missing entry or one of another kind. The second form to the nanosecond.
bool fileWrittenAt(const std::string& path, std::time_t& when);
bool fileWrittenAt(const std::string& path, std::timespec& when);

// Whether an ordinary file stands at `path`, looked at on what its open reaches: opened without
// following a link at its name (nor at any name on the way below a folder the program holds),
// its kind checked on the descriptor; a link, a folder, a pipe or a device is none. For a file
// then handed by its name to another program (the desktop's opener), which opens it as it will.
bool ordinaryFileAt(const std::string& path);

} // namespace vb
