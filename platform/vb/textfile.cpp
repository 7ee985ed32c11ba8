#include "platform/vb/textfile.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/posix_io_private.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The place of the first CR or LF from `pos` on (`size` when there is none). `data` is a
// std::string's: the NUL after its last byte is read, and ends the search there.
std::size_t lineEndFrom(const char* data, std::size_t size, std::size_t pos)
{
    for (;;) {
        // A byte above CR ends no line: one comparison for nearly every byte.
        while (static_cast<unsigned char>(data[pos]) > '\r')
            ++pos;
        if (pos >= size || isLineEnd(data[pos]))
            return pos;
        ++pos;
    }
}

// The place after the line end (CR, LF or CR LF) at `pos`, as skipLineEnd passes it.
std::size_t pastLineEnd(const char* data, std::size_t size, std::size_t pos)
{
    if (pos < size && data[pos] == '\r')
        ++pos;
    if (pos < size && data[pos] == '\n')
        ++pos;
    return pos;
}

std::string rtrimBlanks(std::string s)
{
    while (!s.empty() && isBlank(s.back()))
        s.pop_back();
    return s;
}

} // namespace

// ---- TextReader

bool TextReader::open(const std::string& path, long long limit)
{
    close();
    path_ = path;
    const int fd = io::openForReading(*err_, path);
    if (fd < 0)
        return false;
    const bool ok = io::readWhole(*err_, fd, path, limit, bytes_);
    io::closeFile(fd);
    if (!ok)
        return false;
    pos_ = 0;
    lineLimit_ = lineLimit(limit);
    open_ = true;
    return true;
}

void TextReader::close()
{
    bytes_.clear();
    pos_ = 0;
    lineLimit_ = 0;
    open_ = false;
}

