#pragma once
// Test support: a PDF 1.3 file of the older writer's form put together line by line from its
// rules (single CR line ends, "endobj" and the cross-reference entries with CR LF, "stream"
// with CR LF), keeping each object's offset, so that a test can state the whole file it
// expects and compare it byte for byte.

#include "pdf/ambypdf/pdf_writer13.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace ypdftest {

inline constexpr const char* fixedDate = "D:20240301120000+01'00'";

class ExpectedPdf
{
public:
    ExpectedPdf() { line("%PDF-1.3"); }

    void line(const std::string& text) { bytes += text + "\r"; }
    void obj(int number)
    {
        offsets[number] = static_cast<long>(bytes.size());
        line(std::to_string(number) + " 0 obj");
    }
    void endobj() { bytes += "endobj\r\n"; }
    void stream()
    {
        bytes += "stream\r\n";
        streamStart = bytes.size();
    }
    // Ends the open stream of object `number`, whose length object is `number` + 1.
    void endStream(int number)
    {
        const std::size_t length = bytes.size() - streamStart;
        line("endstream");
        endobj();
        obj(number + 1);
        line(std::to_string(length));
        endobj();
    }

    // Objects 1 to 3 as InitPDFFile writes them with the writer's default title and the fixed
    // date.
    void head(const std::string& title = "AMBRELO DRUMO per Windows")
    {
        obj(1);
        line("<<");
        line("/Title (" + title + ")");
        line("/Author (Zulmark)");
        line("/Creator  (Ambrelo DRUMO per Windows)");
        line(std::string("/Producer (") + ambypdf::producerNotice + ")");
        line(std::string("/CreationDate (") + fixedDate + ")");
        line(">>");
        endobj();
        obj(2);
        line("<<");
        line("/Type /Catalog");
        line("/Pages 4 0 R");
        line("/PageLayout /OneColumn");
        line("/PageMode /UseNone");
        line("/Lang (it) ");
        line("/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI "
             "false >>");
        line(">>");
        endobj();
        obj(3);
        line("<<");
        line("/Type /Encoding");
        line("/BaseEncoding /WinAnsiEncoding");
        line(">>");
        endobj();
    }

    // Objects 5 and 4, the cross-reference table and the trailer.
    void tail(const std::string& resources, int pages, const std::string& kids)
    {
        bytes += resources;
        obj(4);
        line("<<");
        line("/Type /Pages");
        line("/Count " + std::to_string(pages));
        line("/MediaBox [0 0 595.2 842]");
        line("/CropBox [0 0 595.2 842]");
        line("/Kids [" + kids + " ]");
        line("/Resources 5 0 R");
        line(">>");
        endobj();
        const long xref = static_cast<long>(bytes.size());
        const int last = offsets.rbegin()->first;
        line("xref");
        line("0 " + std::to_string(last + 1));
        bytes += "0000000000 65535 f\r\n";
        for (int n = 1; n <= last; ++n) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010ld 00000 n\r\n", offsets.at(n));
            bytes += entry;
        }
        line("trailer");
        line("<<");
        line("/Size " + std::to_string(last + 1));
        line("/Info 1 0 R");
        line("/Root 2 0 R");
        line(">>");
        line("startxref");
        line(std::to_string(xref));
        line("%%EOF");
    }

    // Object 5 written at the current place, from the lines between its "<<" and ">>".
    void resources(const std::string& inner)
    {
        obj(5);
        line("<<");
        bytes += inner;
        line(">>");
        endobj();
    }

    std::string bytes;
    std::map<int, long> offsets;

private:
    std::size_t streamStart = 0;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first place where two byte strings differ, shown with some text around it.
inline std::string firstDifference(const std::string& got, const std::string& want)
{
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    if (i == got.size() && i == want.size())
        return "equal";
    auto show = [&](const std::string& s) {
        std::string part = s.substr(i < 40 ? 0 : i - 40, 100);
        for (char& c : part)
            if (c == '\r')
                c = '|';
        return part;
    };
    return "offset " + std::to_string(i) + "\n got: " + show(got) + "\nwant: " + show(want);
}

} // namespace ypdftest
