#pragma once
// A fresh installation for each test: a drive root in a temporary folder with the program
// folder, a companies list holding company 000 and that company's data folder.
//
//     class CustomerTest : public ambtest::InstallationTest {};
//     TEST_F(CustomerTest, Something)
//     {
//         writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
//         ... run code on install() ...
//         EXPECT_EQ(readBytes(companyFile("ambrelo.cli")).size(), 752u);
//     }
//
// The root is removed when the test ends.

#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ambtest {

// The name and management year of company 000 in the companies list.
inline constexpr const char* testCompanyName = "AZIENDA DI PROVA";
inline constexpr int testCompanyYear = 2024;

// A temporary installation root; removed with the object.
class TestInstallation
{
public:
    TestInstallation();
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    const vb::Installation& install() const { return install_; }
    vb::Installation& install() { return install_; }
    const std::string& root() const { return install_.root(); }

    std::string programFile(std::string_view name) const { return install_.programFile(name); }
    std::string companyFile(std::string_view name, int company = 0) const
    {
        return install_.companyFile(company, name);
    }
    // Makes the data folder of another company and marks it in the companies list.
    void addCompany(int company, std::string_view name, int year = testCompanyYear);

    // Files by full path; missing folders are made on writing. A failed write fails the test;
    // a missing file reads as empty, any other failed read fails the test.
    void writeBytes(const std::string& path, std::string_view bytes) const;
    std::string readBytes(const std::string& path) const;
    // Text as Windows-1252 with each line ended by CR LF.
    void writeText(const std::string& path, const std::vector<std::string>& lines) const;
    // Lines of a Windows-1252 text file (CR LF, LF or CR ends), as UTF-8.
    std::vector<std::string> readText(const std::string& path) const;
    bool exists(const std::string& path) const;

    // A line of the companies list: the name padded to 200 characters and the year.
    static std::string companyLine(std::string_view name, int year);

private:
    vb::Installation install_;
};

// GoogleTest fixture with one TestInstallation per test.
class InstallationTest : public ::testing::Test
{
protected:
    const vb::Installation& install() const { return installation_.install(); }
    vb::Installation& install() { return installation_.install(); }
    TestInstallation& installation() { return installation_; }
    const std::string& root() const { return installation_.root(); }

    std::string programFile(std::string_view name) const { return installation_.programFile(name); }
    std::string companyFile(std::string_view name, int company = 0) const
    {
        return installation_.companyFile(name, company);
    }
    void writeBytes(const std::string& path, std::string_view bytes) const
    {
        installation_.writeBytes(path, bytes);
    }
    std::string readBytes(const std::string& path) const { return installation_.readBytes(path); }
    void writeText(const std::string& path, const std::vector<std::string>& lines) const
    {
        installation_.writeText(path, lines);
    }
    std::vector<std::string> readText(const std::string& path) const
    {
        return installation_.readText(path);
    }
    bool exists(const std::string& path) const { return installation_.exists(path); }

public:
    // Public, for the table-driven tests whose rows act on the fixture they are given.
    // Record n of a company file (an empty record past its end).
    template <class R> R readRecord(const std::string& file, long n) const
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        return a.get(n);
    }
    // Writes record n of a company file; a failed write fails the test.
    template <class R> void writeRecord(const std::string& file, long n, const R& r) const
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        EXPECT_TRUE(a.put(n, r));
    }
    // Bytes [offset, offset + width) of record n (of `length` bytes) of a company file.
    std::string bytesAt(const std::string& file, int length, long n, int offset, int width) const
    {
        std::string all = readBytes(companyFile(file));
        return all.substr(static_cast<size_t>((n - 1) * length + offset),
                          static_cast<size_t>(width));
    }

private:
    TestInstallation installation_;
};

} // namespace ambtest