bool TextReader::checkReadable()
{
    if (!open_) {
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    if (pos_ >= bytes_.size()) {
        err_->raise(ErrorCode::InputPastEnd, path_);
        return false;
    }
    return true;
}

bool TextReader::atLineEnd() const
{
    return pos_ >= bytes_.size() || isLineEnd(bytes_[pos_]);
}

void TextReader::skipLineEnd()
{
    pos_ = pastLineEnd(bytes_.data(), bytes_.size(), pos_);
}

bool TextReader::readLine(std::string& line)
{
    if ((!open_ || pos_ >= bytes_.size()) && !checkReadable())
        return false;
    const std::size_t start = pos_;
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    // A line of plain ASCII, as most are, is its own text: taken as it is. The end is looked
    // for with a local index, kept out of memory.
    unsigned char high = 0;
    std::size_t end = start;
    while (end < size && !isLineEnd(data[end]))
        high |= static_cast<unsigned char>(data[end++]);
    const std::string_view bytes(data + start, end - start);
    if (high < 0x80)
        line.assign(bytes);
    else
        fromCp1252(bytes, line);
    pos_ = pastLineEnd(data, size, end);
    return true;
}

bool TextReader::readLineBytes(std::string_view& line)
{
    if ((!open_ || pos_ >= bytes_.size()) && !checkReadable())
        return false;
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    const std::size_t start = pos_;
    const std::size_t end = lineEndFrom(data, size, start);
    line = std::string_view(data + start, end - start);
    pos_ = pastLineEnd(data, size, end);
    return true;
}

std::size_t TextReader::readLineBytes(std::string_view* lines, std::size_t count)
{
    if (!open_)
        return 0;
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    std::size_t pos = pos_, n = 0;
    for (; n < count && pos < size; ++n) {
        const std::size_t end = lineEndFrom(data, size, pos);
        lines[n] = std::string_view(data + pos, end - pos);
        pos = pastLineEnd(data, size, end);
    }
    pos_ = pos;
    return n;
}

LineCursor::LineCursor(std::string_view bytes) : bytes_(bytes)
{
    lf_ = static_cast<std::size_t>(std::find(bytes_.begin(), bytes_.end(), '\n') - bytes_.begin());
}

bool LineCursor::next(std::string_view& line)
{
    const std::size_t size = bytes_.size();
    if (pos_ >= size)
        return false;
    const char* const data = bytes_.data();
    // The next LF is looked for again only once passed, so that a text without one is not
    // searched to its end for every line; a CR before it ends the line there.
    if (lf_ < pos_) {
        const void* lf = std::memchr(data + pos_, '\n', size - pos_);
        lf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
    }
    const void* cr = std::memchr(data + pos_, '\r', lf_ - pos_);
    const std::size_t end =
        cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : lf_;
    line = bytes_.substr(pos_, end - pos_);
    // LF alone (or the end of the text), or CR with the LF when it follows.
    if (end == lf_)
        pos_ = lf_ < size ? lf_ + 1 : size;
    else
        pos_ = end + 1 == lf_ && lf_ < size ? lf_ + 1 : end + 1;
    return true;
}

bool LineCursor::skip(std::string_view lines)
{
    if (bytes_.size() - pos_ < lines.size() || bytes_.compare(pos_, lines.size(), lines) != 0)
        return false;
    pos_ += lines.size();
    return true;
}

bool TextReader::listable(std::size_t limit)
{
    if (limit <= lineLimit_)
        return true;
    const std::string_view left = std::string_view(bytes_).substr(pos_);
    // Every line but a last one without its end ends at a CR or an LF: with no more of them than
    // the bound, the lines are within it. Counted without listing anything.
    const auto ends = static_cast<std::size_t>(
        std::count_if(left.begin(), left.end(), [](char c) { return c == '\r' || c == '\n'; }));
    if (ends < lineLimit_)
        return true;
    LineCursor cursor(left);
    std::string_view line;
    std::size_t lines = 0;
    while (lines <= lineLimit_ && cursor.next(line))
        ++lines;
    if (lines <= lineLimit_)
        return true;
    err_->raise(ErrorCode::PathFileAccess, path_, 0,
                "File troppo grande: più di " + std::to_string(lineLimit_) + " righe");
    return false;
}

std::vector<std::string_view> TextReader::readLineBytes(std::size_t limit)
{
    std::vector<std::string_view> lines;
    if (!open_ || !listable(limit))
        return lines;
    LineCursor cursor(std::string_view(bytes_).substr(pos_));
    // Views are cheap to move, so the list grows as it needs rather than counting first.
    lines.reserve(std::min({limit, bytes_.size() - pos_ + 1, std::size_t{8192}}));
    std::string_view line;
    while (lines.size() < limit && cursor.next(line))
        lines.push_back(line);
    pos_ += cursor.position();
    return lines;
}

std::vector<std::string> TextReader::readLines(std::size_t limit)
{
    const std::vector<std::string_view> bytes = readLineBytes(limit);
    std::vector<std::string> lines(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        fromCp1252(bytes[i], lines[i]);
    return lines;
}

std::string TextReader::readLine()
{
    std::string line;
    readLine(line);
    return line;
}

bool TextReader::readValue(std::string& value)
{
    if (!checkReadable())
        return false;
    while (pos_ < bytes_.size() && isBlank(bytes_[pos_]))
        ++pos_;
    std::string raw;
    if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        while (!atLineEnd() && bytes_[pos_] != '"')
            ++pos_;
        raw = bytes_.substr(start, pos_ - start);
        while (!atLineEnd() && bytes_[pos_] != ',')
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (!atLineEnd() && bytes_[pos_] != ',')
            ++pos_;
        raw = rtrimBlanks(bytes_.substr(start, pos_ - start));
    }
    if (pos_ < bytes_.size() && bytes_[pos_] == ',')
        ++pos_;
    else
        skipLineEnd();
    value = fromCp1252(raw);
    return true;
}

std::string TextReader::readValue()
{
    std::string value;
    readValue(value);
    return value;
}

// ---- TextWriter

TextWriter::TextWriter(Err& err) : err_(&err) {}

TextWriter::~TextWriter()
{
    // A writer left open is closed here; a failure stays recorded in its Err.
    if (isOpen())
        static_cast<void>(close());
}

bool TextWriter::open(const std::string& path, TextMode mode, WorkName naming)
{
    // The file still open is finished first; a failure stays recorded in the Err.
    if (isOpen())
        static_cast<void>(close());
    path_ = path;
    buffer_.clear();
    failed_ = false;
    if (mode == TextMode::Replace) {
        // A folder in the file's place could never be replaced: refused now, not at close().
        struct stat st
        {
        };
        if (io::PathAt(path).stat(st, true) && S_ISDIR(st.st_mode)) {
            err_->raise(ErrorCode::PathFileAccess, path);
            return false;
        }
        copy_ = std::make_unique<WorkCopy>(*err_, path, naming);
        if (!copy_->good()) {
            copy_.reset();
            return false;
        }
        return true;
    }
    fd_ = io::openFile(path, O_WRONLY | O_CREAT | (mode == TextMode::Output ? O_TRUNC : O_APPEND));
    if (fd_ < 0) {
        io::raiseOpenError(*err_, errno, path);
        return false;
    }
    return true;
}

void TextWriter::fail(int errnoValue)
{
    failed_ = true;
    err_->raiseErrno(errnoValue ? errnoValue : EIO, path_);
}

bool TextWriter::write(std::string_view text)
{
    if (!isOpen()) {
        err_->raise(ErrorCode::BadFileName, path_);
        return false;
    }
    appendCp1252(text, buffer_);
    if (buffer_.size() >= 65536)
        return flush();
    return !failed_;
}

bool TextWriter::writeLine(std::string_view text)
{
    if (!write(text))
        return false;
    buffer_ += "\r\n";
    return !failed_;
}

bool TextWriter::flush()
{
    if (buffer_.empty() || failed_) {
        buffer_.clear();
        return !failed_;
    }
    if (copy_) {
        // The work copy records its own failure against the file.
        failed_ = !copy_->write(buffer_);
        buffer_.clear();
        return !failed_;
    }
    std::size_t done = 0;
    if (!io::beforeChange(fd_)) {
        fail(errno);
        buffer_.clear();
        return false;
    }
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > 0 && io::writtenWatched())
        io::written(
            fd_, static_cast<long long>(::lseek(fd_, 0, SEEK_CUR)) - static_cast<long long>(done),
            static_cast<long long>(done));
    buffer_.clear();
    return !failed_;
}

