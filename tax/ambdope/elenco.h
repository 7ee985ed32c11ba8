#pragma once
// The gathered operations as the grid `elenco` shows them: row 0 the column headings, then
// section heading rows (the title in column 1, light yellow and bold), operation rows
// (`rigaoperazione`, texts only, as the grid's cells) and the empty rows that close a section.
// The gathering fills it; the window copies it into its grid; the summary print, the CSV
// export and the telematic file read it and nothing else.
//
// Analytic form, 11 columns: 0 "Progr", 1 "Nominativo", 2 "Codice fiscale", 3 "Partita iva",
// 4 "Documento", 5 "Data", 6 "Registrazione", 7 "Imponibile", 8 "Imposta", 9 the frame code
// with the document's marks (`codicequadro`), 10 "1".
// Aggregated form, 20 columns: 0 to 3 as above, 4 "Op.Attive", 5 "Importo", 6 "Imposta",
// 7 "Op.Passive", 8 "Importo", 9 "Imposta", 10 to 13 the credit notes counted among the
// active (10, 11) and the passive (12, 13) operations, 14 and 15 the amounts with VAT not
// shown of the issued and the received documents, 16 the rental letter, 17 "1" for a summary
// document, 19 the frame code "FA" or "SA".

#include <array>
#include <string>
#include <vector>

namespace ambdope {

inline constexpr int colonneAnalitica = 11;
inline constexpr int colonneAggregata = 20;
// Rows the grid holds, heading row included.
inline constexpr int limiteAnalitica = 25000;
inline constexpr int limiteAggregata = 10000;
// The grid never shows fewer rows than these.
inline constexpr int righeMinime = 26;

// The column that holds the frame code of an operation row.
inline constexpr int colonnaQuadroAnalitica = 9;
inline constexpr int colonnaQuadroAggregata = 19;

// A column with a heading: its text, width in twips (0: the rest of the grid) and alignment.
// "Progr", "Registrazione" and "Op.Passive" are a little wider than the list always had them,
// so that their headings show whole.
struct ColonnaElenco
{
    const char* titolo;
    int larghezza;
    bool destra;
};
inline constexpr std::array<ColonnaElenco, 9> colonneVisteAnalitica{{{"Progr", 620, true},
                                                                     {"Nominativo", 4800, false},
                                                                     {"Codice fiscale", 1900, false},
                                                                     {"Partita iva", 1250, false},
                                                                     {"Documento", 1250, false},
                                                                     {"Data", 1100, false},
                                                                     {"Registrazione", 1220, false},
                                                                     {"Imponibile", 1150, true},
                                                                     {"Imposta", 0, true}}};
inline constexpr std::array<ColonnaElenco, 10> colonneVisteAggregata{{{"Progr", 620, true},
                                                                      {"Nominativo", 4280, false},
                                                                      {"Codice fiscale", 1900, false},
                                                                      {"Partita iva", 1250, false},
                                                                      {"Op.Attive", 900, true},
                                                                      {"Importo", 1100, true},
                                                                      {"Imposta", 1100, true},
                                                                      {"Op.Passive", 1020, true},
                                                                      {"Importo", 1100, true},
                                                                      {"Imposta", 0, true}}};

struct RigaOperazione
{
    std::array<std::string, colonneAggregata> cella;
    bool intestazione = false; // a section heading: light yellow, bold
    bool cfRosso = false;      // the tax-code cell (column 2) light red
    bool pivaRosso = false;    // the VAT-number cell (column 3) light red
};

struct Elenco
{
    bool aggregata = false;
    // Row 0 is the heading row; `righeusate` is their count.
    std::vector<RigaOperazione> righe;
    // The gathering met more rows than the grid holds: the list is not the whole year.
    bool tagliato = false;

    int colonne() const { return aggregata ? colonneAggregata : colonneAnalitica; }
    int limite() const { return aggregata ? limiteAggregata : limiteAnalitica; }
    // The columns with a heading (9 analytic, 10 aggregated): what the print and CSV show.
    int colonneVisibili() const { return aggregata ? 10 : 9; }
    int righeusate() const { return static_cast<int>(righe.size()); }
    const std::string& cella(int r, int c) const
    {
        return righe[static_cast<std::size_t>(r)].cella[static_cast<std::size_t>(c)];
    }
};

// An empty list of the form: only the heading row, with the headings.
Elenco elencoVuoto(bool aggregata);

} // namespace ambdope
