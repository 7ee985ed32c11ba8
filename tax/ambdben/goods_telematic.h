#pragma once
// The telematic file of the communication of goods granted for use, `ambrelo.txt`: records of
// 1900 characters (Windows-1252), each ending "A" CR LF: A (header, supply code "BIG00"),
// B (front page), one C (module) for every good marked for the communication, with the data
// of its subject and of the good as pairs of an 8-character code and a 16-character value from
// position 91, and Z (trailer with the module total).
//
//     FileBeni file(frontespizio, "2013", produttore);
//     file.modulo(soggetto, bene);      // in the grid's order of subjects, slot order
//     std::string bytes = file.chiudi();   // or file.parti()
//
// Written as it is made, the file goes to a writer a part at a time (scriviFileBeni below).

#include "common/archives/goods_front_page.h"
#include "common/records/subject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {
class WorkCopy;
}

namespace ambdben {

using amb::archives::FrontespizioBeni;
using amb::records::RecBene;
using amb::records::RecSoggetto;

struct SubjectFiles;

inline constexpr const char* fileTelematicoBeni = "ambrelo.txt";
// Pairs a module holds at most (positions 91 to 738).
inline constexpr int coppieMassime = 27;

// The front page's check before the file is made: empty when both tax codes are 11 or 16
// characters long without outer blanks and right by their check character; otherwise the
// first failing field, "Codice fiscale fornitore" or "Codice fiscale soggetto obbligato".
std::string controllacampi(const FrontespizioBeni& f);

class FileBeni
{
public:
    // `anno`: the tax year as the window shows it; `produttore`: the software producer's tax
    // code. Records A and B are made at once.
    FileBeni(const FrontespizioBeni& f, const std::string& anno, const std::string& produttore);
    // The same written as it is made: each part of `recordiParte` records goes to `scrivi` as
    // soon as it is full, its buffer then reused, and fine() hands over the rest. chiudi() and
    // parti() are for a file kept whole.
    FileBeni(const FrontespizioBeni& f, const std::string& anno, const std::string& produttore,
             std::function<void(std::string_view)> scrivi);

    // Adds the module of one good of one subject, numbered after the modules before it.
    void modulo(const RecSoggetto& s, const RecBene& b);
    long moduli() const { return moduli_; }
    // The whole file: A, B, the modules and Z.
    std::string chiudi() const;
    // The same as parts to be written one after the other, never put together: they last as
    // long as the file, until its next module.
    std::vector<std::string_view> parti();
    // Of a file written as it is made: the records not yet handed over, and Z.
    void fine();

    // The pairs of one module, as written from position 91 (24 bytes each).
    static std::string coppie(const RecSoggetto& s, const RecBene& b);

private:
    // The same appended to `out`.
    static void coppieIn(const RecSoggetto& s, const RecBene& b, std::string& out);

    std::string cfObbligato_;
    std::string produttore_;
    // The records made so far, in parts of `recordiParte` records: a file of many modules is
    // never grown by doubling one buffer.
    static constexpr std::size_t recordiParte = 512;
    std::vector<std::string_view> viste(std::string_view coda) const;
    std::function<void(std::string_view)> scrivi_;
    std::vector<std::string> parti_;
    std::string bytes_;
    std::string coda_;
    std::string coppie_; // the pairs of the module being made, their room kept
    long moduli_ = 0;
};

// The telematic file of the goods listed for `numeri` (perBeniElencati) written into `copia`
// as it is made, one part at a time: false when a register cannot be read, its failure in
// `files.err`; the work copy's own failures are in the Err it was made with.
bool scriviFileBeni(vb::WorkCopy& copia, SubjectFiles& files, const std::vector<long>& numeri,
                    const FrontespizioBeni& f, const std::string& anno,
                    const std::string& produttore);

} // namespace ambdben
