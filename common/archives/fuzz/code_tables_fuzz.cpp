// The code tables file read from arbitrary bytes: every typed view of its cells can be taken,
// and what is written back reads again to tables that would write the very same file.
#include "common/archives/code_tables.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A folder of the run's own, removed when the run ends.
struct Folder
{
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("code_tables_fuzz_" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const char* name) const { return (path / name).string(); }
};

void touchEveryView(const amb::archives::CodeTables& t)
{
    for (int code = 0; code <= 17; ++code) {
        (void)t.vatCodeIssued(code);
        (void)t.vatCodeReceived(code);
        (void)t.exemptionIssued(code);
        (void)t.exemptionReceived(code);
    }
    for (int row = 0; row <= 61; ++row)
        (void)t.paymentTerm(row);
    (void)t.augustShift();
    (void)t.decemberShift();
    for (int row = 0; row <= 101; ++row) {
        (void)t.revenueType(row);
        (void)t.costType(row);
    }
    for (int row = 0; row <= 31; ++row)
        (void)t.bank(row);
    (void)t.creditorFiscalCode();
    (void)t.applicaIva();
    (void)t.ivaDifferita();
    (void)t.integrativeContributionDescription();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using amb::archives::CodeTables;
    static Folder folder;
    vb::Err err;
    if (!vb::writeFile(err, folder.file("in.tab"),
                       std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    // The tables read from the input, every view taken, written to a file.
    CodeTables t;
    if (t.leggitabelle(folder.file("in.tab")) != CodeTables::ReadStatus::Ok)
        std::abort();
    touchEveryView(t);
    if (!t.scrivitabelle(folder.file("once.tab"), err))
        std::abort();
    const std::string once = vb::readFile(err, folder.file("once.tab"));
    if (err)
        std::abort();
    // Read back, they would write the very same file again.
    CodeTables back;
    if (back.leggitabelle(folder.file("once.tab")) != CodeTables::ReadStatus::Ok ||
        vb::toCp1252(back.fileText()) != once)
        std::abort();
    (void)CodeTables::parseRule(
        std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    return 0;
}
