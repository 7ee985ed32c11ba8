// The label sheet layout file read from arbitrary bytes for every label kind: the cells of
// the sheet and the printed fields can be taken, and what is read is written back and reads
// again to the very same file.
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
    static ambtest::TestInstallation installation;
    vb::Err err;
    for (int kind = 1; kind <= 4; ++kind) {
        const std::string path = installation.programFile(labelFileName(kind));
        if (!vb::writeFile(err, path, std::string_view(reinterpret_cast<const char*>(data), size)))
            std::abort(); // the harness cannot run without its file
        const LabelRead r = readLabelFile(path, kind);
        for (int column = 1; column <= 4; ++column)
            for (int row = 1; row <= 20; ++row)
                (void)labelCell(r.layout, column, row);
        for (int field = 1; field <= labelFieldCount(kind); ++field)
            (void)labelFieldPrinted(r.layout, field);
        if (!writeLabelFile(err, path + ".1", r.layout))
            std::abort();
        const LabelRead back = readLabelFile(path + ".1", kind);
        if (!back.complete || !writeLabelFile(err, path + ".2", back.layout) ||
            vb::readFile(err, path + ".1") != vb::readFile(err, path + ".2") || err)
            std::abort();
    }
    return 0;
}
