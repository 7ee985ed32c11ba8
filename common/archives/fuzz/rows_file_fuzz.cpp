// The rows files of documents read from arbitrary bytes: an invoice's, a fee note's, a
// transport document's body, a receipt's and a received invoice's. The first byte chooses the
// kind of file, the others are the file. Each reads what the file holds; what an invoice or a
// fee note gives back is written to its file and read again, and written again would give the
// same file.
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// What the bytes give is written back as the document windows save it and the file written is
// read again, `rounds` - 1 times; then the text the writer would put for what was read last
// must be the file of the writing before. Once read, an invoice writes the same file again;
// the reader gives the amounts of a fee note's empty cells as "0", so it takes one more round.
// The file is read once a round and its bytes parsed, as the file's reader does.
template <typename Doc, typename Parse, typename Write, typename Text>
void readWriteRead(std::string_view bytes, const std::string& path, int rounds, Parse parse,
                   Write write, Text text)
{
    vb::Err err;
    Doc doc = parse(bytes);
    for (int round = 1; round < rounds; ++round) {
        if (!write(err, path, doc))
            std::abort();
        const std::string before = vb::readFile(err, path);
        if (err)
            std::abort();
        Doc back = parse(before);
        if (round + 1 < rounds)
            doc = std::move(back);
        else if (vb::toCp1252(text(back)) != before)
            std::abort();
    }
}

void goodsRows(std::string_view bytes, amb::archives::GoodsKind kind)
{
    const auto doc = amb::archives::parseGoodsRows(bytes, kind);
    if (doc.testata.size() != static_cast<size_t>(amb::archives::goodsHeaderLines(kind)) ||
        doc.lines > amb::archives::goodsFileLines(kind))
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
    static const std::string invoice = installation.companyFile("f1");
    static const std::string feeNote = installation.companyFile("p1");
    static const std::string received = installation.companyFile("1.ftr");
    // The readers of the invoice, fee-note and goods files take the bytes as they stand; only
    // the received invoice's reader, which has no other way in, reads them from its file.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        readWriteRead<InvoiceRows>(bytes, invoice, 2, parseInvoiceRows, writeInvoiceRows,
                                   invoiceRowsText);
        break;
    case 1:
        readWriteRead<FeeRows>(bytes, feeNote, 3, parseFeeRows, writeFeeRows, feeRowsText);
        break;
    case 2:
        goodsRows(bytes, GoodsKind::Ddt);
        break;
    case 3:
        goodsRows(bytes, GoodsKind::Receipt);
        break;
    default: {
        vb::Err err;
        if (!vb::writeFile(err, received, bytes))
            std::abort(); // the harness cannot run without its file
        receivedRows(received);
        break;
    }
    }
    return 0;
}
