#pragma once
// The annual VAT communication program: one window that works out the year's figures of the
// company from its issued and received invoices and takings (with, on request, the deferred
// VAT that falls due in the year on the documents of a comparison company), keeps the sender,
// contributor and model print entries, writes the telematic file `ambrelo.txt` and prints the
// communication on the official model or on plain paper (printer or PDF). The main program
// starts it from "Contabilità", "Comunicazioni fiscali", "Comunicazione annuale dati iva".
//
//     ambtest::HeadlessHost host;
//     ambdiva::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                       // load and first activation: figures computed
//     program.ambdiva().bottone[8].click();  // "Crea file"
//
// Windows:
//   ambdiva  "Comunicazione annuale dati iva ... - contabilità ...": the amounts, the data
//            pages over them, the folder of the telematic file, the comparison company.
//   ambivai  "Impostazione tabelle codici iva": the VAT register settings (ambrelo.itv, .ilx).
// Files:
//   ambdope.cfg of the program folder: the tax year and the producer's tax code.
//   ambrelo.tot, .fte, .f2e, .ftr, .f2r of the company, and of the comparison company while
//   `prec` is ticked; amb<yyyy>.cor and .crr; ambrelo.tab, .itv, .ilx, .pdf; ambrelo.tlm (the
//   saved entries); the outputs ambrelo.txt and comunicazioneiva.pdf.

#include "common/archives/communication_settings.h"
#include "common/program/skeleton.h"
#include "common/vat/invoice_pass.h"
#include "tax/ambdiva/vat_tables.h"

#include <functional>
#include <optional>

namespace amb::ambivai {
class Ambivai;
}

namespace ambdiva {

class Ambdiva;

// The invoices of the company and, while `prec` is ticked, of the comparison company.
struct DivaFiles
{
    explicit DivaFiles(vb::Err& e) : corrente(e), confronto(e) {}
    void open(const vb::Installation& install, int company, std::optional<int> second = {});
    void close();

    amb::vat::InvoiceArchives corrente;
    amb::vat::InvoiceArchives confronto;
    // The comparison company whose archives are open; none while `prec` is unticked.
    std::optional<int> seconda;
};

class Program : public amb::program::Skeleton<DivaFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    amb::archives::CommunicationSettings impostazioni;
    // The code tables and register settings the first activation loaded (leggetabelleiva).
    TabelleIva codiciiva;
    // The PDF folder of the company's PDF settings.
    std::string cartellapdf = "C:";

    // Closes the archives and opens the company's and, when given, those of `second`.
    void apriarchivicom(std::optional<int> second);

    // The register settings window, shown over this one; the main window shows again when it
    // closes.
    std::function<void()> mostraImpostazioni;

    Ambdiva& ambdiva() { return *ambdiva_; }
    amb::ambivai::Ambivai& ambivai() { return *ambivai_; }

private:
    Ambdiva* ambdiva_ = nullptr;
    amb::ambivai::Ambivai* ambivai_ = nullptr;
};

} // namespace ambdiva
