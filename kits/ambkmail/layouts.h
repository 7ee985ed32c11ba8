#pragma once
// The mailing layouts ("prospetti") of the installation, in the program folder and shared by
// every company: the index `ambkmail.000` and one RTF file `ambkmail.<nnn>` per layout.
//
// Index `ambkmail.000`, record length 63, record n describes layout n (1 .. 99); no header,
// no count: every reader scans records 1 .. 99. A record whose `prospetto` has the numeric
// value 0 (blanks, zero bytes, past the end) is free. Written only by the layout editor.

#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/records.h"

#include <string>
#include <tuple>
#include <vector>

namespace ambkmail {

struct RecMailing
{
    std::string descrizione; // 0, 60: the description typed in the editor
    std::string prospetto;   // 60, 3: the layout number, "001" .. "099", the record number

    static constexpr int length = 63;
    static constexpr auto fields = std::tuple{vb::text(&RecMailing::descrizione, 60),
                                              vb::text(&RecMailing::prospetto, 3)};
};
static_assert(vb::layoutMatches<RecMailing>());

inline constexpr int maxProspetti = 99;

// True when the record describes a stored layout.
bool inUso(const RecMailing& r);

// `ambkmail.000` and `ambkmail.<nnn>` of the program folder; `nnn` as it stands.
std::string indexPath(const vb::Installation& install);
std::string layoutPath(const vb::Installation& install, const std::string& nnn);
// The three digits of a layout number.
std::string numeroProspetto(int n);

// One stored layout as the lists show it.
struct LayoutEntry
{
    int numero = 0;
    RecMailing record;
    // The list entry: `prospetto`, a blank, the 60 characters of `descrizione` as stored.
    std::string voce() const;
};

// What a scan of the index found.
struct LayoutScan
{
    bool existed = false; // the index was there before the scan (else it was created empty)
    std::vector<LayoutEntry> layouts;
};

// Opens the index (creating it empty when missing) and reads records 1 .. 99 in order; a
// record that cannot be read ends the scan with the failure recorded in `err`.
LayoutScan leggiprospetti(const vb::Installation& install, vb::Err& err);

// Stores index record n for a layout with `descrizione` (cut or padded to 60). With n = 0
// the first free record is taken; returns the number stored, or 0 when all 99 are in use or
// the index cannot be read or written (`err` says which: no error means they were all in use).
int scriviprospetto(const vb::Installation& install, int n, const std::string& descrizione,
                    vb::Err& err);

// Deletes layout n: its index record becomes free (blank description, "000") and its RTF
// file goes. False, with the cause in `err`, when the index cannot be written; a file that
// cannot be removed is overwritten by the next layout that takes the number.
bool cancellaprospetto(const vb::Installation& install, int n, vb::Err& err);

} // namespace ambkmail
