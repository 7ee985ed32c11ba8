#pragma once
// For the tests of the main program's windows that open a company's files: each holds the
// company from its load until it closes (amb::tables::CompanyHold), as the modules do, and
// opens nothing while work that rewrites the company (a restore, a reset...) has it alone.
//
//     amb::tables::testing::expectWindowsHoldTheCompany(host, install(), 0, {
//         {"zultiva", [&] { tables.show("zultiva"); }, [&] { tables.zultiva().unload(); },
//          [&]() -> forms::Form& { return tables.zultiva(); }},
//     });

#include "common/archives/company_use.h"
#include "common/archives/counters_file.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace amb::tables::testing {

// What a window says when the company is being rewritten.
inline std::string companyAtWorkRefusal(int company)
{
    return "Gli archivi della ditta " + vb::Installation::companyCode(company) +
           " sono in corso di riscrittura (riordino, compattazione, azzeramento, ripristino, "
           "conversione, eliminazione o copia) su questo o su un altro computer: la finestra non "
           "viene aperta. Riaprirla al termine del lavoro.";
}

// A window of the main program as the test opens and closes it.
struct HeldWindow
{
    std::string name;
    std::function<void()> open;
    std::function<void()> close;
    std::function<forms::Form&()> form;
};

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> folderBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

// Whether work that takes the company alone (at one try, as the restore and the reset do)
// could have it now.
inline bool companyFree(const std::string& counters)
{
    vb::Err err;
    const vb::FileLock alone = archives::companyAlone(err, counters);
    if (!alone.locked())
        err.dismiss("the answer sought");
    return alone.locked();
}

// For each window on `company` (its counters file made when missing): while another desk's
// work has the company alone, or while the company's lock file is one that cannot be held,
// opening it says so, leaves it unloaded and changes no file of the company; once open it
// holds the company, so that no such work can start; closed, it lets the company go.
inline void expectWindowsHoldTheCompany(ambtest::HeadlessHost& host,
                                        const vb::Installation& install, int company,
                                        const std::vector<HeldWindow>& windows)
{
    const std::string counters = install.companyFile(company, "ambrelo.tot");
    if (!std::filesystem::exists(counters)) {
        vb::Err err;
        ASSERT_TRUE(archives::CountersFile::create(counters, err));
    }
    host.setAutoAcknowledge(true);
    for (const HeldWindow& w : windows) {
        SCOPED_TRACE(w.name);
        {
            vb::Err err;
            const vb::FileLock work = archives::companyAlone(err, counters);
            ASSERT_TRUE(work.locked());
            const auto before = folderBytes(install.companyFolder(company));
            host.clearMessages();
            w.open();
            ASSERT_FALSE(host.messages().empty());
            EXPECT_EQ(host.lastMessage().text, companyAtWorkRefusal(company));
            EXPECT_FALSE(w.form().loaded());
            EXPECT_EQ(folderBytes(install.companyFolder(company)), before);
        }
        // A lock file that cannot be held (a folder, a link, a pipe in its place): the window
        // says so, naming it, and opens nothing, as a module does.
        const std::string lock = archives::companyHoldPath(counters);
        for (const char* kind : {"folder", "link", "pipe"}) {
            SCOPED_TRACE(kind);
            std::filesystem::remove(lock);
            if (kind == std::string("folder"))
                std::filesystem::create_directory(lock);
            else if (kind == std::string("link"))
                std::filesystem::create_symlink(counters, lock);
            else
                ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
            const auto before = folderBytes(install.companyFolder(company));
            host.clearMessages();
            w.open();
            ASSERT_FALSE(host.messages().empty());
            EXPECT_EQ(host.lastMessage().text, "Operazione non riuscita sul file " + lock +
                                                   ": Il file di blocco non è un file ordinario "
                                                   "(errore 75).");
            EXPECT_FALSE(w.form().loaded());
            EXPECT_EQ(folderBytes(install.companyFolder(company)), before);
            std::filesystem::remove(lock);
        }
        host.clearMessages();
        w.open();
        ASSERT_TRUE(w.form().loaded());
        EXPECT_FALSE(companyFree(counters)) << "open without holding the company";
        w.close();
        EXPECT_FALSE(w.form().loaded());
        EXPECT_TRUE(companyFree(counters)) << "closed still holding the company";
    }
}

// A window opened on company `opened` and left open while the person chooses `chosen`
// (`choose`), then confirmed (`confirm`): it writes nothing into `chosen` (its folder made with a
// counters file when missing), writes its own files into `opened`, and holds `opened` until it
// closes.
inline void expectWindowKeepsItsCompany(const vb::Installation& install, int opened, int chosen,
                                        const HeldWindow& w, const std::function<void()>& choose,
                                        const std::function<void()>& confirm)
{
    SCOPED_TRACE(w.name);
    for (int company : {opened, chosen}) {
        const std::string counters = install.companyFile(company, "ambrelo.tot");
        if (!std::filesystem::exists(counters)) {
            vb::Err err;
            std::filesystem::create_directories(install.companyFolder(company));
            ASSERT_TRUE(archives::CountersFile::create(counters, err));
        }
    }
    w.open();
    ASSERT_TRUE(w.form().loaded());
    choose();
    const auto beforeChosen = folderBytes(install.companyFolder(chosen));
    const auto beforeOpened = folderBytes(install.companyFolder(opened));
    EXPECT_FALSE(companyFree(install.companyFile(opened, "ambrelo.tot")));
    EXPECT_TRUE(companyFree(install.companyFile(chosen, "ambrelo.tot")));
    confirm();
    EXPECT_FALSE(w.form().loaded());
    EXPECT_EQ(folderBytes(install.companyFolder(chosen)), beforeChosen);
    EXPECT_NE(folderBytes(install.companyFolder(opened)), beforeOpened);
    EXPECT_TRUE(companyFree(install.companyFile(opened, "ambrelo.tot")));
}

} // namespace amb::tables::testing
