#pragma once
// The windows of a program of goods held for customers (`ambdep`, `amblav`), written once and
// fed the program's variant: the rows of a new document `amborcs`, the stored document's rows
// `amborcz` and its change of customer `amborcm`. They hand each other the program's values
// (which window starts afresh, the document and customer open) and show and hide one another
// as the program names them; what a program does of its own (the creation and its DDT, the
// header values a save takes) stays in the program.

#include "common/ambpref/ambpref.h"
#include "common/archives/custody_documents.h"
#include "common/custody/custody_rows.h"
#include "common/docheader/doc_header.h"
#include "platform/forms/control_array.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace amb::custody {

class ModificaCliente;

// The program's values and windows the custody windows use.
struct FinestreCustodia
{
    int& primaattivazione;    // 0: the window shown next initialises itself, then sets 1
    int& modoapertura;        // 0 a rows window opened afresh from the register
    long& corrente;           // block of the document opened from the register
    int16_t& codcliente;      // customer of the document opened, or of the new document
    int& aggiornaelenco;      // 1: a window saved, the register lists again when active
    int16_t& codicechiamante; // the selection list's caller code
    std::function<forms::Form&()> registro;
    std::function<forms::Form&()> testataNuovo;     // amborcx
    std::function<forms::Form&()> righeMemorizzato; // amborcz
    std::function<ModificaCliente&()> modifica;     // amborcm
};

// What tells one program's custody windows from the other's.
struct VarianteFinestre
{
    const ambpref::Variante* importa; // the pick list of the import; none, no "Importa"
    const char* titoloElimina;        // the title of the deletion's question
    bool posta;                       // the box "Invia documento via e-mail" in the rows
    bool evasoMemorizzato;            // the "Evaso" cells in the stored document's rows
    // The new document's buttons, from the left edge ("Importa" last).
    std::array<int, 6> sinistraNuovo;
    // Each activation of the new document's rows puts the focus on the first article cell
    // (else only the one that starts it afresh).
    bool fuocoNuovo;
    // The stored document's rows: read again only while `modoapertura` is 0 too, and their
    // close box goes back to the register (else it closes them and shows the register);
    // "Cliente" then sets `modoapertura` to 1 (else `primaattivazione`).
    bool memorizzatoSulModo;
    // "Importa" replaces lines 1 to 200 with the picked document's rows, a row without a price
    // losing its VAT code (else it appends them after the last line in use).
    bool importaSostituisce;
};

// `comando` indexes of the custody windows.
namespace comandi {
inline constexpr int comandoAnnulla = 0;
inline constexpr int comandoConferma = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoImposta = 4;
inline constexpr int comandoImporta = 5;
inline constexpr int comandiNuovo = 6;

inline constexpr int modificaAnnulla = 0;
inline constexpr int modificaConferma = 1;
inline constexpr int modificaInserisci = 2;
inline constexpr int modificaCancella = 3;
inline constexpr int modificaImposta = 4;
inline constexpr int modificaCliente = 5;
inline constexpr int modificaElimina = 6;
inline constexpr int comandiModifica = 7;
} // namespace comandi

// The rows of a new document: shown by the header's confirmation, it starts empty on its first
// activation and holds the document's 200 rows. "Conferma" is the program's; "Importa" takes
// the rows of a stored document picked in the list (appended or in place, by the variant);
// "Annulla" goes back to the register, unloading the header; the close box shows the register,
// the header stays loaded and hidden.
class NuovaCustodia : public RigheCustodia
{
public:
    NuovaCustodia(const ProgrammaCustodia& program, const VarianteFinestre& variante,
                  const FinestreCustodia& finestre, std::string caption);

    forms::ControlArray<forms::ImageButton> comando;
    // Hand-shake with the pick list of the import.
    forms::Label numfat{*this, "numfat", {0, 0, 100, 100}};

protected:
    // "Conferma": the program's save.
    virtual void conferma() = 0;
    // Back to the register; the header goes with the rows.
    void chiudi();
    // The stored document picked in the import list, appended after the last line in use; no
    // choice, or a hand-off that names no block of the archive, imports nothing. The list is
    // modal: this window takes no input while the import waits.
    void importa();

