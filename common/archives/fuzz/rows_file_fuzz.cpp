// The rows files of documents read from arbitrary bytes: an invoice's, a fee note's, a
// transport document's body, a receipt's and a received invoice's. The first byte chooses the
// kind of file, the others are the file. Each reads what the file holds; what an invoice or a
// fee note gives back is written and read again, and written again would give the same file.
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A read that failed says which file it could not read.
void mustName(const vb::Err& err, const std::string& path)
{
    if (!err || err.file() != path)
        std::abort();
}

// Written back as the document windows save it and read again, `rounds` - 1 times; then the
// text the writer would put for what was read last must be the file of the writing before.
// Once read, an invoice writes the same file again; the reader gives the amounts of a fee
// note's empty cells as "0", so it takes one more round.
template <typename Doc, typename Read, typename Write, typename Text>
void readWriteRead(const std::string& in, int rounds, Read read, Write write, Text text)
{
    vb::Err err;
    std::optional<Doc> doc = read(err, in);
    if (!doc) {
        mustName(err, in);
        return;
    }
    std::string before;
    for (int round = 1; round < rounds; ++round) {
        const std::string path = in + "." + std::to_string(round % 2);
        if (!write(err, path, *doc))
            std::abort();
        before = vb::readFile(err, path);
        if (err || !(doc = read(err, path)))
            std::abort();
    }
    if (vb::toCp1252(text(*doc)) != before)
        std::abort();
}

void goodsRows(const std::string& path, amb::archives::GoodsKind kind)
{
    vb::Err err;
    const auto doc = amb::archives::readGoodsRows(err, path, kind);
    if (!doc)
        mustName(err, path);
    else if (doc->testata.size() != static_cast<size_t>(amb::archives::goodsHeaderLines(kind)) ||
             doc->lines > amb::archives::goodsFileLines(kind))
        std::abort();
}

void receivedRows(const std::string& path)
{
    vb::Err err;
    const auto rows = amb::archives::readReceivedRows(err, path);
    if (err)
        mustName(err, path);
    if (rows.size() > static_cast<size_t>(amb::archives::righeRicevuta))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace amb::archives;
    if (size == 0)
        return 0;
    static ambtest::TestInstallation installation;
    const char* const names[] = {"f1", "p1", "b1", "r1", "1.ftr"};
    const int kind = data[0] % 5;
    const std::string path = installation.companyFile(names[kind]);
    vb::Err err;
    if (!vb::writeFile(err, path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)))
        std::abort(); // the harness cannot run without its file
    switch (kind) {
    case 0: readWriteRead<InvoiceRows>(path, 2, readInvoiceRows, writeInvoiceRows, invoiceRowsText); break;
    case 1: readWriteRead<FeeRows>(path, 3, readFeeRows, writeFeeRows, feeRowsText); break;
    case 2: goodsRows(path, GoodsKind::Ddt); break;
    case 3: goodsRows(path, GoodsKind::Receipt); break;
    default: receivedRows(path); break;
    }
    return 0;
}
