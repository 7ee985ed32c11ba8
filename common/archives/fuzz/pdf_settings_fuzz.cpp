// The PDF settings file read from arbitrary bytes: every element and every kind's folder can
// be taken, and the settings written back read again to the very same file.
#include "common/archives/pdf_settings.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using amb::archives::PdfSettings;
    static ambtest::TestInstallation installation;
    vb::Err err;
    const std::string path = installation.companyFile("ambrelo.pdf");
    if (!vb::writeFile(err, path, std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort(); // the harness cannot run without its file
    PdfSettings s = PdfSettings::read(installation.install(), 0);
    if (s.lines.size() > static_cast<size_t>(PdfSettings::lineCount) ||
        s.complete != (s.lines.size() == static_cast<size_t>(PdfSettings::lineCount)))
        std::abort();
    for (int row = -1; row <= 22; ++row)
        for (int column = -1; column <= 4; ++column)
            (void)s.element(row, column);
    for (int kind = 1; kind <= 9; ++kind)
        (void)s.folder(static_cast<amb::archives::PdfKind>(kind));
    s.setElement(5, 2, s.element(5, 2));
    const std::string once = path + ".1", twice = path + ".2";
    if (!s.write(err, once))
        std::abort();
    const PdfSettings back = PdfSettings::readFile(once);
    if (!back.complete || !back.write(err, twice))
        std::abort();
    if (vb::readFile(err, once) != vb::readFile(err, twice) || err)
        std::abort();
    return 0;
}
