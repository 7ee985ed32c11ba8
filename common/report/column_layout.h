#pragma once
// The column layout file of a list printed with chosen columns (`ambstcc.tab` of the customer
// list, `ambstfc.tab` of the supplier list, `ambstma.tab` of the article list), in the program
// folder and shared by every company: 42 lines, CR LF, entry 0 to 20 each a content line and a
// width line. Entry 0 holds the count of columns; entries 1 .. n the field code and the width
// in per cent of the printable width. A value line may begin with one blank; readers take each
// line's numeric value. Only the column layout editor writes it, always whole (a work copy
// renamed over the old file), so that a reader or another editor never meets half a layout.

#include "platform/vb/error.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace amb::report {

// One column of a default layout: field code and width in per cent.
struct LayoutColumn
{
    int codice;
    int larghezza;
};

class ColumnLayout
{
public:
    static constexpr int voci = 21;           // entries 0 .. 20
    static constexpr int colonneMassime = 15; // the editor shows and keeps at most this many

    // The layout with entries 1 .. n from `columns` and entry 0 empty, as the editor begins
    // without a file.
    static ColumnLayout predefinito(std::span<const LayoutColumn> columns);
    // The file's 42 lines; false with `out` untouched when the file cannot be read or holds
    // fewer lines (a missing file is told apart in `err` from an unreadable one).
    static bool leggi(vb::Err& err, const std::string& path, ColumnLayout& out);
    // The printout's layout: the file, or `fallback` with its count in entry 0 when the file
    // is missing or short; nullopt, the cause in `err`, when it is there but cannot be read.
    static std::optional<ColumnLayout> perStampa(vb::Err& err, const std::string& path,
                                                 std::span<const LayoutColumn> fallback);

    std::string& contenuto(int k) { return voci_[static_cast<size_t>(k)].first; }
    std::string& larghezzaTesto(int k) { return voci_[static_cast<size_t>(k)].second; }
    const std::string& contenuto(int k) const { return voci_[static_cast<size_t>(k)].first; }
    const std::string& larghezzaTesto(int k) const { return voci_[static_cast<size_t>(k)].second; }
    int codice(int k) const;
    int larghezza(int k) const;
    // Entry 0's count, as the printout takes it (at most 20).
    int conteggio() const;
    // The columns a printout prints: entries 1 .. conteggio() whose code lies in 1 .. `codici`
    // (the list's catalogue), in order; an entry with another code prints nothing.
    std::vector<LayoutColumn> colonneStampate(int codici) const;
    // The entries 1 .. 15 with a width above 0, the columns the editor shows.
    int colonneMostrate() const;

    // The new column `codice` at the left (`aDestra` false) or the right of column `sel`
    // (from 1); every column then gets an equal share, the first the remainder. False when
    // 15 columns are shown already.
    bool aggiungi(int sel, bool aDestra, int codice);
    // Column `sel` taken out, the columns after it moved forward, its width given to the last
    // column. False when it is the only column.
    bool elimina(int sel);
    // Column `sel` prints field `codice` (with one leading blank); its width stays.
    void cambia(int sel, int codice);
    // The widths as the grid shows them (twips of the n columns, grid width `w`) back into per
    // cent: the last column takes the rest of the grid and of the hundred. Returns the width
    // the last grid column must take.
    int controllaLarghezze(std::vector<int> larghezzeGriglia, int w);
    // The widths of entries 1 .. 15 sum to more than 100: the layout cannot be stored.
    bool troppoLargo() const;
    // Entries past the shown columns emptied, entry 0 the count; the 42 lines.
    std::vector<std::string> righe();
    // Writes the whole file through a work copy; false with the error in `err`.
    [[nodiscard]] bool scrivi(vb::Err& err, const std::string& path);

    bool operator==(const ColumnLayout&) const = default;

private:
    std::array<std::pair<std::string, std::string>, voci> voci_{};
};

} // namespace amb::report
