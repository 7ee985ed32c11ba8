#pragma once
// Tests that check our output with an outside program (a PDF checker, a bar code reader, an
// image converter...) or with files an outside package installs (fonts). Where the program
// or file is missing such a test skips, so that a bare ctest runs on any machine; with the
// environment variable AMB_REQUIRE_TOOLS set (scripts/test sets it) it fails instead, so that
// CI cannot go green without running the check.
//
//     TEST(PdfWriter, QpdfFindsNoFault)
//     {
//         AMB_NEED_TOOLS("qpdf", "pdftotext");
//         ...
//     }
//
// A test whose outside check is only one part of it asks useTool("qpdf") before that part.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ambtest {

// True when AMB_REQUIRE_TOOLS is set to anything but "" or "0".
bool toolsRequired();

// True when `program` is an executable on the PATH (or, with a "/", at that path).
bool toolFound(std::string_view program);

// The programs of `programs` that are missing, joined by ", "; empty when all are there.
std::string missingTools(std::initializer_list<std::string_view> programs);

// `package` when `path` does not exist, else empty.
std::string missingFile(std::string_view path, std::string_view package);

// The interpreter that Debian's python3-* packages serve.
inline constexpr const char* systemPython = "/usr/bin/python3";

// `package` when the system's python3 cannot import `module`, else empty.
std::string missingPythonModule(std::string_view module, std::string_view package);

struct CommandOutput
{
    std::vector<std::string> lines; // standard output, each line without its line end
    int status = -1;                // the exit status, -1 when the command could not run
};

// Runs `command` through the shell and collects its standard output.
CommandOutput runCommand(const std::string& command);

// For an optional outside check inside a test: true when `program` is there. When it is
// missing and tools are required, also records a failure naming it.
bool useTool(std::string_view program);

// For a test that writes an XML file: xmllint (libxml2-utils) finds it well formed, without a
// word on its error output. Checked when xmllint is there (see useTool).
void expectWellFormedXml(const std::string& path);

} // namespace ambtest

// Skips the test (or, with AMB_REQUIRE_TOOLS, fails it) when `missing` names anything.
// Usable in a test body or in SetUp.
#define AMB_NEED(missing)                                                                          \
    do {                                                                                           \
        const std::string amb_missing_ = (missing);                                                \
        if (!amb_missing_.empty()) {                                                               \
            if (::ambtest::toolsRequired())                                                        \
                GTEST_FAIL() << "needed but missing (AMB_REQUIRE_TOOLS is set): " << amb_missing_; \
            GTEST_SKIP() << "not installed: " << amb_missing_;                                     \
        }                                                                                          \
    } while (false)

#define AMB_NEED_TOOLS(...) AMB_NEED(::ambtest::missingTools({__VA_ARGS__}))
