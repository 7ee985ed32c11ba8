// The label sheet layout file read from arbitrary bytes: the first byte chooses the label
// kind, the others are the file. The cells of the sheet and the printed fields can be taken,
// and what is read is written back and reads again the very same.
#include "common/layouts/label_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace amb::layouts;
    if (size == 0)
        return 0;
    static ambtest::TestInstallation installation;
    const int kind = 1 + data[0] % 4;
    vb::Err err;
    const std::string path = installation.programFile(labelFileName(kind));
    if (!vb::writeFile(err, path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)))
        std::abort(); // the harness cannot run without its file
    const LabelRead r = readLabelFile(path, kind);
    // The cells at the sheet's corners and middle: the others differ only by their place.
    for (int column : {1, 2, 4})
        for (int row : {1, 10, 20})
            (void)labelCell(r.layout, column, row);
    for (int field = 1; field <= labelFieldCount(kind); ++field)
        (void)labelFieldPrinted(r.layout, field);
    if (!writeLabelFile(err, path + ".1", r.layout))
        std::abort();
    // The values read back are those written, so the file written again would be the same.
    const LabelRead back = readLabelFile(path + ".1", kind);
    if (!back.complete || !(back.layout == r.layout))
        std::abort();
    return 0;
}
