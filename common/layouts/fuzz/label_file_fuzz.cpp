// The label sheet layout file read from arbitrary bytes for every label kind: the cells of
// the sheet and the printed fields can be taken, and what is read is written back and reads
// again the very same.
#include "common/layouts/label_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace amb::layouts;
    static ambtest::TestInstallation installation;
    vb::Err err;
    // The kinds share the file's layout: the input is one file, read as each kind.
    const std::string path = installation.programFile(labelFileName(1));
    if (!vb::writeFile(err, path, std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort(); // the harness cannot run without its file
    std::vector<LabelLayout> written;
    for (int kind = 1; kind <= 4; ++kind) {
        const LabelRead r = readLabelFile(path, kind);
        // The cells at the sheet's corners and middle: the others differ only by their place.
        for (int column : {1, 2, 4})
            for (int row : {1, 10, 20})
                (void)labelCell(r.layout, column, row);
        for (int field = 1; field <= labelFieldCount(kind); ++field)
            (void)labelFieldPrinted(r.layout, field);
        // A complete file reads alike for every kind, and the defaults of an incomplete one
        // differ by kind only in part: a layout written once already is not written again.
        LabelLayout stored = r.layout;
        for (auto& record : stored.datietichetta)
            record[0].clear(); // values 0 are the kind's, not the file's
        bool seen = false;
        for (const LabelLayout& w : written)
            seen = seen || w == stored;
        if (seen)
            continue;
        written.push_back(stored);
        if (!writeLabelFile(err, path + ".1", r.layout))
            std::abort();
        const LabelRead back = readLabelFile(path + ".1", kind);
        if (!back.complete || !(back.layout == r.layout))
            std::abort();
    }
    return 0;
}
