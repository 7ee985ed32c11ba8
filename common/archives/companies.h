#pragma once
// The companies list `ambrelo.azi` and the company in use `ambrelo.uso` (program folder), and
// the company header `ambrelo.int` (company folder).
//
//     amb::archives::CompaniesList list;
//     vb::Err err;
//     bool complete = list.read(err, programFolder + "/ambrelo.azi");
//     auto code = list.firstFree();                      // lowest code whose line is "*"
//     list.setLine(*code, CompaniesList::makeLine(name, "2026"));
//     list.write(programFolder + "/ambrelo.azi");
//
// Line n + 1 of the list belongs to company n (000 .. 999): "*" for a free code, or the name
// padded to 200 characters followed by the four-digit management year. The file is rewritten
// whole; a work that changes it puts its own lines over the list as it stands then
// (cambiaelenco), so that another desk's company created meanwhile stays:
//
//     const auto done = amb::archives::cambiaelenco(err, path, list, [&](auto& now, bool) {
//         code = now.firstFree();                // taken under the list's lock
//         return code && (now.setLine(*code, line), true);
//     });

#include "platform/vb/error.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace amb::archives {

// The three digits of a company code, as folder names and the company box show it.
std::string companyCode(int code);
// The name of a company's folder inside the program folder: "ambaz0." and the three digits.
std::string companyFolderName(int code);

// A list line split by the reading rule.
struct CompanyLine
{
    bool free = false;
    std::string name; // trimmed when the line carries a year
    std::string year; // empty when the line has none
};

// The text of the main window's company box and its year label.
struct CompanyBox
{
    std::string selazienda;
    std::string selazienda2;
};

class CompaniesList
{
public:
    static constexpr int companies = 1000;
    // The characters of a company's name its line keeps, before the year.
    static constexpr int nameWidth = 200;
    static inline const std::string freeLine = "*";

    // Reads the 1000 lines; true only when every line could be read. Lines not read keep
    // what they held (a new list starts all free). A list that is there and cannot be read
    // is recorded in `err`, for the caller to say and to write nothing over it; a missing one
    // is not (no company yet).
    bool read(vb::Err& err, const std::string& path);
    // Writes the 1000 lines, code 0 first.
    [[nodiscard]] bool write(const std::string& path) const;
    // The same, the failure recorded in `err`.
    [[nodiscard]] bool write(vb::Err& err, const std::string& path) const;

    const std::string& line(int code) const { return lines_.at(static_cast<size_t>(code)); }
    void setLine(int code, const std::string& line) { lines_.at(static_cast<size_t>(code)) = line; }
    bool isFree(int code) const { return line(code) == freeLine; }
    // The lowest code from `from` to `to` whose line is exactly "*"; none when all are taken.
    std::optional<int> firstFree(int from = 0, int to = companies - 1) const;

    // The name field of exactly 200 characters followed by the trimmed year.
    static std::string makeLine(const std::string& name, const std::string& year);
    // "*" is a free code; a line longer than 200 characters once trimmed carries a name (its
    // first 200 characters, trimmed) and a year (its last four); any other line is a name
    // without year.
    static CompanyLine split(const std::string& line);
    // The company box: the code's three digits, a blank and the line, with the year split off
    // when the trimmed text is longer than 204 characters.
    static CompanyBox box(int code, const std::string& line);

private:
    std::array<std::string, companies> lines_ = makeFree();
    static std::array<std::string, companies> makeFree();
};

// How a change of the companies list went (cambiaelenco).
enum class ListChange {
    Written, // the list holds this work's lines, every other as the file held it
    Refused, // the change did not find the list as it needs it (its code taken): nothing written
    Failed,  // the lock, the read or the write failed, recorded in `err`: nothing written
};

// Puts one work's lines into the companies list at `path` as the file holds it when the work
// writes: the list is read again under its own lock (vb::lockFileAt, taken by every program
// that changes the list), `change` sets this work's lines in it (a free code it takes is taken
// there, under the lock; `whole` says whether every line was there to read) or returns false
// to write nothing, and the list is written before the lock is let go. `list` is left holding
// the list as read and changed. A list that is not there reads as every code free; one that is
// there and cannot be read is never written over.
ListChange cambiaelenco(vb::Err& err, const std::string& path, CompaniesList& list,
                        const std::function<bool(CompaniesList& list, bool whole)>& change);

// Writes `ambrelo.uso`: one line with the code as a number.
[[nodiscard]] bool writeCompanyInUse(const std::string& path, int code);

// The company header `ambrelo.int`: lines 1 .. 16 as typed, line 17 the management year.
struct CompanyHeader
{
    enum Line {
        Denominazione = 0,
        SedeIndirizzo,
        SedeCitta,
        AmministrativaIndirizzo,
        AmministrativaCitta,
        Telefono,
        Fax,
        Email,
        CodiceFiscale,
        PartitaIva,
        Cciaa,
        Tribunale,
        Note1,
        Note2,
        Note3,
        Note4,
    };
    std::array<std::string, 16> lines;
    std::string anno;

    // Reads the header. A header that ends before its 17th line is in the older order
    // (line 6 VAT number, 7 fiscal code, 8 telephone, 9 fax) and is moved into the current
    // one, the e-mail line empty. False when the file cannot be read (the fields stay empty).
    bool read(const std::string& path);
    // The management year of line 17 as a number; 0 when the line is not four digits.
    int year() const;
    // Writes the 17 lines: the 16 texts as typed and the trimmed year.
    [[nodiscard]] bool write(const std::string& path) const;
    // The same, the failure recorded in `err`.
    [[nodiscard]] bool write(const std::string& path, vb::Err& err) const;
};

} // namespace amb::archives
