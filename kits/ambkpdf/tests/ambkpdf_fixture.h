/*
 * Runs the kit on a headless host: `startKit()` fills `program`, and `window()` dereferences it,
 * so a test must start the kit before it touches the window.
 */
#pragma once
// A test installation with the PDF documents kit on company 000.

#include "common/testing/archives_fixture.h"
#include "kits/ambkpdf/ambkpdf.h"
#include "kits/ambkpdf/program.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PdfKit : public ambtest::ArchivesTest
{
public:
    void startKit()
    {
        ambtest::startModule(program, host, install(),
                             amb::launch::kitArguments(amb::launch::readTokens(install()), 0),
                             ambtest::Messages::Acknowledged);
    }
    ambkpdf::Ambkpdf& window() { return program->ambkpdf(); }
    std::string settingsPath() const { return companyFile("ambrelo.pdf"); }

    // Declared before `program` so that it is destroyed after the program started on it.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambkpdf::Program> program;
};
