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
    vb::Err err;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = installation.companyFile("ambrelo.lyf");
    const std::string mail = installation.companyFile("ambrelo.lxf");
    if (!vb::writeFile(err, path, bytes) || !vb::writeFile(err, mail, bytes))
        std::abort(); // the harness cannot run without its files
    const LayoutRead r = readLayout(path);
    if (r.recordsRead < 0 || r.recordsRead > layoutRecords ||
        r.complete != (r.recordsRead == layoutRecords) ||
        r.layout.campo.size() != static_cast<size_t>(layoutRecords + 1))
        std::abort();
    for (int kind = 1; kind <= 9; ++kind)
        if (caricalayout(path, kind).campo.size() != static_cast<size_t>(layoutRecords + 1))
            std::abort();
    if (r.complete) {
        if (!writeLayout(err, path + ".1", r.layout))
            std::abort();
        const LayoutRead back = readLayout(path + ".1");
        if (!back.complete || !writeLayout(err, path + ".2", back.layout) ||
            vb::readFile(err, path + ".1") != vb::readFile(err, path + ".2") || err)
            std::abort();
    }
    const EmailText t = readEmailText(mail);
    if (!writeEmailText(err, mail + ".1", t))
        std::abort();
    return 0;
}
