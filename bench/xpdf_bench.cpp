// The PDF service program converting a generated print description file of 200 pages, each
// with a frame, column rules, a heading and 50 rows of texts in two fonts; the time of one
// whole conversion and the size of the PDF it writes.

#include "pdf/ambxpdf/program/program.h"

#include "platform/forms/host.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A host without a screen that answers every box with its first button.
class QuietHost : public forms::Host
{
public:
    void runLoop(forms::Application&) override {}
    void runModal(forms::Form&) override {}
    void doEvents(forms::Application& app) override { app.runPosted(); }
    forms::MsgResult msgBox(const std::string&, forms::MsgStyle, const std::string&) override
    {
        ++boxes;
        return forms::MsgResult::Ok;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&,
                                        const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<forms::FileDialogResult> fileDialog(const forms::FileDialogRequest&) override
    {
        return std::nullopt;
    }
    std::optional<forms::Color> colorDialog(forms::Color) override { return std::nullopt; }
    std::optional<forms::FontChoice> fontDialog(const forms::FontChoice&,
                                                const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<forms::PrinterSetup> printerDialog(const forms::PrinterSetup&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> folderDialog(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    forms::PrinterInfo printerInfo() override { return {}; }
    bool printJob(const forms::PrintJob&) override { return true; }
    void setClipboardText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    bool openWithDesktop(const std::string&, std::string* = nullptr) override { return false; }
    bool activateWindowByCaption(std::string_view) override { return false; }
    int closeWindowsByCaption(std::string_view) override { return 0; }

    int boxes = 0;
};

void number(std::vector<std::string>& lines, double v)
{
    std::string text = std::to_string(v);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    for (char& c : text)
        if (c == '.')
            c = ',';
    lines.push_back(" " + text + " ");
}

void textRecord(std::vector<std::string>& lines, double x, double y, int align, int size,
                const std::string& text, const std::string& font, int bold)
{
    lines.push_back(" 3 ");
    number(lines, x);
    number(lines, y);
    number(lines, 0);
    number(lines, align);
    number(lines, size);
    number(lines, 0);
    lines.push_back(text);
    lines.push_back(font);
    number(lines, bold);
    number(lines, 0);
}

void shapeRecord(std::vector<std::string>& lines, int kind, double x1, double y1, double x2,
                 double y2, int colour, int fill)
{
    number(lines, kind);
    number(lines, x1);
    number(lines, y1);
    number(lines, x2);
    number(lines, y2);
    number(lines, 0);
    number(lines, colour);
    lines.push_back("");
    lines.push_back("");
    number(lines, fill);
    number(lines, 0);
}

std::vector<std::string> printout(int pages)
{
    std::vector<std::string> lines{"#FILEFORMAT=ZUL-RTO"};
    for (int page = 1; page <= pages; ++page) {
        shapeRecord(lines, 2, 5, 5, 205, 20, 12632256, 1);
        shapeRecord(lines, 2, 5, 25, 205, 280, 0, 0);
        textRecord(lines, 10, 8, 0, 12,
                   "Elenco movimenti di magazzino - pagina " + std::to_string(page), "Arial", 1);
        for (int row = 0; row < 50; ++row) {
            const double y = 30 + row * 5;
            textRecord(lines, 10, y, 0, 8,
                       "Articolo n. " + std::to_string(page * 100 + row) + " quantità consegnata",
                       "Times New Roman", 0);
            textRecord(lines, 200, y, 1, 8, std::to_string(row * 37) + ",50 €", "Verdana", 0);
            shapeRecord(lines, 1, 5, y + 4.5, 205, y + 4.5, 8421504, 1);
        }
        lines.push_back("9");
        lines.insert(lines.end(), 10, "");
    }
    return lines;
}

void BM_ConvertPrintout200Pages(benchmark::State& state)
{
    char templ[] = "/tmp/xpdf_bench.XXXXXX";
    const std::string root = mkdtemp(templ);
    vb::Installation install(root);
    vb::Err err;
    if (!vb::makeFolders(err, install.pdfFolder()))
        throw std::runtime_error("cannot make the PDF folder");
    const std::vector<std::string> lines = printout(200);
    const std::string rto = install.resolve("c:\\ambdoc.rto");
    const std::string pdf = install.pdfFolder() + "/elenco.pdf";
    QuietHost host;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!vb::writeTextFile(err, rto, lines))
            throw std::runtime_error("cannot write the print file");
        state.ResumeTiming();
        ambxpdf::Program program(host, install, "***,c:\\ambdoc.rto," + pdf + ",***");
        program.run();
        state.PauseTiming();
        bytes = vb::fileLength(err, pdf);
        state.ResumeTiming();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    state.counters["boxes"] = host.boxes;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_ConvertPrintout200Pages)->Unit(benchmark::kMillisecond);

} // namespace
