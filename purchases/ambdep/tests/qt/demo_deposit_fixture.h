#pragma once
// The deposit program's runs on the demo installation over the Qt host: the host, the program
// started with its PDF program converting the print file, the clicks through the real widgets,
// and the readers of the counters, the deposits and the DDT's PDF the run wrote.

#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_qt.h"

#include "common/archives/order_archive.h"
#include "common/records/counters.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "purchases/ambdep/program.h"

#include <memory>
#include <string>
#include <vector>

class DemoDepositFixture : public ambdemo::testing::DemoQtTest
{
protected:
    std::string file(const char* name) const { return install.companyFile(0, name); }
    amb::records::RecContatore slot(int n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(file("ambrelo.tot")) ? tot.get(n) : amb::records::RecContatore{};
    }
    amb::archives::Ordine readDeposit(long block) { return readBlock("ambrelo.dep", block); }

    // The program on the demo, its main window loaded; each PDF it makes is added to `pdfs`.
    ambdep::Program& startDeposits()
    {
        program = std::make_unique<ambdep::Program>(host, install, args());
        program->runProgram = program->startProgram =
            ambdemo::testing::pdfConverter(host, install, pdfs);
        program->start();
        return *program;
    }
    // The text of the one PDF made, checked by qpdf to be a DDT.
    std::string ddtPdfText()
    {
        EXPECT_EQ(pdfs.size(), 1u);
        if (pdfs.size() != 1)
            return {};
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
        const std::string text = ambdemo::testing::pdfText(pdfs[0]);
        EXPECT_NE(text.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << text;
        return text;
    }

    std::vector<std::string> pdfs;
    std::unique_ptr<ambdep::Program> program;
};
