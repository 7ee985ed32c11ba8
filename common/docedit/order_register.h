#pragma once
// The register of an order-family archive (customer orders, supplier orders): one row per
// block with its registration, number, date, counterparty, description and expected
// fulfilment date ("EVASO" once fulfilled); a click opens the order unless it is deleted; the
// `srtt` link compacts the archive. Each program gives its variant (captions, archive, counters
// slots, counterparty names) and runs its own Load handler and buttons.
//
//     class Amborc : public amb::docedit::OrderRegister { ... };
//     Amborc::Amborc(Program& p)
//         : OrderRegister(p.app(), {p.settings(), p.aggiornaelenco, [&p] { p.endProgram(); }},
//                         varianteClienti, {p.files().tot, p.files().orc, nomiClienti}) {}

#include "common/archives/company_use.h"
#include "common/archives/counters_file.h"
#include "common/docedit/register_window.h"
#include "common/records/counters.h"
#include "common/records/customer_names.h"
#include "common/records/order_row.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"

#include <functional>
#include <memory>
#include <string>

namespace amb::docedit {

// `bottone` indexes of an order register.
inline constexpr int ordiniFine = 0;
inline constexpr int ordiniAggiorna = 1;
inline constexpr int ordiniNuovo = 2;
inline constexpr int ordiniElenco = 3;
inline constexpr int ordiniScadenziario = 4;
inline constexpr int ordiniValorizzazione = 5;
inline constexpr int ordiniSchede = 6;
inline constexpr int ordiniSchedeArticoli = 7;
inline constexpr int ordiniEvasione = 8;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazioneOrdine = 0;
inline constexpr int colonnaEvasioneOrdine = 5;
inline constexpr int colonnaDataOrdine = 8; // the stored yyyymmdd date, out of sight

// What tells one order register from another.
struct VarianteRegistroOrdini
{
    const char* caption;              // "Gestione ordini clienti"
    const char* controparte;          // heading of column 3: "Cliente"
    const char* schede;               // caption of button 6: "Schede clienti"
    const char* nessunaControparte;   // "Nessun cliente memorizzato"
    records::CounterSlot ordini;      // the orders' count
    records::CounterSlot controparti; // the counterparties' count
    const char* versione = nullptr;   // the caption of `xx_versione`, none without
};

// A name lookup for one fill of the list: the first name line of counterparty n, each read
// once; `diciErrore` says, once the list is filled, a name that could not be read.
struct NomiControparti
{
    std::function<std::string(long)> nome;
    std::function<void(forms::Application&)> diciErrore;
};

template <class R> NomiControparti nomiDa(vb::Archive<R>& archivio)
{
    auto names = std::make_shared<records::MasterNames<R>>(archivio);
    return {[names](long n) { return names->name(n); },
            [names, &archivio](forms::Application& app) {
                if (names->failed())
                    forms::showArchiveError(app, archivio);
            }};
}

// The archives the register reads. `nomi` makes the name lookup for one fill of the list.
struct ArchiviRegistroOrdini
{
    archives::CountersFile& tot;
    vb::Archive<records::RecRigaOrd>& ordini;
    std::function<NomiControparti()> nomi;
    // The start-up: the launch check and the settings of its company (false: the program is
    // ending), then the opening of the program's archives (false: one could not be, said).
    std::function<bool()> avvio;
    std::function<bool()> apriarchivi;
    // The program's values that every button resets: the next window starts afresh.
    int& primaattivazione;
    int& modoapertura;
    // The company alone for the compaction (the program's companyForWork).
    archives::CompanyForWork solo;
};

class OrderRegister : public RegisterWindow
{
public:
    // Fills the list from the order archive (`caricaordini`).
    void caricaordini();
    // A click on a row of the list: a deleted order answers "Ordine annullato", another one
    // goes to apriordine.
    void elenco_Click() override;
    // The archive compaction behind the `srtt` link.
    void srtt_Click() override;

protected:
    OrderRegister(forms::Application& app, RegisterProgram program,
                  const VarianteRegistroOrdini& variante, ArchiviRegistroOrdini archivi);

    // The list's columns and headings.
    void impostaelenco();
    // Whether a counterparty is stored; else "Nessun ... memorizzato" is shown.
    bool controparti();

private:
    // Opens order `n` whose first record is `primo`, hiding the register.
    virtual void apriordine(long n, const records::RecRigaOrd& primo) = 0;
    // Opens the window of button `index` (new order, the reports, the fulfilment), hiding the
    // register; the new order and the fulfilment only with a counterparty stored.
    virtual void apribottone(int index) = 0;
    void Form_Load() override;
    void bottone_Click(int index) override;
    void elenca() override { caricaordini(); }

    const VarianteRegistroOrdini& variante_;
    ArchiviRegistroOrdini archivi_;
    std::function<void()> endProgram_;
};

// The order register of a program `P` whose windows its buttons and rows open: amborcx() the
// new order, amborcc() the fulfilment or receipt, report(index) the reports, amborcz() the
// order clicked, whose number goes into ordinecorrente and its counterparty into codcliente.
// The customer and the supplier order registers are both this one construction:
//
//     Amborc::Amborc(Program& p)
//         : RegistroOrdiniDi(p, varianteClienti, p.files().orc,
//                            [&p] { return amb::docedit::nomiDa(p.files().cli); }) {}
template <class P> class RegistroOrdiniDi : public OrderRegister
{
protected:
    RegistroOrdiniDi(P& program, const VarianteRegistroOrdini& variante,
                     vb::Archive<records::RecRigaOrd>& ordini,
                     std::function<NomiControparti()> nomi)
        : OrderRegister(
              program.app(),
              {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
              variante,
              {program.files().tot, ordini, std::move(nomi), [&program] { return program.avvia(); },
               [&program] { return program.openArchives(); }, program.primaattivazione,
               program.modoapertura, program.forWork()}),
          program_(program)
    {
    }

private:
    void apribottone(int index) override
    {
        hide();
        if (index == ordiniNuovo)
            program_.amborcx().show();
        else if (index == ordiniEvasione)
            program_.amborcc().show();
        else
            program_.report(index).show();
    }
    void apriordine(long n, const records::RecRigaOrd& primo) override
    {
        program_.ordinecorrente = n;
        program_.codcliente = primo.cliente;
        hide();
        program_.amborcz().show();
    }

    P& program_;
};

} // namespace amb::docedit
