// The form grid file read from arbitrary bytes: the grid a document takes from it is printed
// on a page, and a grid read whole is written back in both number forms and reads whole again.
#include "common/layouts/document_layout.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/grid_print.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace amb::layouts;
    static ambtest::TestInstallation installation;
    static const std::string path = installation.companyFile("ambrelo.lkf");
    vb::Err err;
    // The grid read from the input as it stands; what is written goes to the files.
    const GridRead r = parseGrid(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.itemsRead < 0 || r.itemsRead > gridItems || (r.complete && r.itemsRead != gridItems))
        std::abort();
    // What the invoice prints: the file's grid when whole, else the default one, which no
    // input changes and is printed once for the run.
    ambtest::HeadlessHost host;
    auto print = [&host](Grid g) {
        forms::Printer printer(host);
        stampagriglia(printer, g, installation.install());
        printer.endDoc();
    };
    static const bool defaultPrinted = [&print] {
        print(leggelayout(GridRead{}, 1));
        return true;
    }();
    (void)defaultPrinted;
    if (r.complete) {
        Grid g = leggelayout(r, 1);
        if (g != r.grid)
            std::abort();
        print(std::move(g));
    }
    // Also the grid as far as the file went, as the grid window shows it.
    Grid partial = r.grid;
    forms::Printer second(host);
    stampagriglia(second, partial, installation.install());
    second.endDoc();
    if (r.complete)
        for (NumberForm form : {NumberForm::Window, NumberForm::Editor}) {
            if (!writeGrid(err, path + ".1", r.grid, form) || !readGrid(path + ".1").complete)
                std::abort();
        }
    return 0;
}
