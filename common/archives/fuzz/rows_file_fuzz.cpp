// The rows files of documents read from arbitrary bytes: an invoice's, a fee note's, a
// transport document's body, a receipt's and a received invoice's. The first byte chooses the
// kind of file, the others are the file. Each reads what the file holds; what an invoice or a
// fee note gives back is written again and read again, and written again would give the same
// file.
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"

#include "platform/vb/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What the bytes give is put back as the document windows save it and what is put is read
// again, `rounds` - 1 times; then the text the writer would put for what was read last must be
// the file of the writing before. Once read, an invoice writes the same file again; the reader
// gives the amounts of a fee note's empty cells as "0", so it takes one more round. The file
// a writer puts is its text in Windows-1252 (writeInvoiceRows and writeFeeRows write just
// that): the round trip is made on those bytes in memory, with no file work per input.
template <typename Parse, typename Text>
void readWriteRead(std::string_view bytes, int rounds, Parse parse, Text text)
{
    std::string before = vb::toCp1252(text(parse(bytes)));
    for (int round = 2; round < rounds; ++round)
        before = vb::toCp1252(text(parse(before)));
    if (vb::toCp1252(text(parse(before))) != before)
        std::abort();
}

void goodsRows(std::string_view bytes, amb::archives::GoodsKind kind)
{
    const auto doc = amb::archives::parseGoodsRows(bytes, kind);
    if (doc.testata.size() != static_cast<size_t>(amb::archives::goodsHeaderLines(kind)) ||
        doc.lines > amb::archives::goodsFileLines(kind))
        std::abort();
}

void receivedRows(std::string_view bytes)
{
    if (amb::archives::parseReceivedRows(bytes).size() >
        static_cast<size_t>(amb::archives::righeRicevuta))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace amb::archives;
    if (size == 0)
        return 0;
    // Every reader takes the bytes as they stand.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        readWriteRead(bytes, 2, parseInvoiceRows, invoiceRowsText);
        break;
    case 1:
        readWriteRead(bytes, 3, parseFeeRows, feeRowsText);
        break;
    case 2:
        goodsRows(bytes, GoodsKind::Ddt);
        break;
    case 3:
        goodsRows(bytes, GoodsKind::Receipt);
        break;
    default:
        receivedRows(bytes);
        break;
    }
    return 0;
}