    const VarianteFinestre& variante_;
    FinestreCustodia finestre_;

private:
    void Form_Activate();
    void comando_Click(int index);

    std::unique_ptr<ambpref::Ambpref> ambpref_;
};

// The rows of a stored document, opened by a click on the register: on its first activation it
// reads the document the register names (`corrente`), puts its rows on the line editor and
// fills the change of customer from it. Its buttons go back to the register, save the document
// (its own movements cancelled and posted again from the rows, the block rewritten with the
// header and customer of the change of customer), insert and delete lines, set up the printer,
// show the change of customer and delete the document (after "Sei proprio sicuro?").
class CustodiaMemorizzata : public RigheCustodia
{
public:
    CustodiaMemorizzata(const ProgrammaCustodia& program, const VarianteFinestre& variante,
                        const FinestreCustodia& finestre, std::string caption);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandi::comandiModifica, [](int i) {
            static constexpr int left[comandi::comandiModifica] = {13500, 12300, 240, 1770,
                                                                   3300,  5460,  6660};
            static constexpr int width[comandi::comandiModifica] = {1155, 1155, 1485, 1485,
                                                                    1485, 1155, 1155};
            return forms::Rect{left[i], 8010, width[i], 375};
        }};

protected:
    // The price options from the document as read.
    virtual void mostraprezzo(const archives::Ordine& d) = 0;
    // The document as the save takes it: the one read, with the rows, and the header and
    // customer of the change of customer.
    virtual archives::DocumentoCustodia modificato() const = 0;

    const VarianteFinestre& variante_;
    FinestreCustodia finestre_;
    // The document as read at the first activation.
    archives::Ordine caricato_;

private:
    void Form_Activate();
    void comando_Click(int index);
    // False when the document, its customer or an article cannot be read (said).
    bool caricadocumento();
    // Back to the register; the change of customer goes.
    void chiudi();
    void salva();
    void elimina();
    // The end of a save or deletion that ran under the hourglass: a failure said in its
    // message, the window kept; else the register lists again and shows.
    void concludi(const archives::EsitoCustodia& e);
};

// The change of a stored document's customer `amborcm` ("Modifica cliente"): loaded and filled
// by the stored document's rows from the document and its customer, shown by their "Cliente"
// button. The customer is browsed or searched as in the new document's header; its
// confirmation makes the customer shown the document's and hides it; its close box hides it
// too, keeping its boxes. It writes nothing: the stored document's save reads its boxes.
class ModificaCliente : public docheader::DocHeader
{
public:
    ModificaCliente(forms::Application& app, const docheader::HeaderContext& context,
                    const FinestreCustodia& finestre, int codiceLista,
                    const docheader::TestiDocumento& testi);

    // The boxes from the stored document `d` and the record of its customer.
    void riempi(const archives::Ordine& d);

protected:
    // The program's own boxes from `d`.
    virtual void riempiproprio(const archives::Ordine&) {}

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);

    FinestreCustodia finestre_;
};

// The values and windows of program `p` (its primaattivazione, modoapertura, codcliente,
// aggiornaelenco, codicechiamante, the register `registro` and its amborcx, amborcz and
// amborcm), the document open being `corrente`.
template <class Program>
FinestreCustodia finestreDi(Program& p, long& corrente, std::function<forms::Form&()> registro)
{
    return {p.primaattivazione,
            p.modoapertura,
            corrente,
            p.codcliente,
            p.aggiornaelenco,
            p.codicechiamante,
            std::move(registro),
            [&p]() -> forms::Form& { return p.amborcx(); },
            [&p]() -> forms::Form& { return p.amborcz(); },
            [&p]() -> ModificaCliente& { return p.amborcm(); }};
}

} // namespace amb::custody
