// The restore from a diskette image on arbitrary bytes as `ambrelo.bak`: the image's blocks
// are read, named files written into the company folder, and the run ends with a message.
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/company/company_forms.h"
#include "shell/company/zularip.h"
#include "shell/tables/main_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The person inserts the first diskette and gives up when asked for another.
class DisketteHost : public ambtest::HeadlessHost
{
public:
    forms::MsgResult msgBox(const std::string& text, forms::MsgStyle style,
                            const std::string& title) override
    {
        if (text.rfind("Inserire il dischetto numero ", 0) == 0)
            answerNext(prompts++ == 0 ? forms::MsgResult::Ok : forms::MsgResult::Cancel);
        else
            setAutoAcknowledge(true);
        return HeadlessHost::msgBox(text, style, title);
    }

private:
    int prompts = 0;
};

// A file name of a block that opens a file, as the restore reads it.
bool climbsOut(std::string_view image)
{
    for (size_t at = 0; at + 5 <= image.size(); at += 512) {
        if (image.substr(at, 5) != "*$$$$")
            continue;
        const std::string_view name = image.substr(at + 5, 507);
        if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    // Names that climb out of the company folder are refused by the restore and tested by its
    // own tests; a fuzzing run leaves them out, so that it never writes outside its folder.
    if (climbsOut(image))
        return 0;
    ambtest::TestInstallation installation;
    DisketteHost host;
    forms::Application app{host};
    app.start();
    amb::tables::StandaloneMainWindow main{app, installation.install()};
    main.setCompanyBox("000 " + std::string(ambtest::testCompanyName), "2024");
    amb::company::CompanyForms company{main};
    vb::Err err;
    const std::string floppy = company.zularip().floppyFolder();
    if (!vb::makeFolders(err, floppy) || !vb::writeFile(err, floppy + "/ambrelo.bak", image))
        std::abort();
    company.zularip().ripristinafloppy();
    if (host.messages().empty())
        std::abort(); // every way out of the restore tells the person how it went
    return 0;
}
