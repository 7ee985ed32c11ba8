#pragma once
// The issued-DDT program: the register of the transport documents issued, each opened for
// change, reprinted, sent as PDF or deleted; the register re-sorted, a lost body file rebuilt
// from the warehouse movements, the DDTs of a period listed.
//
// Windows:
//   ambble   "Gestione documenti di trasporto emessi": the register, its views and sorts, the
//            recovery panel of a DDT whose body file is lost (rebuild or delete).
//   ambblex  "Selezione cliente": the header of the DDT clicked, its customer and transport
//            data, as its body file holds them.
//   ambblem  "Modifica documento di trasporto": the rows and status of the DDT; save (with
//            the movements posted again on request), reprint, PDF, delete.
//   ambbles  "Elenco documenti di trasporto": the DDTs of a period, printed or as PDF.
//   ambsel   "Selezione cliente": the customer list of the header (caller 3).
// Archives: counters `ambrelo.tot`, customers `ambrelo.cli` and their name index `ambrelo.src`,
// articles `ambrelo.art` (and in blocks for the article list), article codes `ambrelo.sra`,
// the DDT register `ambrelo.bol`, barcodes `ambrelo.srb`, movements `ambrelo.mag`, extended
// descriptions `ambrelo.prx`.

#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "common/docedit/document_files.h"
#include "common/program/skeleton.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <cstdint>
#include <string>

namespace ambble {

// The archives of the program (`apriarchivi`), each opened whatever happened to the others.
using BleFiles = amb::docedit::DdtFiles;

class Ambble;
class Ambblex;
class Ambblem;
class Ambbles;

// The caller code of the customer list opened by the header dialog.
inline constexpr int16_t chiamanteTestata = 3;
// `aggiornaelenco` after a saved change: the register reloads at its next activation.
inline constexpr int elencoDaAggiornare = 9;

// The names of the body file of the DDT clicked: its serial, else its older name (prefix,
// number, suffix).
struct NomeCorpo
{
    std::string serial = "0";
    std::string prefisso = "\\bll"; // "\blr" for a deposit closing
    std::string suffisso;           // ".a" and the two digits of the year
    bool chiusura() const { return prefisso == "\\blr"; }
};

class Program : public amb::program::Skeleton<BleFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    int& codiceazienda = company;
    int aggiornaelenco = 0;      // elencoDaAggiornare after a saved change
    // The DDT clicked in the register: its record as read, its record number, its number (the
    // closing number of a deposit closing), the names of its body file.
    amb::records::RecDdt ddtcorrente;
    long recordcorrente = 0;
    double numerocorrente = 0;
    NomeCorpo nomecorpo;
    // The customer confirmed in the header dialog.
    long clienteddt = 0;
    // What the shared DDT rows form expects of its program.
    int tipolayout = 0;
    double dataoraregistrazione = 0;
    std::array<std::string, 84> impostazionipdf{};

    // The path of the DDT's body file under its serial, and under its older name.
    std::string corpoSeriale() const;
    std::string corpoPrecedente() const;

    Ambble& ambble() { return *ambble_; }
    Ambblex& ambblex() { return *ambblex_; }
    Ambblem& ambblem() { return *ambblem_; }
    Ambbles& ambbles() { return *ambbles_; }

private:
    Ambble* ambble_ = nullptr;
    Ambblex* ambblex_ = nullptr;
    Ambblem* ambblem_ = nullptr;
    Ambbles* ambbles_ = nullptr;
};

} // namespace ambble
