// The PDF program's whole conversion from arbitrary bytes as the print description file:
// the program reads it, draws it through the PDF writer and saves the PDF, without a crash.
#include "pdf/ambxpdf/program/program.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// One installation for the whole run; every input replaces the print file.
struct Conversion
{
    ambtest::TestInstallation installation;
    std::string printFile = installation.install().resolve("c:\\ambdoc.rto");
    std::string pdf = installation.root() + "/fuzz.pdf";
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Conversion c;
    vb::Err err;
    if (!vb::writeFile(err, c.printFile,
                       std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort(); // the harness cannot run without its print file
    ambtest::HeadlessHost host;
    host.setAutoAcknowledge(true);
    {
        ambxpdf::Program program(host, c.installation.install(),
                                 "***,c:\\ambdoc.rto," + c.pdf + ",***",
                                 [] { return std::vector<ambxpdf::InstalledFont>{}; });
        program.setFixedCreationDate("D:20240301120000+01'00'");
        program.run();
    }
    vb::Err ignored;
    (void)vb::deleteFile(ignored, c.pdf);
    return 0;
}
