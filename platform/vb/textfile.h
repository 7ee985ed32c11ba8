#pragma once
// Text files: Windows-1252 on disk with CR LF line ends, UTF-8 in memory.
//
//     vb::Err err;
//     vb::TextReader in(err);
//     in.open(install.programFile("ambrelo.eur"));     // missing: FileNotFound
//     std::string euro;
//     in.readValue(euro);                               // false and InputPastEnd at the end
//     std::string line = in.readLine();                 // "" when nothing is left
//
//     vb::TextWriter out(err);
//     out.open(path, vb::TextMode::Replace);            // or Output, Append
//     out.writeLine("Città");                           // "Citt\xE0\r\n" on disk
//     if (!out.close()) ...                             // Replace: renames over the old file
//
// Lines end at CR LF, LF or CR alone; the last line needs no line end. A reader takes the
// whole file when it opens, so another program may rewrite the file meanwhile.
//
// A list of a file's lines (readTextFile, readLines, readLineBytes of many) costs more than the
// file's bytes: each line is an entry of its own, tens of bytes however short it is, and a line
// can be one CR. So such a list is bounded by its lines as the file by its bytes: a reader opened
// with a bound of `limit` bytes lists at most lineLimit(limit) lines, and a file with more lines
// left is refused, nothing listed, PathFileAccess naming it and saying how many lines it may
// hold. Reading line by line costs nothing a line and has no such bound.

#include "platform/vb/error.h"
#include "platform/vb/files.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

class WorkCopy;

// The most lines a list of the lines of a file read within `limit` bytes holds: one for every 32
// bytes of the bound (a settings file 32,768, a text file 8,388,608), so that the list costs
// about its bound again at most, whatever the file holds.
constexpr std::size_t lineLimit(long long limit)
{
    return limit <= 0 ? 0 : static_cast<std::size_t>(limit / 32);
}

// The lines of a text held in memory, one at a time, as its own bytes (not converted): a line
// ends at CR LF, LF or CR alone; a last line without its end is a line. For readers of long
// files that take each line where it stands, without a list of them.
//
//     LineCursor lines(bytes);
//     std::string_view line;
//     while (lines.next(line)) ...
class LineCursor
{
public:
    explicit LineCursor(std::string_view bytes);
    // The next line without its end; false at the end of the text.
    bool next(std::string_view& line);
    // Passes over `lines` (whole lines with their ends) when the text goes on with exactly
    // those bytes; false, taking nothing, when it does not.
    bool skip(std::string_view lines);
    // Bytes taken so far.
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    // Where the next LF stands (the text's size when there is none).
    std::size_t lf_ = 0;
};

class TextReader
{
public:
    explicit TextReader(Err& err) : err_(&err) {}

    // Opens and reads the file; false and FileNotFound (or another error) when it cannot. A
    // file longer than `limit` bytes is refused, nothing read (files.h).
    bool open(const std::string& path, long long limit = textFileLimit);
    void close();
    bool isOpen() const { return open_; }
    // Back to the first line of the file as it was read when opened, not read again.
    void rewind() { pos_ = 0; }
    // True when nothing is left to read (also when no file is open).
    bool eof() const { return !open_ || pos_ >= bytes_.size(); }

    // Reads a whole line without its line end. At the end of the file (or with no file open)
    // records InputPastEnd (BadFileName) and returns false, leaving `line` as it was.
    bool readLine(std::string& line);
    std::string readLine();
    // As readLine, the line's bytes as they stand (Windows-1252, not converted), valid as
    // readLineBytes' views are.
    bool readLineBytes(std::string_view& line);
    // As readLineBytes for each of `count` lines into `lines` in one call: how many were
    // read, fewer only at the end of the file, where nothing is recorded (the next
    // readLineBytes records it).
    std::size_t readLineBytes(std::string_view* lines, std::size_t count);
    // The lines left (at most `limit`), each without its line end, as readLine gives them one
    // by one; none when no file is open. More lines left than the bound of lines of the file
    // (lineLimit() of the bound it was opened with) and a `limit` above it: none, nothing
    // taken, the file refused in the Err (PathFileAccess naming it).
    std::vector<std::string> readLines(std::size_t limit = static_cast<std::size_t>(-1));
    // The same lines as the file's own bytes (Windows-1252, not converted): views into the
    // reader, valid until it opens another file or closes. For readers of long files that
    // convert only the lines that hold text. Bounded as readLines is.
    std::vector<std::string_view> readLineBytes(std::size_t limit = static_cast<std::size_t>(-1));
    // The whole file's bytes (Windows-1252, not converted), valid as readLineBytes' views are;
    // empty when no file is open.
    std::string_view bytes() const { return open_ ? std::string_view(bytes_) : std::string_view(); }

