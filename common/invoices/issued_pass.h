#pragma once
// The members of the stored issued invoices that the question of a later date and the checks
// of a new invoice's number and stamp look at, kept from the pass of the question (made outside
// the save's lock) for the save's own pass under the lock. What the save checks comes from the
// bytes it reads under the lock: it reads the whole archive again and takes a kept record's
// members only where the bytes it reads are those they were decoded from, decoding the others
// (a record changed or added meanwhile). The file's size and times vouch for nothing: a write
// stamps them before its bytes land, and a shared folder may answer them from a cache.
//
//     amb::invoices::PassataEmesse passata;
//     auto successiva = dataSuccessiva(fte, count, registro, data, illeggibile, &passata);
//     ...                                   // the question asked, then the save:
//     files.passata = &passata;
//     files.dataChiesta = true;             // the date accepted checked again under the lock
//     files.dataAccettata = successiva;
//     salvaNuova(files, ...);               // takes what is still valid and empties it

#include "common/records/invoice.h"
#include "platform/vb/scan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace amb::invoices {

// What one stored invoice tells those checks.
struct EmessaLetta
{
    bool presente = false; // the record lies in the file
    std::uint8_t lunghezzaData = 0; // the length of the date kept in `data`
    int16_t eliminata = 0;
    int16_t notacredito = 0;
    int16_t registroiva = 0;
    long numero = 0; // archives::documentNumber of its number; 0 for a deleted invoice
    double marcatempo = 0;

    // The emission date's text, as the record's member decodes it.
    std::string_view dataemissione() const
    {
        return altraData ? std::string_view(*altraData) : std::string_view(data, lunghezzaData);
    }
    // A date of eight bytes of plain ASCII, as every date is, is its own text and is kept here;
    // any other is decoded into altraData.
    char data[8] = {};
    std::unique_ptr<std::string> altraData;
};

// The members of a record's bytes (those of an empty record when it lies past the file).
EmessaLetta emessaLetta(vb::RecordBytes<records::RecFattura> f);

struct PassataEmesse
{
    // Records 1 .. size() of the archive, every one of them whatever its register, each with
    // the bytes its members were decoded from.
    std::vector<EmessaLetta> lette;
    std::string byteLetti;
    // The memory both passes read the archive's runs into, kept from one document to the next
    // (only the memory: each pass reads the file again). clear() leaves it.
    std::string corsa;
    // False: the question's pass keeps no record, decoding only the members it looks at, and
    // the save decodes every record it reads (only the runs' memory is shared).
    bool conservaRecord = true;

    // Adds the next record, read as `f`, decoded in its place as emessaLetta(f) gives it.
    const EmessaLetta& tieni(vb::RecordBytes<records::RecFattura> f);
    // Whether record n (1 .. size()) read again as `f` holds the bytes it was decoded from.
    bool stessiByte(long n, vb::RecordBytes<records::RecFattura> f) const;
    long size() const { return static_cast<long>(lette.size()); }
    void clear()
    {
        lette.clear();
        byteLetti.clear();
    }
};

} // namespace amb::invoices
