// The restore from a diskette image on arbitrary bytes as `ambrelo.bak`: the image's blocks
// are read, named files written into the company folder, and the run ends with a message.
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/company/zularip.h"
#include "shell/tables/main_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The person inserts the first diskette and gives up when asked for another.
class DisketteHost : public ambtest::HeadlessHost
{
public:
    // The next restore starts as with a new host: no diskette asked for, nothing shown.
    void startRestore()
    {
        prompts = 0;
        clearMessages();
        clearWindowLog();
    }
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

// One installation for the run, with the diskette drive's folder. What a restore adds (the
// restored files in the company folder, the copy of the company set aside beside it) and the
// image are removed after it, so that every input meets the installation as it was made. Only
// those folders are looked at: a restore writes nowhere else (names that climb out are left
// out of the run).
class Installation
{
public:
    Installation()
    {
        vb::Err err;
        if (!vb::makeFolders(err, floppy()))
            std::abort();
        const std::string company = install().companyFolder(0);
        for (const std::filesystem::path& folder :
             {std::filesystem::path(company), std::filesystem::path(company).parent_path(),
              std::filesystem::path(floppy())}) {
            std::set<std::filesystem::path> entries;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                entries.insert(entry.path());
            made.emplace_back(folder, std::move(entries));
        }
    }
    const vb::Installation& install() const { return installation.install(); }
    std::string floppy() const { return installation.install().driveFolder('a'); }
    void clear() const
    {
        std::error_code ec;
        for (const auto& [folder, entries] : made) {
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (!entries.count(entry.path()) && std::filesystem::remove_all(entry.path(), ec) ==
                                                        static_cast<std::uintmax_t>(-1))
                    std::abort(); // the next input would not meet the installation as it was made
            if (ec)
                std::abort();
        }
    }

private:
    ambtest::TestInstallation installation;
    std::vector<std::pair<std::filesystem::path, std::set<std::filesystem::path>>> made;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    // Names that climb out of the company folder are refused by the restore and tested by its
    // own tests; a fuzzing run leaves them out, so that it never writes outside its folder.
    if (climbsOut(image))
        return 0;
    static const Installation installation;
    // The restore window is built and opened once for the run: a restore starts by clearing
    // its list and setting the pointer, the only parts of the window it changes, so every
    // input meets the window as it was opened; building it again for each input read the
    // drive list (the mounted file systems) each time.
    struct Window
    {
        DisketteHost host;
        forms::Application app{host};
        std::optional<amb::tables::StandaloneMainWindow> main;
        std::unique_ptr<amb::company::Zularip> zularip;
        Window()
        {
            app.start();
            main.emplace(app, installation.install());
            main->setCompanyBox("000 " + std::string(ambtest::testCompanyName), "2024");
            // Made through the application, as a window built after the start must be.
            zularip = app.make<amb::company::Zularip>(*main);
            zularip->show(); // the restore runs from the open window
        }
    };
    static Window window;
    window.host.startRestore();
    {
        // The diskette's image as a plain file of the memory folder: the harness's own file
        // needs no temporary copy and no sync.
        std::ofstream diskette(installation.floppy() + "/ambrelo.bak",
                               std::ios::binary | std::ios::trunc);
        if (!diskette.write(image.data(), static_cast<std::streamsize>(image.size())) ||
            !diskette.flush())
            std::abort();
        diskette.close();
        window.zularip->ripristinafloppy();
        if (window.host.messages().empty())
            std::abort(); // every way out of the restore tells the person how it went
    }
    installation.clear();
    return 0;
}
