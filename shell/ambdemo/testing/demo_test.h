#pragma once
// A new user's demo installation for a test: an empty root of the test's own, the demo made in
// it by makeDemo(), removed when the test ends; and the text of a PDF as pdftotext lays it out.
//
//     class DemoQuotesQt : public ambdemo::testing::DemoTest {};
//     TEST_F(DemoQuotesQt, ...) { makeDemo(); ambpre::Program p(host, install, args()); ... }

#include "common/launch/launch.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/pdf_text.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_installation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace ambdemo::testing {

class DemoTest : public ::testing::Test
{
protected:
    DemoTest()
        : root(std::filesystem::temp_directory_path() /
               ("ambdemo-" + std::to_string(::getpid()) + "-" + folderName())),
          install(root.string())
    {
    }
    void SetUp() override
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The test's name as one folder name: a parameterised test's "Name/Case" without the "/".
    static std::string folderName()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        return name;
    }

    // Makes the demo installation (the test fails when it cannot).
    void makeDemo()
    {
        const DemoOutcome made = makeDemoInstallation(install);
        ASSERT_EQ(made.result, DemoResult::Created) << made.failure;
    }
    // The same made with `date` for the installation's working date: for a test that needs the
    // demo's documents of a part of the year, whatever the system date (the demo dates them up
    // to its day).
    void makeDemoOn(const vb::Date& date)
    {
        vb::Err err;
        ASSERT_TRUE(vb::makeFolders(err, install.programFolder()));
        ASSERT_TRUE(vb::setWorkingDate(err, install, date));
        makeDemo();
    }
    // The command line a module program gets from the main program for company 000.
    std::string args() const
    {
        return amb::launch::moduleArguments(amb::launch::readTokens(install), 0);
    }
    std::string companyFile(const char* name) const { return install.companyFile(0, name); }

    std::filesystem::path root;
    vb::Installation install;
};

// The lines pdftotext -layout reads from a PDF.
using ambtest::pdfText;

// A word as pdftotext -bbox places it, in points from the page's top left corner.
struct PdfWord
{
    std::string text;
    double xMin = 0, yMin = 0;
};

// The words of `pdf` in the order pdftotext -bbox reads them.
inline std::vector<PdfWord> pdfWords(const std::string& pdf)
{
    std::string html;
    for (const std::string& line : ambtest::runCommand("pdftotext -bbox '" + pdf + "' -").lines)
        html += line + "\n";
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<PdfWord> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    return out;
}

// The right edge, in millimetres from the page's left edge, of the last word `word` that
// pdftotext -bbox reads from `pdf`; 0, with the test failed, when there is none.
inline double lastRightEdgeMm(const std::string& pdf, const std::string& word)
{
    const ambtest::CommandOutput box = ambtest::runCommand("pdftotext -bbox '" + pdf + "' -");
    std::string boxes;
    for (const std::string& l : box.lines)
        boxes += l + "\n";
    const std::vector<double> edges = pdftest::rightEdgesMm(boxes, vb::replace(word, ".", "\\."));
    EXPECT_FALSE(edges.empty()) << word << "\n" << boxes;
    return edges.empty() ? 0.0 : edges.back();
}

} // namespace ambdemo::testing
