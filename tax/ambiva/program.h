#pragma once
// The VAT program: its application, installation, the archives it holds open, the values its
// windows share and its windows. Tests make one over the headless host; main.cpp over the Qt
// host.
//
//     ambtest::HeadlessHost host;
//     ambiva::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();              // the main window loads: grid, companies, archives
//     program.ambiva().bottone[4].click();
//
// Windows:
//   ambiva   "Gestione conteggi iva": the working year's VAT by month and quarter, the second
//            company to join, the buttons of the other windows.
//   ambival  "Liquidazione iva": the settlement of a quarter, month, advance or year, its
//            residues, statement and F24 hand-over.
//   ambivax  "Stampa registro iva vendite" / "acquisti": the sales or purchase VAT register of
//            a period with its carry-forward, printed or as registroiva.pdf.
//   ambivac  "Registro corrispettivi": the takings of a month by day and column, printed or as
//            registrocorrispettivi.pdf.
//   ambivaz  "Impostazione colonne registro corrispettivi": the takings register's columns.
//   ambivai  "Impostazioni registri iva": the heading lines of the VAT printouts and the flags
//            of each VAT position and exemption code (ambrelo.itv, ambrelo.ilx).
//   ambivall "Verifica fatture liquidazione iva": the documents behind the settlement.
//   ambivar  "Riepilogo iva per imponibili": the VAT by code over a range of dates.
//   ambivav  "Quadro VT - ...": the year's sales by final consumers, VAT subjects and region.
// Archives (VatFiles): ambrelo.tot, .cli, .for, .fte, .f2e, .ftr, .f2r of the company, and the
// counters and invoices of the second company while `prec` is ticked.

#include "common/program/skeleton.h"
#include "tax/ambiva/vat_files.h"

namespace amb::ambivai {
class Ambivai;
}

namespace ambiva {

class Ambiva;
class Ambival;
class Ambivax;
class Ambivac;
class Ambivaz;
class Ambivall;
class Ambivar;
class Ambivav;

// The register the register window prints (`tiporegistro`).
enum class TipoRegistro : int {
    Nessuno = 0,
    Vendite = 1,
    Acquisti = 2,
};

class Program : public amb::program::Skeleton<VatFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The mode digit of the launch line; kept, nothing depends on it.
    int modo = 0;
    TipoRegistro tiporegistro = TipoRegistro::Nessuno;
    // Whether the second company's archives are open and count (`prec` ticked).
    bool precedente() { return files().seconda.has_value(); }
    // Opens the company's archives and, when given, those of `second` (apriarchiviiva).
    void apriarchiviiva(std::optional<int> second);

    Ambiva& ambiva() { return *ambiva_; }
    Ambival& ambival() { return *ambival_; }
    Ambivax& ambivax() { return *ambivax_; }
    Ambivac& ambivac() { return *ambivac_; }
    Ambivaz& ambivaz() { return *ambivaz_; }
    amb::ambivai::Ambivai& ambivai() { return *ambivai_; }
    Ambivall& ambivall() { return *ambivall_; }
    Ambivar& ambivar() { return *ambivar_; }
    Ambivav& ambivav() { return *ambivav_; }

private:
    Ambiva* ambiva_ = nullptr;
    Ambival* ambival_ = nullptr;
    Ambivax* ambivax_ = nullptr;
    Ambivac* ambivac_ = nullptr;
    Ambivaz* ambivaz_ = nullptr;
    amb::ambivai::Ambivai* ambivai_ = nullptr;
    Ambivall* ambivall_ = nullptr;
    Ambivar* ambivar_ = nullptr;
    Ambivav* ambivav_ = nullptr;
};

} // namespace ambiva