    // Reads the next comma-delimited value: leading blanks are skipped; a value in double
    // quotes is taken without them up to the closing quote, and whatever follows it up to
    // the next comma or line end is passed over; any other value ends at a comma or the line
    // end, without its trailing blanks. At the end of the file records InputPastEnd and
    // returns false, leaving `value` as it was.
    bool readValue(std::string& value);
    std::string readValue();

private:
    bool checkReadable();
    bool atLineEnd() const;
    void skipLineEnd();
    // Whether a list of up to `limit` of the lines left stays within the bound of lines; when
    // not, the file is refused in the Err.
    bool listable(std::size_t limit);

    Err* err_;
    std::string path_;
    std::string bytes_; // Windows-1252
    std::size_t pos_ = 0;
    std::size_t lineLimit_ = 0;
    bool open_ = false;
};

enum class TextMode {
    Output,  // created or emptied, then written
    Append,  // created when missing, written at its end
    Replace, // written into a work copy (vb::WorkCopy) that close() renames over the old one,
             // so a failed write never leaves half a file; the old file stays when any failed
};

class TextWriter
{
public:
    explicit TextWriter(Err& err);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // In Replace mode `naming` names the work copy (vb::WorkName).
    bool open(const std::string& path, TextMode mode = TextMode::Output,
              WorkName naming = WorkName::Unique);
    bool isOpen() const { return fd_ >= 0 || copy_; }
    // Writes the text followed by CR LF. A failed open or write is kept until close(), which
    // reports it, so the lines of a file need not be checked one by one.
    bool writeLine(std::string_view text = {});
    // Writes the text without a line end.
    bool write(std::string_view text);
    // Writes what is buffered and closes; in Replace mode puts the new file in place, or
    // drops it when any write failed. False when any step of this file failed.
    [[nodiscard]] bool close();
    // Closes without putting the new file in place: in Replace mode the old file stays as it
    // was and the work copy is removed; in the other modes what was written stays.
    void discard();

private:
    bool flush();
    void fail(int errnoValue);

    Err* err_;
    std::string path_;
    std::string buffer_;
    int fd_ = -1;                    // Output and Append
    std::unique_ptr<WorkCopy> copy_; // Replace
    bool failed_ = false;
};

// The lines of a whole text file; empty with an error recorded when it cannot be read, is
// longer than `limit` bytes or has more than lineLimit(limit) lines.
std::vector<std::string> readTextFile(Err& err, const std::string& path,
                                      long long limit = textFileLimit);
// Rewrites a whole text file, each line ended by CR LF, through a temporary file renamed over
// the old one. On failure the old file is kept unchanged.
// `naming` names the temporary file (vb::WorkName).
[[nodiscard]] bool writeTextFile(Err& err, const std::string& path,
                                 const std::vector<std::string>& lines,
                                 WorkName naming = WorkName::Unique);
// The same for a text already joined: UTF-8, each line ended by CR LF.
[[nodiscard]] bool writeTextFileText(Err& err, const std::string& path, std::string_view text,
                                     WorkName naming = WorkName::Unique);
// Adds lines at the end of a text file, creating it when missing.
[[nodiscard]] bool appendTextFile(Err& err, const std::string& path,
                                  const std::vector<std::string>& lines);

} // namespace vb
