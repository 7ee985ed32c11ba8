#pragma once
// The print description file: the form in which a printout goes to the PDF program. A text
// file (Windows-1252, CR LF) of a format line, "#FILEFORMAT=ZUL-RTO" for portrait or
// "#FILEFORMAT=ZUL-RTO-O" for landscape, followed by drawing records of exactly 11 lines: a
// kind line (0 picture, 1 line, 2 rectangle, 3 text, 9 end of page) and ten value lines x1,
// y1, x2, y2, size, colour, text, font, bold, italic. Every page ends with an end-of-page
// record, so a file that holds pages ends with one.
//
//     vb::Err err;
//     amb::report::PrintFile rto(err);
//     rto.open(amb::report::printFilePath(install), 1);          // portrait
//     rto.write(amb::report::textRecord(6, 10, 0, 9, 0, "Totale", "Arial", 0, 0));
//     rto.pageEnd();
//     if (rto.close()) ...start the PDF program on the file...
//
// Numbers are written as the print statement writes them to a text file (" 3 ", "-2 "), texts
// unchanged. Positions are millimetres from the top left corner of an A4 page.
//
// PrintFileReader reads such a file back, record by record, for the PDF program:
//
//     amb::report::PrintFileReader in(err);
//     if (!in.open(path) || in.formatLine() != amb::report::formatLinePortrait) ...
//     amb::report::RecStampa r;
//     while (in.read(r))
//         if (amb::report::kindOf(r.tipo) == amb::report::RecordKind::Text) ...

#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/textfile.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace amb::report {

inline constexpr std::string_view formatLinePortrait = "#FILEFORMAT=ZUL-RTO";
inline constexpr std::string_view formatLineLandscape = "#FILEFORMAT=ZUL-RTO-O";

// Kinds of drawing record, as stored in the kind line.
enum class RecordKind : int {
    Picture = 0,
    Line = 1,
    Rectangle = 2,
    Text = 3,
    PageEnd = 9,
};

// One drawing record, each value held as the text of its line. Use the builders below; a
// writer that needs the text "0" where a number is meant (the bold and italic of classic
// report rows) sets the line itself.
struct RecStampa
{
    std::string tipo;
    std::string x1;
    std::string y1;
    std::string x2;
    std::string y2;
    std::string size;
    std::string colore;
    std::string testo;
    std::string font;
    std::string grassetto;
    std::string corsivo;

    // The eleven lines in file order.
    std::array<std::string, 11> lines() const;
    bool operator==(const RecStampa&) const = default;
};

// A number line as the print statement writes it: " 5 ", "-5 ", " 2,5 ".
std::string numberLine(double value);

// A text at (x1, y1), its top at y1; alignment 0 starts the text at x1, 1 ends it at x1.
RecStampa textRecord(double x1, double y1, int alignment, double size, double colour,
                     std::string_view text, std::string_view font, int bold, int italic);
// A line from (x1, y1) to (x2, y2); `flag` is the bold line (1 in report rows, 0 in frames).
RecStampa lineRecord(double x1, double y1, double x2, double y2, double colour, int flag);
// A rectangle between the two corners, filled with its colour when `filled` is 1.
RecStampa rectangleRecord(double x1, double y1, double x2, double y2, double colour, int filled);
// A picture with its top left corner at (x1, y1), width and height in centimetres (0 keeps
// the picture's own size).
RecStampa pictureRecord(double x1, double y1, double widthCm, double heightCm,
                        std::string_view path);
// The end-of-page record: kind 9 and ten empty lines.
RecStampa pageEndRecord();

// The fixed place of the print description file, "c:\ambdoc.rto", in the installation.
std::string printFilePath(const vb::Installation& install);

class PrintFile
{
public:
    explicit PrintFile(vb::Err& err) : out_(err) {}
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;
    ~PrintFile();

    // Creates the file (or empties an older one) and writes the format line of the
    // orientation code: 1 portrait, any other value landscape. False, with the error
    // recorded, when the file cannot be made.
    bool open(const std::string& path, int orientamento);
    bool isOpen() const { return out_.isOpen(); }
    // Orientation code given to open (1 portrait).
    int orientamento() const { return orientamento_; }

    // Appends a whole record. A line break inside a value would put every later line of the
    // file out of step for its reader, so CR and LF inside a value are written as blanks.
    // Writes on a file that is not open are passed over; close() reports them.
    void write(const RecStampa& record);
    void pageEnd();
    // The bytes of write(textRecord(...)) written straight from the values, without a record
    // built first: for the rows of long reports. The second form writes the bold and italic
    // lines as the texts given (classic report rows write "0" there).
    void writeText(double x1, double y1, int alignment, double size, double colour,
                   std::string_view text, std::string_view font, int bold, int italic);
    void writeText(double x1, double y1, int alignment, double size, double colour,
                   std::string_view text, std::string_view font, std::string_view bold,
                   std::string_view italic);
    // The bytes of write(lineRecord(...)) and write(rectangleRecord(...)), likewise.
    void writeLine(double x1, double y1, double x2, double y2, double colour, int flag);
    void writeRectangle(double x1, double y1, double x2, double y2, double colour, int filled);

