/*
 * Keeps the layout index, one record per layout numbered from 1 to maxProspetti, and names the
 * separate file that holds each text. A record whose own number reads as 0 is a free slot:
 * deletion writes such a record, the scan skips it and a new layout takes the first one. Only the
 * index is written here; the editor saves the text itself.
 */
#include "kits/ambkmail/layouts.h"

#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cstdio>

namespace ambkmail {

bool inUso(const RecMailing& r)
{
    return vb::val(r.prospetto) > 0;
}

// Extension 000 cannot clash with a layout's file, since layouts are numbered from 1.
std::string indexPath(const vb::Installation& install)
{
    return install.programFile("ambkmail.000");
}

std::string layoutPath(const vb::Installation& install, const std::string& nnn)
{
    return install.programFile("ambkmail." + nnn);
}

std::string numeroProspetto(int n)
{
    return vb::zeroPad(n, 3);
}

// The number must stay in front: the main window reads it back from the first three characters.
std::string LayoutEntry::voce() const
{
    return record.prospetto + " " + vb::padRight(record.descrizione, 60);
}

LayoutScan leggiprospetti(const vb::Installation& install, vb::Err& err)
{
    LayoutScan scan;
    const std::string path = indexPath(install);
    // Asked before the index is opened, so the answer does not depend on what opening does to a
    // missing file.
    scan.existed = vb::fileExists(path);
    vb::Archive<RecMailing> index(err);
    if (!index.open(path))
        return scan;
    if (!scan.existed)
        return scan;
    // A record that cannot be read ends the scan, its failure left in `err`: no entry stands
    // for it.
    RecMailing r;
    for (int n = 1; n <= maxProspetti; ++n) {
        if (index.read(n, r) == vb::ReadStatus::Failed)
            break;
        if (inUso(r))
            scan.layouts.push_back({n, r});
    }
    return scan;
}

int scriviprospetto(const vb::Installation& install, int n, const std::string& descrizione,
                    vb::Err& err)
{
    vb::Archive<RecMailing> index(err);
    if (!index.open(indexPath(install)))
        return 0;
    if (n == 0) {
        // A record that cannot be read may be in use: no slot is taken over it.
        RecMailing used;
        // Ends as soon as n is set: with 1 and 2 in use and 3 free, n becomes 3. A deleted slot is
        // thus reused before a higher one.
        for (int k = 1; k <= maxProspetti && n == 0; ++k) {
            if (index.read(k, used) == vb::ReadStatus::Failed)
                return 0;
            if (!inUso(used))
                n = k;
        }
        // All 99 in use: a new layout overwrites none.
        if (n == 0)
            return 0;
    }
    // Exactly 60 characters: a longer description is cut, a shorter one filled with blanks.
    RecMailing r{vb::padRight(vb::left(descrizione, 60), 60), numeroProspetto(n)};
    if (!index.put(n, r))
        return 0;
    return n;
}

bool cancellaprospetto(const vb::Installation& install, int n, vb::Err& err)
{
    vb::Archive<RecMailing> index(err);
    if (n < 1 || n > maxProspetti || !index.open(indexPath(install)))
        return false;
    // The record is emptied in place, so the other layouts keep their numbers. It goes before the
    // text file: if this write fails, the layout is still whole.
    if (!index.put(n, RecMailing{std::string(60, ' '), "000"}))
        return false;
    vb::Err gone;
    if (!vb::deleteFile(gone, layoutPath(install, numeroProspetto(n))))
        gone.dismiss("a layout left behind is written anew when the entry is used again");
    return true;
}

} // namespace ambkmail
