#pragma once
// The collection of the transport documents still to invoice (`raccogliddt`): one list line
// per body row of every DDT to invoice (status 1, not invoiced, not deleted) of the period,
// for the live customers of the name range, in customer index order, then register order,
// then body order; one empty line after each customer's block. The register is read once.
// The list keeps each DDT's record as read, for the run to check it again when it marks it.
//
//     auto elenco = raccogliddt(files, settings, pathOf, {"", "", "20150101", "20151231"});
//     elenco.righe[0][colonnaDdt];                 // "12" or "E.c/d"

#include "common/printing/settings.h"
#include "common/records/ddt.h"
#include "sales/ambemx/emx_files.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ambemx {

// The columns of the list grid `elenco`.
inline constexpr int colonneElenco = 15;
inline constexpr int colonnaCliente = 0;
inline constexpr int colonnaDdt = 1;
inline constexpr int colonnaData = 2;
inline constexpr int colonnaArticolo = 3;
inline constexpr int colonnaDescrizione = 4;
inline constexpr int colonnaUm = 5;
inline constexpr int colonnaSconto1 = 6;
inline constexpr int colonnaSconto2 = 7;
inline constexpr int colonnaIva = 8;
inline constexpr int colonnaQuantita = 9;
inline constexpr int colonnaPrezzo = 10;
inline constexpr int colonnaNumart = 12;
inline constexpr int colonnaRecordDdt = 13;
inline constexpr int colonnaRecordCliente = 14;

// The text of the DDT column for the rows of a deposit closing.
inline constexpr const char* chiusuraDeposito = "E.c/d";

using RigaElenco = std::array<std::string, colonneElenco>;

struct Selezione
{
    std::string dalCliente; // name range as typed; empty: no bound
    std::string alCliente;
    std::string dallaData; // period "yyyymmdd"
    std::string allaData;
};

// A DDT the list holds: its register record as the collection read it, and its lines.
struct DdtElencato
{
    amb::records::RecDdt ddt;
    size_t prima = 0; // its first line in Elenco::righe
    size_t righe = 0; // how many lines follow one another from there
};

struct Elenco
{
    // Grid rows 1 onwards (element 0 is grid row 1), separator lines empty.
    std::vector<RigaElenco> righe;
    // The DDT the lines come from, by register record: what the run checks each DDT against
    // when it marks it, under its lock.
    std::map<long, DdtElencato> ddt;
    // The archive that could not be read (its failure in the files' Err): then no line.
    std::string illeggibile;
    // The first grid row after the last block: 1 + the lines and separators.
    int righeelenco() const { return static_cast<int>(righe.size()) + 1; }
};

// Whether the customer's name lies in the range: trimmed and upper-cased on both sides,
// compared character by character, an empty bound meaning none.
bool nelIntervallo(const std::string& nome, const std::string& dal, const std::string& al);

Elenco raccogliddt(EmxFiles& files, const amb::printing::Settings& settings,
                   const std::function<std::string(const std::string&)>& pathOf,
                   const Selezione& selezione);

// Whether the DDT at register record `record`, as `ora` holds it (read under its lock), still
// gives from its body file the lines the list holds of it: "" when it does; else what the
// person is told (its rows changed, or its body file cannot be read, naming the file).
std::string righeCambiate(const Elenco& elenco, long record, const amb::records::RecDdt& ora,
                          const amb::printing::Settings& settings,
                          const std::function<std::string(const std::string&)>& pathOf);

} // namespace ambemx
