// The code tables file read from arbitrary bytes: every typed view of its cells can be taken,
// and what is written back reads and writes again to the very same file.
#include "common/archives/code_tables.h"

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

// The tables read from one file and written to another; the views are taken of the tables
// read from the input.
std::string writtenBack(const Folder& f, const char* from, const char* to, bool views)
{
    amb::archives::CodeTables t;
    if (t.leggitabelle(f.file(from)) != amb::archives::CodeTables::ReadStatus::Ok)
        std::abort();
    if (views)
        touchEveryView(t);
    vb::Err err;
    if (!t.scrivitabelle(f.file(to), err))
        std::abort();
    return vb::readFile(err, f.file(to));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Folder folder;
    vb::Err err;
    if (!vb::writeFile(err, folder.file("in.tab"),
                       std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    const std::string once = writtenBack(folder, "in.tab", "once.tab", true);
    const std::string twice = writtenBack(folder, "once.tab", "twice.tab", false);
    if (once != twice)
        std::abort();
    (void)amb::archives::CodeTables::parseRule(
        std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    return 0;
}
