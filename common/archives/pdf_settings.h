#pragma once
// The company's PDF settings `ambrelo.pdf`: 84 text lines, 21 rows of four elements, row r in
// lines 4r + 1 to 4r + 4. Row k (1 to 9) belongs to document kind k: its PDF copy flag, its
// e-mail flag, its PDF folder (line 4k + 3) and its background PDF. Folders are written as the
// person typed them (a path of the programs, "\ambwin\pdf"); readers trim them.
//
//     const PdfSettings pdf = PdfSettings::read(install, company);
//     std::string folder = pdf.folder(PdfKind::Ddt);   // "" when the file does not say

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>
#include <vector>

namespace amb::archives {

// The document kinds of the rows of the file.
enum class PdfKind : int {
    FattureEmesse = 1,
    RicevuteFiscali = 2,
    Parcelle = 3,
    ParcelleProforma = 4,
    Ddt = 5,
    OrdiniClienti = 6,
    OrdiniFornitori = 7,
    Preventivi = 8,
    Prospetti = 9,
};

struct PdfSettings
{
    static constexpr int lineCount = 84;

    // The lines as read, at most 84; empty when the file cannot be read.
    std::vector<std::string> lines;
    // Whether the file could be read with all its 84 lines.
    bool complete = false;

    // The element of row `row` and column `column`, as stored; empty past the lines read.
    std::string element(int row, int column) const;
    // The PDF folder of the kind, trimmed; empty when the file has none for it.
    std::string folder(PdfKind kind) const;

    // Sets an element, filling the lines up to all 84 first.
    void setElement(int row, int column, std::string value);
    // Writes all 84 lines; false with the cause in `err` (the old file kept) when it fails.
    [[nodiscard]] bool write(vb::Err& err, const std::string& path) const;

    // The table the PDF documents kit starts from: what was read when the file is whole, else
    // 84 empty elements with "\ambwin\pdf" as the folder of rows 1 to 10.
    PdfSettings forKit() const;

    static PdfSettings read(const vb::Installation& install, int company);
    // The same from the file at `path` (a program that knows the company by its folder).
    static PdfSettings readFile(const std::string& path);
};

// A folder or background path as the file stores it: a path whose second character is ":"
// without its drive ("C:\pdf" -> "\pdf", "C:\" -> "\"); any other path as it is.
std::string withoutDrive(const std::string& path);

} // namespace amb::archives
