#pragma once
// Reader of existing PDF files for page import and file information: cross-reference tables
// and streams (with incremental updates and hybrid files), object streams, the trailer, the
// page tree with inherited attributes, the document information, stream filters, and the
// copier that carries one page with every object it references into the output document
// under new numbers. Damaged input ends with an error, never with a crash or a hang: every
// walk (/Prev chains, /Parent chains, page trees, copies) is bounded.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pdf {

struct PdfDictEntry;

// One PDF value as read from the file.
struct PdfValue
{
    enum class Kind { Null, Boolean, Number, Name, String, Array, Dictionary, Reference };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // Number: its spelling in the file; Name: the name without "/" and with
                      // #xx undone; String: the bytes, escapes undone
    bool hexString = false;
    std::vector<PdfValue> items;       // Array
    std::vector<PdfDictEntry> entries; // Dictionary, in file order
    uint32_t objectNumber = 0;         // Reference
    uint32_t generation = 0;

    bool isNull() const { return kind == Kind::Null; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isName(std::string_view name) const { return kind == Kind::Name && text == name; }
    bool isDictionary() const { return kind == Kind::Dictionary; }
    bool isArray() const { return kind == Kind::Array; }
    bool isReference() const { return kind == Kind::Reference; }
    // Dictionary entry, or nullptr.
    const PdfValue* find(std::string_view key) const;
    PdfValue* find(std::string_view key);
    void set(std::string key, PdfValue value);
    void erase(std::string_view key);

    static PdfValue makeNumber(double value);
    static PdfValue makeName(std::string name);
    static PdfValue makeReference(uint32_t number, uint32_t generation = 0);
};

struct PdfDictEntry
{
    std::string first; // the key, without "/"
    PdfValue second;
};

// The value in PDF syntax (names and strings escaped as needed, numbers as spelled).
std::string serializePdfValue(const PdfValue& value);

// Parses one value from `text` at `pos` (moved past it); false on malformed syntax.
bool parsePdfValue(std::string_view text, size_t& pos, PdfValue& value);

// Decodes stream bytes through the filters of a stream dictionary (/Filter and /DecodeParms:
// FlateDecode and LZWDecode with their predictors, ASCII85Decode, ASCIIHexDecode,
// RunLengthDecode). False for an unknown filter (image filters such as DCTDecode included)
// or damaged data; `out` then holds what was decoded before the fault.
bool decodeStreamData(const PdfValue& dictionary, std::string_view stored, std::string& out);

// What a page copy writes into the output document. The writer implements it.
class ImportSink
{
public:
    virtual ~ImportSink() = default;
    // Reserves the next object number of the output document.
    virtual int newObjectNumber() = 0;
    // Writes one copied object under a number that newObjectNumber gave. `text` is the
    // object's value in PDF syntax with every reference renumbered (for a stream: its
    // dictionary, whose /Length is the count of `stream`); `stream` holds the stored, still
    // encoded bytes when `hasStream`. `value` is the same value as a tree, for a writer that
    // must re-encode the strings inside (an encrypted output document).
    virtual void writeObject(int number, const std::string& text, const PdfValue& value,
                             bool hasStream, const std::string& stream) = 0;
};

// A page turned into the parts of a form object.
struct ImportedPageForm
{
    std::array<double, 4> mediaBox{}; // the page's (inherited) media box, lower left first
    double width = 0;                 // mediaBox width and height in points
    double height = 0;
    std::string resources;   // the renumbered resource dictionary ("<< >>" when none)
    PdfValue resourcesValue; // the same as a tree
    std::string content;     // the bytes of the form's stream
    std::string filter;      // /Filter value for `content`, empty for none
    std::string decodeParms; // /DecodeParms value for `content`, empty for none
};

enum class ImportError { None, Unreadable, NotPdf, Encrypted, Damaged, NoSuchPage };

class ImportedPdf
{
public:
    // The most bytes of a file read whole.
    static constexpr long long fileLimit = 1LL << 30;
    // Reads and indexes a file; check ok() / error() afterwards.
    static ImportedPdf fromFile(const std::string& path);
    // Indexes the bytes of a PDF file held in memory.
    static ImportedPdf fromBytes(std::string bytes);
    // A file that could not be read, for `why`.
    static ImportedPdf unreadable(std::string why);

