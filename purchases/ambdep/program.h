#pragma once
// The deposit program `ambdep`: goods placed on deposit with customers. Its windows:
// - `ambdep` ("Gestione c/deposito"): the register of the deposits, with the view options,
//   re-sort, compaction and the buttons that start every other window;
// - `amborcx` ("Selezione cliente"): the header of a new deposit and of its DDT;
// - `amborcs` ("Creazione nuovo deposito"): its rows, the creation with the stock unloads, the
//   DDT registration, printout and PDF;
// - `amborcb` ("Seleziona deposito da importare"): a stored deposit whose rows are copied;
// - `amborcz` ("Modifica deposito") with `amborcm` ("Modifica cliente"): a stored deposit
//   changed or deleted;
// - `ambsel` ("Selezione cliente"): the customer list of the header windows;
// - `ambstoe`, `ambstos`, `ambston`, `ambstoa` (common/docreports): the list, schedule, customer
//   and article cards over the deposits (register buttons 3, 4, 6, 7);
// - `amborccc` ("Estinzione conto deposito") with `amborcrr` ("Estinzione deposito"): what a
//   customer returns of its deposits taken back into stock;
// - `amborcc` ("Reintegro conto deposito"), `amborcr` ("Reintegro deposito"), `amborca`
//   ("Reintegro deposito - generazione DDT e movimento di magazzino"): the replenishment of a
//   customer's deposits, the goods issued as a sale with their DDT.
// Archives: the deposits `ambrelo.dep` (counters slot 19), customers, articles, warehouse
// movements, DDT register and the counters, held open from start to end (DepositFiles).
//
//     ambtest::HeadlessHost host;
//     ambdep::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                    // the register loads: the whole start-up

#include "common/archives/custody_documents.h"
#include "common/docedit/document_files.h"
#include "common/fulfilment/order_choice.h"
#include "common/program/skeleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace amb::docheader {
class TestataEvasione;
class RigheEvasione;
} // namespace amb::docheader
namespace amb::ambsel {
class Ambsel;
}
namespace amb::docreports {
class DocReport;
}

namespace ambdep {

class Ambdep;
class Amborcx;
class Amborcs;
class Amborcz;
class Amborcm;
class Amborccc;
class Amborcrr;
using Amborcc = amb::docheader::TestataEvasione;
using Amborcr = amb::fulfilment::SceltaProgramma;
using Amborca = amb::docheader::RigheEvasione;
using amb::ambsel::Ambsel;

// The program's variant of the documents of goods held for others.
inline const amb::archives::VarianteCustodia& variante = amb::archives::varianteDeposito;

// The mode of the rows windows (`modoapertura`).
inline constexpr int modoNuovo = 0;    // a rows window opened afresh from the register
inline constexpr int modoAperto = 1;   // a rows window already filled, shown again
inline constexpr int modoImporta = 99; // the picker answered with a deposit to import

class Program : public amb::program::Skeleton<amb::docedit::DepositFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    int& codiceazienda = company;
    int primaattivazione = 0; // 0: the window shown next initialises itself, then sets 1
    int aggiornaelenco = 0;   // 1: a window saved, the register lists again when active
    int modoapertura = modoNuovo;
    long depositocorrente = 0;   // block of the deposit opened from the register
    int16_t codcliente = 0;      // customer of the deposit opened, or of the new deposit
    long depositoscelto = 0;     // deposit picked for import, 0 none
    int16_t codicechiamante = 0; // caller code of the selection list, 99 after a pick
    // The 84 lines of the company's PDF settings (line j of entry k at k + 21 j).
    std::array<std::string, 84> impostazionipdf{};
    // The key of the last deposit created, the link of its DDT.
    double dataoraregistrazione = 0;
    // The replenishment: its customer, the rows handed to its DDT rows form (nothing of them is
    // written to the deposits), the document kind of its grid reader.
    long clientescelto = 0;
    std::vector<amb::fulfilment::ConsegnaOrdine> consegne;
    int tipolayout = 0;

    Ambdep& ambdep() { return *ambdep_; }
    Amborcx& amborcx() { return *amborcx_; }
    Amborcs& amborcs() { return *amborcs_; }
    Amborcz& amborcz() { return *amborcz_; }
    Amborcm& amborcm() { return *amborcm_; }
    Ambsel& ambsel() { return *ambsel_; }
    // The report window of register button 3, 4, 6 or 7.
    amb::docreports::DocReport& report(int bottone);
    Amborccc& amborccc() { return *amborccc_; }
    Amborcrr& amborcrr() { return *amborcrr_; }
    Amborcc& amborcc() { return *amborcc_; }
    Amborcr& amborcr() { return *amborcr_; }
    Amborca& amborca() { return *amborca_; }

    // The archives the saves write.
    amb::archives::ArchiviCustodia archivi();
    // A company file by name.
    std::string companyFile(const std::string& name) const;

private:
    Ambdep* ambdep_ = nullptr;
    Amborcx* amborcx_ = nullptr;
    Amborcs* amborcs_ = nullptr;
    Amborcz* amborcz_ = nullptr;
    Amborcm* amborcm_ = nullptr;
    Ambsel* ambsel_ = nullptr;
    std::array<amb::docreports::DocReport*, 4> reports_{};
    Amborccc* amborccc_ = nullptr;
    Amborcrr* amborcrr_ = nullptr;
    Amborcc* amborcc_ = nullptr;
    Amborcr* amborcr_ = nullptr;
    Amborca* amborca_ = nullptr;
};

} // namespace ambdep
