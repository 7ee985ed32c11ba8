#pragma once
// A table of archives whose reads fail, one at a time, while an action runs: each case's file is
// said once, the files named stay as they were, and the archive reads again afterwards.
//
//     const ambtest::ArchiveCase cases[] = {{"the invoices", "ambrelo.fte", files.fte.file()}};
//     ambtest::eachFailedRead(host, cases, [&](const char* f) { return companyFile(f); },
//                             {companyFile("ambrelo.cli")}, [&] { form().bottone[4].click(); });

#include "platform/testing/failing_reads.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/unreadable_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace ambtest {

inline std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void eachFailedRead(HeadlessHost& host, std::span<const ArchiveCase> cases,
                           const std::function<std::string(const char*)>& pathOf,
                           const std::vector<std::string>& kept, const std::function<void()>& act)
{
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> before;
        for (const std::string& k : kept)
            before.push_back(bytesOf(k));
        failReads(c.archive);
        host.clearMessages();
        act();
        EXPECT_TRUE(saidOnceNaming(host, pathOf(c.file)));
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(bytesOf(kept[i]), before[i]) << kept[i];
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
}

} // namespace ambtest