bool TextWriter::close()
{
    if (!isOpen())
        return false;
    flush();
    if (copy_) {
        failed_ = failed_ || !copy_->replace();
        copy_.reset();
        return !failed_;
    }
    if (::close(fd_) != 0 && !failed_)
        fail(errno);
    fd_ = -1;
    return !failed_;
}

void TextWriter::discard()
{
    if (copy_) {
        buffer_.clear();
        copy_.reset();
        return;
    }
    if (fd_ < 0)
        return;
    flush();
    ::close(fd_);
    fd_ = -1;
}

// ---- whole files

std::vector<std::string> readTextFile(Err& err, const std::string& path, long long limit)
{
    std::vector<std::string> lines;
    TextReader in(err);
    if (!in.open(path, limit))
        return lines;
    return in.readLines();
}

namespace {

bool writeText(Err& err, const std::string& path, std::string_view text, TextMode mode,
               WorkName naming = WorkName::Unique)
{
    TextWriter out(err);
    if (!out.open(path, mode, naming))
        return false;
    out.write(text);
    return out.close();
}

bool writeLines(Err& err, const std::string& path, const std::vector<std::string>& lines,
                TextMode mode, WorkName naming = WorkName::Unique)
{
    // The lines joined first are converted and buffered in one go rather than line by line.
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return writeText(err, path, text, mode, naming);
}

} // namespace

bool writeTextFile(Err& err, const std::string& path, const std::vector<std::string>& lines,
                   WorkName naming)
{
    return writeLines(err, path, lines, TextMode::Replace, naming);
}

bool writeTextFileText(Err& err, const std::string& path, std::string_view text, WorkName naming)
{
    return writeText(err, path, text, TextMode::Replace, naming);
}

bool appendTextFile(Err& err, const std::string& path, const std::vector<std::string>& lines)
{
    return writeLines(err, path, lines, TextMode::Append);
}

} // namespace vb
