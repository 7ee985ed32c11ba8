#include "common/invoices/unposted_documents.h"

#include "platform/vb/strings.h"

namespace amb::invoices {

std::string documentoDaContabilizzare(const records::RecFattura& documento)
{
    const std::string numero = " n. " + vb::trim(documento.numero);
    if (documento.notacredito == static_cast<int16_t>(records::TipoFattura::NotaCredito))
        return "nota di credito" + numero;
    return (documento.flagparcella != 0 ? "parcella" : "fattura") + numero;
}

std::string daContabilizzare(const std::string& documenti, bool piu, Registro registro)
{
    // The way through the program of the register (the issued-invoice or the received-invoice
    // program, alike): the document opened from its list and stored again; Yes to the entry's
    // question, and No to the next one (an earlier entry to change), which proposes the entry
    // anew from the document.
    const char* programma =
        registro == Registro::Ricevute ? "Gestione fatture ricevute" : "Gestione fatture emesse";
    return (piu ? "Le " : "La ") + documenti + (piu ? " restano" : " resta") +
           " da contabilizzare: per registrarne il movimento contabile, in \"" + programma +
           "\" aprire il documento con un clic nell'elenco, premere \"Memorizza\", "
           "rispondere Sì alla domanda \"Desideri aggiornare l'eventuale movimento contabile?\" "
           "e No a quella sul movimento registrato in precedenza, poi premere \"Registra\"";
}

} // namespace amb::invoices
