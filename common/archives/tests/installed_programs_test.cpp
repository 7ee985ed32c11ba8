/*
 * Checks that a marker counts as present only when a whole line equals it, letter case and blanks
 * included, and that reading a missing file yields a list without the marker.
 */
#include "common/archives/installed_programs.h"

#include "common/archives/tests/company_folder.h"

#include <gtest/gtest.h>

namespace {

using amb::archives::InstalledPrograms;
using Installed = amb::archives::testing::CompanyFolder;

TEST_F(Installed, OnlyWholeLinesMarkAProgram)
{
    putBytes("ambrelo.prg", "=PIA\r\n=cas\r\n=INC \r\n=FTE\r\n");
    const auto p = InstalledPrograms::read(path("ambrelo.prg"));
    EXPECT_TRUE(p.has("=PIA"));
    EXPECT_TRUE(p.has("=FTE"));
    EXPECT_FALSE(p.has("=CAS")); // another case
    EXPECT_FALSE(p.has("=INC")); // a trailing blank
    EXPECT_FALSE(InstalledPrograms::read(path("missing.prg")).has("=PIA"));
}

} // namespace
