// The contributor memory shared by two programs at once: the VAT settlement's hand-over
// making a missing memory while the F24 program stores a contributor over it. Whoever reads
// it sees one whole file, the empty one of 12 lines or the stored one of 13, never a mix.

#include "common/archives/contributor_memory.h"
#include "common/testing/archives_fixture.h"
#include "platform/vb/files.h"
#include "tax/ambiva/f24_handover.h"
#include "tax/ambkf24/f24_boxes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace amb::archives;

class ContributorMemoryProcesses : public ambtest::ArchivesTest
{
};

TEST_F(ContributorMemoryProcesses, TheSettlementMakingItWhileTheF24StoresItReadsOneWholeFile)
{
    installation().addCompany(0, "AZIENDA");
    const ContributorLines stored = {
        "RSSMRA80A01H501U", "X",  "ROSSI",      "MARIO", "01011980", "M", "ROMA", "RM",
        "MILANO",           "MI", "VIA ROMA 1", "",      "AB"};
    std::string storedBytes, emptyBytes;
    for (const std::string& l : stored)
        storedBytes += l + "\r\n";
    for (int k = 0; k < righeContribuenteVuoto; ++k)
        emptyBytes += "\r\n";
    const std::string chk = fileContribuente(install(), 0);
    constexpr int rounds = 200;
    vb::Err made;
    ASSERT_TRUE(predisponiContribuente(made, install(), 0));

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The settlement: the memory gone, its hand-over makes it again and reads it.
        int faults = 0;
        for (int i = 0; i < rounds; ++i) {
            std::error_code ec;
            std::filesystem::remove(chk, ec);
            vb::Err err;
            const amb::records::RecF24 r =
                ambiva::leggecontribuente(err, install(), 0, ambiva::Prospetto{},
                                          "Liquidazione mensile - Gennaio (6001)", "2014");
            if (err) {
                err.dismiss("counted as a fault");
                ++faults;
                continue;
            }
            bool empty = true, whole = true;
            for (int k = 0; k < righeContribuente; ++k) {
                const std::string got = ambkf24::puliscicampo(campoContribuente(r, k));
                empty = empty && got.empty();
                whole = whole && got == stored[static_cast<size_t>(k)];
            }
            if (!empty && !whole)
                ++faults;
        }
        _exit(faults > 100 ? 100 : faults);
    }

    // The F24 program: stores the contributor and reads the file as it is.
    int mixed = 0, failed = 0;
    for (int i = 0; i < rounds; ++i) {
        vb::Err err;
        if (!scriviContribuente(err, chk, stored)) {
            err.dismiss("counted");
            ++failed;
        }
        vb::Err read;
        const std::string now = vb::readFileRange(read, chk, 0, 4096);
        if (read) {
            // Between the settlement's removal and its making the memory is missing.
            EXPECT_EQ(read.code(), vb::ErrorCode::FileNotFound) << read.description();
            read.dismiss("a missing memory is no mix");
            continue;
        }
        if (now != storedBytes && now != emptyBytes)
            ++mixed;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "reads of the settlement that were a mix or failed";
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(failed, 0);
}

} // namespace
