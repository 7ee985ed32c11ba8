// The rows files of documents read from arbitrary bytes: an invoice's, a fee note's, a
// transport document's body, a receipt's and a received invoice's. Each reads what the file
// holds; what an invoice or a fee note gives back is written and read again to the same file.
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A read that failed says which file it could not read.
void mustName(const vb::Err& err, const std::string& path)
{
    if (!err || err.file() != path)
        std::abort();
}

template <typename Doc, typename Read, typename Write>
void readWriteRead(const ambtest::TestInstallation& at, const char* name, Read read, Write write)
{
    vb::Err err;
    const std::string in = at.companyFile(name);
    const std::optional<Doc> doc = read(err, in);
    if (!doc) {
        mustName(err, in);
        return;
    }
    // Written back as the document windows save it: the reader gives the amounts of a fee
    // note's empty cells as "0", so from the second writing on the file stays the same.
    const std::string once = in + ".1", twice = in + ".2", thrice = in + ".3";
    if (!write(err, once, *doc))
        std::abort();
    const std::optional<Doc> back = read(err, once);
    if (!back || !write(err, twice, *back))
        std::abort();
    const std::optional<Doc> again = read(err, twice);
    if (!again || !write(err, thrice, *again))
        std::abort();
    if (vb::readFile(err, twice) != vb::readFile(err, thrice) || err)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ambtest::TestInstallation installation;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vb::Err err;
    for (const char* name : {"f1", "p1", "b1", "r1", "1.ftr"})
        if (!vb::writeFile(err, installation.companyFile(name), bytes))
            std::abort(); // the harness cannot run without its file

    readWriteRead<amb::archives::InvoiceRows>(installation, "f1", amb::archives::readInvoiceRows,
                                              amb::archives::writeInvoiceRows);
    readWriteRead<amb::archives::FeeRows>(installation, "p1", amb::archives::readFeeRows,
                                          amb::archives::writeFeeRows);
    using amb::archives::GoodsKind;
    for (const auto& [name, kind] : {std::pair{"b1", GoodsKind::Ddt}, {"r1", GoodsKind::Receipt}}) {
        const std::string path = installation.companyFile(name);
        const auto doc = amb::archives::readGoodsRows(err, path, kind);
        if (!doc)
            mustName(err, path);
        else if (doc->testata.size() !=
                     static_cast<size_t>(amb::archives::goodsHeaderLines(kind)) ||
                 doc->lines > amb::archives::goodsFileLines(kind))
            std::abort();
        err.clear();
    }
    const std::string received = installation.companyFile("1.ftr");
    const auto rows = amb::archives::readReceivedRows(err, received);
    if (err)
        mustName(err, received);
    if (rows.size() > static_cast<size_t>(amb::archives::righeRicevuta))
        std::abort();
    return 0;
}