    bool ok() const { return error_ == ImportError::None; }
    ImportError error() const { return error_; }
    const std::string& errorText() const { return errorText_; }

    // The header's version ("1.4") and the level of it: the minor digit minus 3, as the
    // writer's required level counts (1.4 gives 1).
    const std::string& headerVersion() const { return version_; }
    int level() const { return level_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Object number of page n (from 1), 0 when out of range.
    uint32_t pageObject(int page) const;
    // A page's box ("MediaBox", "CropBox"...), inherited through /Parent; nullopt when absent.
    std::optional<std::array<double, 4>> pageBox(int page, std::string_view key) const;
    // A page attribute looked up in the page and its ancestors, references resolved.
    std::optional<PdfValue> inherited(int page, std::string_view key) const;

    // Texts of the document information dictionary as UTF-8 ("Title", "Author", "Subject",
    // "Creator", "Producer"...), empty when absent. UTF-16 strings are decoded.
    std::string info(std::string_view key) const;

    // An object by number (nullptr when absent or unreadable); references are not resolved.
    struct Object
    {
        PdfValue value;
        bool hasStream = false;
        std::string stream; // stored bytes
    };
    const Object* object(uint32_t number) const;
    // A value with a reference followed (at most a few hops).
    PdfValue resolve(const PdfValue& value) const;
    // A stream object's decoded bytes.
    bool decodedStream(uint32_t number, std::string& out) const;

    // Copies page n into the output through `sink`: its resources and every object they
    // reference (each source object at most once per ImportedPdf, so a second page of the
    // same file reuses the copies), and the content: one stream as stored with its filter,
    // several streams decoded and joined. False with errorText() set on failure; objects
    // already written stay written.
    bool copyPage(int page, ImportSink& sink, ImportedPageForm& form);

    // Output numbers given so far to source objects (source number -> output number).
    const std::map<uint32_t, int>& newNumbers() const { return newNumbers_; }
    // Forgets the copies, for a new output document.
    void forgetCopies()
    {
        newNumbers_.clear();
        copiedCount_ = 0;
    }

private:
    struct XrefEntry
    {
        uint8_t type = 0;    // 1: at an offset, 2: inside an object stream
        uint64_t offset = 0; // type 1: byte offset; type 2: the object stream's number
        uint32_t index = 0;  // type 2: index inside the object stream
    };

    ImportedPdf() = default;
    void index();
    bool fail(ImportError error, std::string text);
    bool readXrefChain(size_t offset);
    bool readXrefTable(size_t& pos, PdfValue& trailer);
    bool readXrefStream(size_t pos, PdfValue& trailer);
    void reconstructXref();
    void walkPages();
    std::unique_ptr<Object> loadObject(uint32_t number, int depth) const;
    void scanObjects() const;
    bool failCopy(std::string text);
    std::unique_ptr<Object> loadAtOffset(uint32_t number, size_t offset, int depth) const;
    std::unique_ptr<Object> loadFromObjectStream(uint32_t number, const XrefEntry& entry,
                                                 int depth) const;
    const Object* objectAt(uint32_t number, int depth) const;
    bool renumber(PdfValue& value, ImportSink& sink, std::vector<uint32_t>& queue, int depth);

    std::string data_;
    ImportError error_ = ImportError::None;
    std::string errorText_;
    std::string version_;
    int level_ = 0;
    std::map<uint32_t, XrefEntry> xref_;
    PdfValue trailer_;
    std::vector<uint32_t> pages_;
    mutable std::map<uint32_t, std::unique_ptr<Object>> cache_;
    mutable std::set<uint32_t> loading_; // objects being loaded: breaks /Length and stream loops
    mutable std::map<uint32_t, std::string> objectStreams_; // decoded object streams
    mutable std::map<uint32_t, size_t> scanned_;            // "n g obj" found by scanning the file
    mutable bool scannedBuilt_ = false;
    std::map<uint32_t, int> newNumbers_;
    size_t copiedCount_ = 0;
};

} // namespace pdf
