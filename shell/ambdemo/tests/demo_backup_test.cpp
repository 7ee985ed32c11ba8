// A diskette backup of the demo company, restored into the emptied company, gives every file
// back byte for byte: the demo's archives are made by the suite's own writers, and many of
// them end in zero bytes.
#include "platform/forms/forms.h"
#include "platform/testing/headless_host.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/company/company_forms.h"
#include "shell/company/zulabak.h"
#include "shell/company/zularip.h"
#include "shell/tables/main_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string prompt = "Inserire il dischetto numero ";

// A person who changes diskettes: at each "Inserire il dischetto numero N" the diskette in the
// folder that stands for drive A: is swapped, and every other message is acknowledged.
class DisketteHost : public ambtest::HeadlessHost
{
public:
    std::function<void(int diskette)> onPrompt;

    forms::MsgResult msgBox(const std::string& text, forms::MsgStyle style,
                            const std::string& title) override
    {
        if (text.rfind(prompt, 0) == 0) {
            onPrompt(std::atoi(text.c_str() + prompt.size()));
            answerNext(forms::MsgResult::Ok);
        } else if (text.ends_with("Sei proprio sicuro?")) {
            answerNext(forms::MsgResult::Yes);
        }
        return HeadlessHost::msgBox(text, style, title);
    }
};

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DemoBackup, ADisketteBackupOfTheDemoCompanyRestoresEveryFileByteForByte)
{
    const fs::path root =
        fs::temp_directory_path() / ("ambdemo-backup-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const vb::Installation install(root.string());
    const ambdemo::DemoOutcome outcome = ambdemo::makeDemoInstallation(install);
    ASSERT_EQ(outcome.result, ambdemo::DemoResult::Created) << outcome.failure;

    const fs::path company = install.companyFolder(0);
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(company))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = readBytes(entry.path());
    ASSERT_GT(files.size(), 10u);
    // The archives the old restore shortened: their last bytes are zeros.
    ASSERT_EQ(files.at("ambrelo.tot").size(), 600u);
    ASSERT_EQ(files.at("ambrelo.tot").back(), '\0');

    DisketteHost host;
    host.setAutoAcknowledge(true);
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install};
    amb::company::CompanyForms windows{main};
    app.start();
    main.setCompanyBox("000 DEMO", "2024");
    const fs::path floppy = install.driveFolder('a');
    const fs::path shelf = root / "dischetti";
    fs::create_directories(floppy);
    fs::create_directories(shelf);

    // Every file of the company folder goes on the diskettes.
    host.onPrompt = [&](int n) {
        if (n > 1)
            fs::rename(floppy / "ambrelo.bak", shelf / std::to_string(n - 1));
    };
    windows.show("zulabak");
    amb::company::Zulabak& backup = windows.zulabak();
    backup.selcop[1].click();
    backup.bottone[1].click();
    // The saved F24 forms are a sub-folder: not in the copy, which says so.
    ASSERT_EQ(host.lastMessage().text,
              "Copia terminata\r\nEscluse dalla copia perché sono cartelle: ff24");
    int diskettes = 1;
    while (fs::exists(shelf / std::to_string(diskettes)))
        ++diskettes;
    fs::rename(floppy / "ambrelo.bak", shelf / std::to_string(diskettes));
    backup.bottone[0].click();

    for (const auto& [name, bytes] : files)
        fs::remove(company / name);
    host.onPrompt = [&](int n) {
        fs::copy_file(shelf / std::to_string(n), floppy / "ambrelo.bak",
                      fs::copy_options::overwrite_existing);
    };
    windows.show("zularip");
    windows.zularip().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Ripristino terminato");
    for (const auto& [name, bytes] : files) {
        const std::string restored = readBytes(company / name);
        EXPECT_EQ(restored.size(), bytes.size()) << name;
        EXPECT_TRUE(restored == bytes) << name;
    }
    windows.zularip().unload();
    fs::remove_all(root);
}

} // namespace
