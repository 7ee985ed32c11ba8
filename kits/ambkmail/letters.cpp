// The print run of the main window: one letter per marked recipient, merged from the stored
// layout, each its own print job in grid order. A recipient whose letter cannot be made (the
// layout does not load, the customer cannot be read, or is no longer the one the list showed)
// gets none and is listed after the run.

#include "kits/ambkmail/ambkmail.h"

#include "common/ambnote/merge.h"
#include "kits/ambkmail/layouts.h"
#include "kits/ambkmail/merge.h"
#include "kits/ambkmail/program.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambkmail {

std::string Ambkmail::prospettoPronto()
{
    const std::string nnn = vb::left(tabulato.text(), 3);
    if (vb::val(nnn) == 0) {
        app().msgBox("Non è stato creato alcun prospetto: clic sul bottone 'Prospetto' per "
                     "impostare la forma grafica dei tabulati",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return {};
    }
    const std::string path = layoutPath(program_.install(), nnn);
    // Anything there is the layout, read below: what cannot be read is said then.
    if (vb::entryKind(path) == vb::EntryKind::Missing) {
        app().msgBox("Il file di definizione del prospetto è mancante oppure danneggiato: clic "
                     "sul bottone 'Prospetto' per correggere gli errori o reimpostare la forma "
                     "grafica",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return {};
    }
    return path;
}

bool Ambkmail::preparalettera(const std::string& path, long p, amb::records::RecCliente& cliente,
                              std::string& cause)
{
    if (!testo.loadFile(path)) {
        cause = "il prospetto non si legge";
        return false;
    }
    if (!program_.files().cli.isOpen() || !program_.files().cli.get(p, cliente)) {
        program_.err().dismiss("said through the cause handed back");
        cause = "la scheda del cliente non si legge";
        return false;
    }
    if (!comeElencato(cliente, p, cause))
        return false;
    forms::RichText letter = testo.document();
    unisciprospetto(letter, MergeData{cliente, p, program_.pagamenti});
    testo.setDocument(letter);
    return true;
}

void Ambkmail::preparaverifica()
{
    posizioni_.clear();
    for (std::size_t k = 0; k < destinatari_.size(); ++k)
        posizioni_.emplace(destinatari_[k].numero, k);
    filtriPronti_.emplace(filtri_);
}

bool Ambkmail::comeElencato(const amb::records::RecCliente& cliente, long p,
                            std::string& cause) const
{
    // Another desk may have deleted the customer since the list was filled, changed it, or
    // put another customer in its place.
    if (cliente.eliminato != 0) {
        cause = "il cliente è stato eliminato dopo la compilazione dell'elenco";
        return false;
    }
    const auto listed = posizioni_.find(p);
    if (listed == posizioni_.end() || !filtriPronti_ || !entra(cliente, *filtriPronti_) ||
        !(rigaDi(cliente, p) == destinatari_[listed->second])) {
        cause = "la scheda del cliente è stata modificata dopo la compilazione dell'elenco";
        return false;
    }
    return true;
}

void Ambkmail::mostranonraggiunti(const std::string& heading)
{
    if (nonRaggiunti_.empty())
        return;
    std::string text = heading;
    for (const std::string& line : nonRaggiunti_)
        text += "\n" + line;
    app().msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                 forms::titleAttenzione);
}

void Ambkmail::stampaprospetti()
{
    nonRaggiunti_.clear();
    const std::string path = prospettoPronto();
    if (path.empty())
        return;
    if (app().msgBox("Iniziare la stampa?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     "Stampa prospetti") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    preparaverifica();
    forms::Printer& printer = app().printer();
    for (int i = 1; i < righe_; ++i) {
        if (elenco.textMatrix(i, colonnaSegno) != "SI")
            continue;
        const long p = static_cast<long>(vb::val(elenco.textMatrix(i, colonnaRecord)));
        if (p <= 0)
            continue;
        amb::records::RecCliente cliente;
        std::string cause;
        if (!preparalettera(path, p, cliente, cause)) {
            nonRaggiunti_.push_back(vb::trim(elenco.textMatrix(i, 0)) + ": " + cause);
            continue;
        }
        amb::ambnote::stampalettera(printer, testo.document());
    }
    app().setMousePointer(forms::MousePointer::Default);
    mostranonraggiunti("Il prospetto non è stato stampato per:");
}

} // namespace ambkmail
