#pragma once
// The ledgers program started on company 000 over the headless host, with a small chart and
// journal written straight into the files, and the print file read back page by page.

#include "common/records/journal.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstis/ambstis.h"
#include "reports/ambstis/program.h"
#include "reports/testing/carried_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class LedgersTest : public ambtest::ArchivesTest
{
protected:
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    }
    void account(long n, const std::string& code, const std::string& name)
    {
        amb::records::RecConto a;
        a.codice = code;
        a.descrizione = name;
        writeRecord("ambrelo.con", n, a);
        setCount(Slot::Conti, std::max(n, counter(Slot::Conti).count + 0L));
    }
    void entry(const std::string& date, const std::vector<amb::records::RigaMovimento>& rows,
               const std::string& text = "", int annullato = 0)
    {
        amb::records::RecMovimento e;
        e.data = date;
        e.descrizione = text.empty() ? "REG " + std::to_string(entries + 1) : text;
        e.documento = "FT " + std::to_string(entries + 1);
        e.annullato = static_cast<int16_t>(annullato);
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        writeRecord("ambrelo.gio", ++entries, e);
        setCount(Slot::MovimentiContabili, entries);
    }
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    ambstis::Ambstis& window() { return program->ambstis(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The texts of each page of the print file, in the order written.
    std::vector<std::vector<std::string>> pages()
    {
        std::vector<std::vector<std::string>> out(1);
        // After the format line, records of a kind line and ten values, the text the seventh.
        const auto lines = installation().readText(amb::report::printFilePath(install()));
        for (size_t i = 1; i + 10 < lines.size() + 1; i += 11) {
            if (vb::trim(lines[i]) == "9")
                out.emplace_back();
            else if (!vb::trim(lines[i + 7]).empty())
                out.back().push_back(vb::trim(lines[i + 7]));
        }
        if (out.back().empty())
            out.pop_back();
        return out;
    }
    // Makes every PDF program run a success that leaves `name` in the PDF folder.
    void pdfMade(std::vector<std::string>& lines)
    {
        program->runProgram = [this, &lines](const std::string& line) {
            lines.push_back(line);
            const auto comma = line.find(",", line.find("ambdoc.rto,") + 11);
            const std::string at = line.substr(line.find("ambdoc.rto,") + 11,
                                               comma - line.find("ambdoc.rto,") - 11);
            writeText(install().resolve(vb::trim(at)), {"%PDF-1.4"});
            return vb::ProcessStatus{};
        };
    }

    // The rows of each page the window prints by its button `button` (1 the PDF route, 2 the
    // printer), every question answered Yes, the pages' rows below the column titles that
    // start with `firstTitle`.
    std::vector<reportstest::PageRows> printedBy(int button, const std::string& firstTitle)
    {
        std::vector<std::string> started;
        pdfMade(started);
        host.setAutoAcknowledge(true);
        host.answerNext(button == 1 ? forms::MsgResult::Ok : forms::MsgResult::Yes);
        window().bottone[button].click();
        return reportstest::lastPrintout(button == 1, amb::report::printFilePath(install()), host,
                                         firstTitle);
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstis::Program> program;
    long entries = 0;
};
