#pragma once
// The warehouse journal started on company 000 over the headless host, with articles and
// movements written straight into the files, and the print file read back page by page.

#include "common/records/movement.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstmg/ambstmg.h"
#include "reports/ambstmg/program.h"
#include "reports/testing/pdf_stand_in.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class JournalTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        putArticle(1, "A", 0);
    }
    void movement(const std::string& data, double quantita, int tipo, int annullato = 0,
                  int articolo = 1)
    {
        amb::records::RecMovMag m;
        m.data = data;
        m.descrizione = "MOV " + std::to_string(movements + 1);
        m.articolo = static_cast<int16_t>(articolo);
        m.quantita = quantita;
        m.tipo = static_cast<int16_t>(tipo);
        m.annullato = static_cast<int16_t>(annullato);
        writeRecord("ambrelo.mag", ++movements, m);
        setCount(Slot::MovimentiMagazzino, movements);
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstmg::Ambstmg& window() { return program->ambstmg(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The texts of each page of the print file, in the order written.
    std::vector<std::vector<std::string>> pages()
    {
        std::vector<std::vector<std::string>> out(1);
        vb::Err err;
        amb::report::PrintFileReader in(err);
        EXPECT_TRUE(in.open(amb::report::printFilePath(install())));
        amb::report::RecStampa r;
        while (in.read(r)) {
            const auto kind = amb::report::kindOf(r.tipo);
            if (kind == amb::report::RecordKind::PageEnd)
                out.emplace_back();
            else if (kind == amb::report::RecordKind::Text && !vb::trim(r.testo).empty())
                out.back().push_back(vb::trim(r.testo));
        }
        err.clear(); // the end of the file
        if (out.back().empty())
            out.pop_back();
        return out;
    }
    // Makes every PDF program run a success that leaves the PDF where the command names it.
    void pdfMade(std::vector<std::string>& lines)
    {
        program->runProgram = reportstest::pdfStandIn(install(), lines);
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstmg::Program> program;
    long movements = 0;
};
