// The layout file and the e-mail text file of a document kind read from arbitrary bytes: the
// layout a document takes from the file, and a layout read whole written back reads the same.
#include "common/layouts/document_kinds.h"
#include "common/layouts/document_layout.h"
#include "common/layouts/layout_file.h"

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
    static const std::string path = installation.companyFile("ambrelo.lyf");
    static const std::string mail = installation.companyFile("ambrelo.lxf");
    vb::Err err;
    // Both files read from the input as it stands; what is written goes to the files.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LayoutRead r = parseLayout(bytes);
    if (r.recordsRead < 0 || r.recordsRead > layoutRecords ||
        r.complete != (r.recordsRead == layoutRecords) ||
        r.layout.campo.size() != static_cast<size_t>(layoutRecords + 1))
        std::abort();
    // The layout every kind takes from that file: the file's own when it is whole, else the
    // kind's default, which no input changes and is made once for the run.
    static const bool defaults = [] {
        for (int kind = 1; kind <= 9; ++kind)
            if (caricalayout(LayoutRead{}, kind).campo.size() !=
                static_cast<size_t>(layoutRecords + 1))
                std::abort();
        return true;
    }();
    (void)defaults;
    if (r.complete) {
        for (int kind = 1; kind <= 9; ++kind)
            if (caricalayout(r, kind) != r.layout)
                std::abort();
        if (!writeLayout(err, path + ".1", r.layout))
            std::abort();
        const LayoutRead back = readLayout(path + ".1");
        if (!back.complete || !writeLayout(err, path + ".2", back.layout) ||
            vb::readFile(err, path + ".1") != vb::readFile(err, path + ".2") || err)
            std::abort();
    }
    const EmailText t = parseEmailText(bytes);
    if (!writeEmailText(err, mail + ".1", t))
        std::abort();
    return 0;
}
