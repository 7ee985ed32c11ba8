#pragma once
// What the tests of the deposit and processing programs check on their report windows: the
// texts each window shows, and the two printouts of a window (the printer after its question,
// the print file and the PDF program with its message). A program's test fixture extends
// ReportsOf over its own, which gives list(), program, host and install():
//
//     class DepositReports : public custodytest::ReportsOf<DepositProgram> { ... };

#include "common/docreports/docreports.h"
#include "common/records/order_row.h"
#include "common/report/print_file.h"
#include "common/report/tests/print_file_reader.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace custodytest {

// A window as its program shows it: button, caption, grid headings from column 0, the print
// question's title and the PDF file's name.
struct Finestra
{
    int bottone;
    const char* caption;
    std::vector<std::string> intestazioni;
    const char* domanda;
    const char* pdf;
};

inline void expectHeadings(amb::docreports::DocReport& w, const std::vector<std::string>& h)
{
    ASSERT_GE(w.elenco.cols(), static_cast<int>(h.size()));
    for (size_t c = 0; c < h.size(); ++c)
        EXPECT_EQ(w.elenco.textMatrix(0, static_cast<int>(c)), h[c]) << c;
}

// A stand-in of the PDF program: it keeps each command line in `started` and writes the
// named PDF file (the line's third field) as the program would.
inline amb::report::ProgramRun pdfProgram(const vb::Installation& install,
                                          std::vector<std::string>& started)
{
    return [&install, &started](const std::string& commandLine) {
        started.push_back(commandLine);
        std::vector<std::string> fields{""};
        for (char c : commandLine)
            if (c == ',')
                fields.emplace_back();
            else
                fields.back() += c;
        if (fields.size() > 2)
            std::ofstream(install.resolve(fields[2]), std::ios::binary) << "%PDF-1.4\n";
        return vb::ProcessStatus{};
    };
}

// Every text of the print file, page after page, as UTF-8.
inline std::vector<std::string> printedTexts(const vb::Installation& install)
{
    std::ifstream in(amb::report::printFilePath(install), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const reporttest::ReadFile f = reporttest::readPrintFile(bytes);
    EXPECT_EQ(f.problem, "");
    EXPECT_EQ(f.formatLine, "#FILEFORMAT=ZUL-RTO");
    std::vector<std::string> texts;
    for (const auto& page : f.pages)
        for (const reporttest::ReadRecord& r : page)
            if (r.kind == 3)
                texts.push_back(vb::fromCp1252(vb::trim(r.text())));
    return texts;
}

// The PDF button writes the print file holding `shown`, starts the PDF program on the
// window's file and tells where it is; the print button asks first under the window's title
// and prints only on Yes. `started` collects the PDF program's command lines, whose stand-in
// makes the PDF.
inline void expectPrintouts(amb::docreports::DocReport& w, ambtest::HeadlessHost& host,
                            const vb::Installation& install,
                            const std::vector<std::string>& started, const Finestra& f,
                            const std::vector<std::string>& shown)
{
    const size_t before = started.size();
    host.answerNext(forms::MsgResult::Ok);
    w.bottone[1].click();
    const std::vector<std::string> texts = printedTexts(install);
    for (const std::string& s : shown)
        EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end())
            << s << "\n"
            << ::testing::PrintToString(texts);
    ASSERT_EQ(started.size(), before + 1);
    EXPECT_NE(started.back().find(f.pdf), std::string::npos) << started.back();
    EXPECT_EQ(host.lastMessage().text.rfind(
                  "Il file " + std::string(f.pdf) + " è stato creato all'interno della cartella ", 0),
              0u)
        << host.lastMessage().text;

    const size_t jobs = host.printJobs().size();
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    w.bottone[2].click();
    EXPECT_EQ(host.lastMessage().title, f.domanda);
    EXPECT_EQ(host.printJobs().size(), jobs);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[2].click();
    EXPECT_EQ(host.printJobs().size(), jobs + 1);
    EXPECT_EQ(started.size(), before + 1);
}

inline std::string cellOf(amb::docreports::DocReport& w, int r, int c)
{
    return vb::trim(w.elenco.textMatrix(r, c));
}

// The first grid row from 1 whose column `c` shows `text` (trimmed), 0 when none.
inline int rowOf(amb::docreports::DocReport& w, int c, const std::string& text)
{
    for (int r = 1; r < w.elenco.rows(); ++r)
        if (cellOf(w, r, c) == text)
            return r;
    return 0;
}

// Rows 1 .. of the grid, trimmed, against `rows`.
inline void expectRows(amb::docreports::DocReport& w,
                       const std::vector<std::vector<std::string>>& rows)
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(cellOf(w, static_cast<int>(r) + 1, static_cast<int>(c)), rows[r][c])
                << r << " " << c;
}

// The register buttons of the four windows.
inline constexpr int bottoniReport[] = {3, 4, 6, 7};

template <class Base> class ReportsOf : public Base
{
protected:
    // The PDF program's stand-in, once the program has started.
    void standInPdf() { this->program->runProgram = pdfProgram(this->install(), started); }
    // Record `n` of `file` changed by `change`.
    template <class F> void change(const std::string& file, long n, F&& f)
    {
        auto r = this->template readRecord<amb::records::RecRigaOrd>(file, n);
        f(r);
        this->writeRecord(file, n, r);
    }
    amb::docreports::DocReport& open(int bottone)
    {
        this->list().bottone[bottone].click();
        amb::docreports::DocReport& w = this->program->report(bottone);
        EXPECT_TRUE(w.visible());
        EXPECT_FALSE(this->list().visible());
        return w;
    }
    void close(amb::docreports::DocReport& w)
    {
        w.bottone[0].click();
        EXPECT_FALSE(w.visible());
        EXPECT_TRUE(this->list().visible());
    }
    // Each window of `finestre` with its texts (`dal` the first range label), listing the open
    // document numbered `documento` (the article cards with its total and empty row) after a
    // refresh, with its printouts; closed again.
    void expectWindows(const std::vector<Finestra>& finestre, const char* dal,
                       const std::string& documento)
    {
        for (const Finestra& f : finestre) {
            SCOPED_TRACE(f.caption);
            amb::docreports::DocReport& w = open(f.bottone);
            EXPECT_EQ(w.caption(), f.caption);
            EXPECT_EQ(w.Label1[0].caption(), dal);
            expectHeadings(w, f.intestazioni);
            w.bottone[4].click();
            EXPECT_EQ(cellOf(w, 1, f.bottone == 7 ? 1 : 0), documento);
            EXPECT_EQ(w.righe(), f.bottone == 7 ? 4 : 2);
            expectPrintouts(w, this->host, this->install(), started, f, {f.caption, documento});
            close(w);
        }
    }
    // Each window opened, checked by the layout check, and closed.
    void expectLaidOut()
    {
        for (int b : bottoniReport) {
            amb::docreports::DocReport& w = open(b);
            SCOPED_TRACE(w.name());
            EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
            close(w);
        }
    }

    std::vector<std::string> started;
};

} // namespace custodytest