    // Records written since open, end-of-page records included.
    long records() const { return records_; }

    // Closes the file. False when it was never opened or when any write failed, so that the
    // caller does not hand an incomplete printout to the PDF program.
    [[nodiscard]] bool close();

private:
    // The record being built in lines_ after the whole ones kept there: a value as one line
    // (CR and LF as blanks), bytes that hold whole lines already, a number as its line, and
    // the record kept for the writer.
    char* room(std::size_t n)
    {
        // The buffer only grows: its bytes past `used_` are written before they are read.
        if (used_ + n > lines_.size())
            grow(n);
        return lines_.data() + used_;
    }
    void grow(std::size_t n);
    void line(std::string_view value);
    void fixedLine(std::string_view bytes);
    void number(double value);
    // The text record's lines up to its font; `tail` more bytes of room kept for the lines
    // that follow.
    void textLines(double x1, double y1, int alignment, double size, double colour,
                   std::string_view text, std::string_view font, std::size_t tail);
    void shape(RecordKind kind, double x1, double y1, double x2, double y2, double colour,
               int flag);
    void endRecord();
    // The whole records kept in lines_ handed to the writer.
    void handOver();

    vb::TextWriter out_;
    std::string lines_;       // the records being written, their room kept from record to record
    std::size_t used_ = 0;    // the bytes of lines_ in use: whole records, then the one being built
    std::size_t pending_ = 0; // the whole records not yet handed to the writer
    std::string numberText_;  // a number line that is not a whole number
    int orientamento_ = 1;
    long records_ = 0;
    bool failed_ = false;
    bool opened_ = false;
};

// The kind that a kind line names: "0" and "9" (blanks around them allowed) a picture and an
// end of page, a number equal to 1, 2 or 3 a line, a rectangle and a text. None for any other
// line, another number ("0,0" and "9,0" included) or no number at all.
std::optional<RecordKind> kindOf(std::string_view kindLine);

// One record as the file's own bytes (Windows-1252, not converted): views into the reader
// that read it, valid until it opens another file or closes. `kind` is kindOf the kind line.
struct RecordBytes
{
    // The value lines in file order.
    enum Value : std::size_t { X1, Y1, X2, Y2, Size, Colour, Text, Font, Bold, Italic };
    std::string_view tipo;
    // The ten value lines; empty for a line of another kind.
    std::array<std::string_view, 10> values;
    std::optional<RecordKind> kind;
};

class PrintFileReader
{
public:
    explicit PrintFileReader(vb::Err& err) : in_(err) {}

    // Opens the file and reads its first line, the format line. False, with the error
    // recorded, when the file cannot be read.
    bool open(const std::string& path);
    // Back to the first record, as open leaves the reader, without reading the file again.
    void rewind();
    void close() { in_.close(); }
    // The first line of the file as read ("" for an empty file).
    const std::string& formatLine() const { return format_; }

    // The next record; false at the end of the file. A record of one of the kinds above has
    // its ten value lines; any other kind line comes alone, with empty values, and the next
    // line is read as a kind line again. A value missing at the end of the file repeats the
    // last value line read before it (empty when none), and truncated() is then true.
    bool read(RecStampa& record);
    // As read, for a pass that looks at each record's kind and font only: the other value
    // lines are passed over without being converted, and left empty in `record`.
    bool readKindAndFont(RecStampa& record);
    // As read, the lines as they stand in the file, for a reader that converts only the lines
    // it shows. A file is read through one of read and readBytes: a missing value repeats the
    // last value line this one read.
    bool readBytes(RecordBytes& record);
    // The font line of each text record from the first record to the end of the file, as
    // readBytes gives it (a record cut short takes the last value line read), for a pass that
    // collects a printout's fonts: the other lines are passed over and nothing is converted.
    // The reader is then back at the first record, as rewind leaves it.
    void eachTextFont(const std::function<void(std::string_view font)>& each);
    bool truncated() const { return truncated_; }
    // The bytes of the file open, format line and records ("" when none is open).
    std::size_t size() const { return in_.bytes().size(); }

private:
    vb::TextReader in_;
    std::string format_;
    std::string lastValue_;
    std::string_view lastBytes_;
    std::string kindText_; // a kind line with other than ASCII bytes, converted
    bool truncated_ = false;
};

} // namespace amb::report
