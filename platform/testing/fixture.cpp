/*
 * Builds a throwaway installation on disk and reads and writes its files for the tests. The
 * constructor makes the root, the folders and a companies list of 1000 lines, and the destructor
 * deletes the tree. Text passes through writeText, which encodes it and hands the bytes to
 * writeBytes, so both share one folder creation and one failure check.
 */
#include "platform/testing/fixture.h"

#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/textfile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ambtest {

namespace {

std::string makeTemporaryRoot()
{
    // mkdtemp replaces the X's in place, so it works on the string's own buffer, which then holds
    // the name of the folder made.
    std::string templ = (std::filesystem::temp_directory_path() / "ambtest.XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("cannot make a temporary installation root");
    return templ;
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

TestInstallation::TestInstallation() : install_(makeTemporaryRoot())
{
    std::filesystem::create_directories(install_.programFolder());
    std::filesystem::create_directories(install_.companyFolder(0));
    // A company's number is its index in this list, so places without a company hold "*" to keep
    // the others at theirs.
    std::vector<std::string> companies(1000, "*");
    companies[0] = companyLine(testCompanyName, testCompanyYear);
    writeText(install_.programFile("ambrelo.azi"), companies);
}

TestInstallation::~TestInstallation()
{
    // The error_code overload reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(install_.root(), ec);
}

std::string TestInstallation::companyLine(std::string_view name, int year)
{
    std::string line(name);
    // The width counts characters, so an accented letter (two UTF-8 bytes) takes one place.
    const std::size_t chars = vb::toCp1252(line).size();
    // The 16 characters of "AZIENDA DI PROVA" get 184 blanks, so the year starts at character 201.
    // A name over 200 characters is not cut and pushes the year to the right.
    if (chars < 200)
        line.append(200 - chars, ' ');
    return line + std::to_string(year);
}

void TestInstallation::addCompany(int company, std::string_view name, int year)
{
    std::filesystem::create_directories(install_.companyFolder(company));
    std::vector<std::string> companies = readText(install_.programFile("ambrelo.azi"));
    // A missing or short list is filled up to 1000 lines, so `company` must lie in 0 to 999; at()
    // throws for anything else.
    companies.resize(1000, "*");
    companies.at(static_cast<std::size_t>(company)) = companyLine(name, year);
    writeText(install_.programFile("ambrelo.azi"), companies);
}

void TestInstallation::writeBytes(const std::string& path, std::string_view bytes) const
{
    std::filesystem::create_directories(parentOf(path));
    vb::Err err;
    EXPECT_TRUE(vb::writeFile(err, path, bytes)) << "writing " << path << ": " << err.description();
}

std::string TestInstallation::readBytes(const std::string& path) const
{
    vb::Err err;
    std::string bytes = vb::readFile(err, path);
    vb::clearIfMissing(err); // a missing file reads as no bytes
    EXPECT_FALSE(err) << "reading " << path << ": " << err.description();
    return bytes;
}

void TestInstallation::writeText(const std::string& path,
                                 const std::vector<std::string>& lines) const
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += vb::toCp1252(line) + "\r\n";
    writeBytes(path, bytes);
}

std::vector<std::string> TestInstallation::readText(const std::string& path) const
{
    vb::Err err;
    std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err); // a missing file reads as no lines
    EXPECT_FALSE(err) << "reading " << path << ": " << err.description();
    return lines;
}

bool TestInstallation::exists(const std::string& path) const
{
    return vb::fileExists(path) || vb::folderExists(path);
}

} // namespace ambtest
