// The front page of the goods-granted communication read from arbitrary bytes: every list
// position stays inside its list, and the front page written back reads again to the same
// front page and the same file.
#include "common/archives/goods_front_page.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace amb::archives;
    static ambtest::TestInstallation installation;
    vb::Err err;
    const std::string path = installation.companyFile(fileFrontespizioBeni);
    if (!vb::writeFile(err, path, std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort(); // the harness cannot run without its file
    FrontespizioBeni f;
    if (!leggefrontespizio(err, path, f))
        std::abort(); // a file that is there is read
    if (f.tiposoggetto < 0 || f.tiposoggetto >= voci1FrontespizioBeni || f.tipoinvio < 0 ||
        f.tipoinvio >= voci2FrontespizioBeni || f.mittente < 0 ||
        f.mittente >= voci3FrontespizioBeni || (f.sessofor != 0 && f.sessofor != 1))
        std::abort();
    const std::string once = path + ".1", twice = path + ".2";
    if (!scrivefrontespizio(err, once, f))
        std::abort();
    FrontespizioBeni back;
    if (!leggefrontespizio(err, once, back) || !scrivefrontespizio(err, twice, back))
        std::abort();
    if (vb::readFile(err, once) != vb::readFile(err, twice) || err)
        std::abort();
    return 0;
}
