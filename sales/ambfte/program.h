#pragma once
// The issued-invoice program: its application, installation, the archives it holds open, the
// open document, the program-wide values its windows hand each other and its windows. Tests
// make one over the headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambfte::Program program(host, install, amb::launch::moduleArguments(tokens, 0));
//     program.start();                       // the browser loads: the whole start-up
//     program.ambfte().bottone[1].click();   // new invoice

#include "common/archives/code_tables.h"
#include "common/program/skeleton.h"
#include "sales/ambfte/document.h"
#include "sales/ambfte/invoice_files.h"

#include <cstdint>
#include <string>

namespace amb::ambsel {
class Ambsel;
}

namespace ambfte {

class Ambfte;
class Ambftea;
class Ambftec;
class Ambftem;
class Ambftex;
class Ambftek;
class Ambftepa;
using amb::ambsel::Ambsel;

class Program : public amb::program::Skeleton<InvoiceFiles>
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    // The document being entered or changed.
    Documento& documento() { return documento_; }

    // --- Program-wide values ---
    int& codazienda = company; // company code from the launch line
    // 0 makes the next document window run its one-time set-up.
    int inizializzato = 0;
    // 0 makes the record editor set itself up again.
    int editorimpostato = 0;
    // 0 makes the header window fill itself from the customer name index.
    int testatapronta = 0;
    // 1 after a store or a deletion: the browser lists again.
    int listamodificata = 0;
    // Caller of the selection list; 99 after a pick.
    int16_t chiamante = 0;
    // 1: the ledger window replaces the invoice's earlier journal entry.
    int modificamov = 0;

    // --- Windows ---
    Ambfte& ambfte() { return *ambfte_; }
    Ambftea& ambftea() { return *ambftea_; }
    Ambftec& ambftec() { return *ambftec_; }
    Ambftem& ambftem() { return *ambftem_; }
    Ambftex& ambftex() { return *ambftex_; }
    Ambftek& ambftek() { return *ambftek_; }
    Ambftepa& ambftepa() { return *ambftepa_; }

private:
    Documento documento_;
    Ambfte* ambfte_ = nullptr;
    Ambftea* ambftea_ = nullptr;
    Ambftec* ambftec_ = nullptr;
    Ambftem* ambftem_ = nullptr;
    Ambftex* ambftex_ = nullptr;
    Ambftek* ambftek_ = nullptr;
    Ambftepa* ambftepa_ = nullptr;
};

} // namespace ambfte
