/*
 * Collects object bodies in a list and turns them into a complete PDF, whose cross-reference
 * offsets are measured while the text is put together. Callers may reserve a number first and fill
 * it later, which lets objects refer to each other in both directions. build() leaves the
 * collected bodies unchanged, and update() works on finished text alone, so updates can be
 * stacked.
 */
#pragma once
// Writes small PDF files for the import tests: numbered objects, streams, a classic
// cross-reference table, and incremental updates.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pdf::testdata {

class PdfBuilder
{
public:
    // Numbers start at 1 and follow the order of the calls. A number that is not filled is still
    // written, as an object with an empty body.
    int reserve()
    {
        bodies_.emplace_back();
        return static_cast<int>(bodies_.size());
    }
    int add(std::string body)
    {
        const int n = reserve();
        set(n, std::move(body));
        return n;
    }
    void set(int number, std::string body)
    {
        bodies_[static_cast<size_t>(number - 1)] = std::move(body);
    }
    // A stream object; `dict` is the inside of its dictionary without /Length.
    int addStream(const std::string& dict, const std::string& data, bool indirectLength = false)
    {
        // The stream takes its number before the length object does, so an indirect length gets
        // the number after it: stream 14 has its length in object 15.
        const int n = reserve();
        std::string length = std::to_string(data.size());
        if (indirectLength)
            length = std::to_string(add(length)) + " 0 R";
        set(n, "<< " + dict + " /Length " + length + " >>\nstream\n" + data + "\nendstream");
        return n;
    }
    std::string build(int root, int info = 0) const
    {
        std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + bodies_[i] + "\nendobj\n";
        }
        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(bodies_.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t off : offsets)
            out += entry(off);
        out += "trailer\n<< /Size " + std::to_string(bodies_.size() + 1) + " /Root " +
               std::to_string(root) + " 0 R";
        if (info)
            out += " /Info " + std::to_string(info) + " 0 R";
        out += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return out;
    }
    // Appends an update section to a built file: new bodies for some objects.
    static std::string update(std::string file, const std::map<int, std::string>& bodies, int size,
                              int root, int info)
    {
        // The last startxref is the newest one, and its offset becomes /Prev. Ten characters are
        // skipped, nine letters and the newline.
        const size_t sx = file.rfind("startxref");
        const size_t prev = std::stoul(file.substr(sx + 10));
        std::map<int, size_t> offsets;
        for (const auto& [n, body] : bodies) {
            offsets[n] = file.size();
            file += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
        }
        const size_t xref = file.size();
        file += "xref\n";
        // Each object gets a subsection of its own, so the changed numbers need not be
        // consecutive.
        for (const auto& [n, off] : offsets)
            file += std::to_string(n) + " 1\n" + entry(off);
        file += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(root) +
                " 0 R /Info " + std::to_string(info) + " 0 R /Prev " + std::to_string(prev) +
                " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return file;
    }

private:
    // An entry must be exactly 20 bytes, line end included.
    static std::string entry(size_t offset)
    {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        return line;
    }
    std::vector<std::string> bodies_;
};

} // namespace pdf::testdata
