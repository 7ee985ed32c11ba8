#include "sales/ambemx/invoice_build.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>

namespace ambemx {

namespace {

int16_t intero(const std::string& text)
{
    if (text.empty()) // an empty cell, as the list leaves a zero discount or VAT code
        return 0;
    const double v = std::trunc(vb::val(text));
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// Adds a row, or marks the invoice as overflowing.
amb::docedit::RigaDoc* nuovaRiga(FatturaEmx& f)
{
    if (f.usate >= righeFattura) {
        f.righeInEccesso = true;
        return nullptr;
    }
    ++f.usate;
    return &f.righe.emplace_back();
}

} // namespace

amb::records::RecCliente FatturaEmx::cliente() const
{
    return recordCliente.empty() ? amb::records::RecCliente{}
                                 : vb::decodeRecord<amb::records::RecCliente>(recordCliente);
}

std::optional<std::vector<FatturaEmx>> componifatture(const Elenco& elenco,
                                                      vb::Archive<amb::records::RecCliente>& cli,
                                                      const amb::docedit::AliquoteRighe& aliquote,
                                                      const amb::printing::Settings& settings)
{
    std::vector<FatturaEmx> out;
    const auto& righe = elenco.righe;
    // The customer blocks, found in one pass over the customer column: a block runs from a row
    // of a customer to the next customer's (a row holding the same text holds the same
    // customer). `blocchi` counts the rows where the column turns to another text of a
    // customer: the invoices at most.
    struct Blocco
    {
        size_t inizio, fine;
        long numcliente;
    };
    std::vector<Blocco> blocchiCliente;
    size_t blocchi = 0;
    long primo = 0, ultimo = 0; // the lowest and highest of their customers
    for (size_t r = 0; r < righe.size();) {
        const std::string& testoCliente = righe[r][colonnaRecordCliente];
        const long numcliente = static_cast<long>(vb::val(testoCliente));
        if (numcliente <= 0) {
            ++r;
            continue;
        }
        primo = blocchi == 0 ? numcliente : std::min(primo, numcliente);
        ultimo = blocchi == 0 ? numcliente : std::max(ultimo, numcliente);
        ++blocchi;
        size_t fine = r + 1;
        while (fine < righe.size()) {
            const std::string& testo = righe[fine][colonnaRecordCliente];
            if (testo != testoCliente && static_cast<long>(vb::val(testo)) != numcliente)
                break;
            if (testo != righe[fine - 1][colonnaRecordCliente])
                ++blocchi;
            ++fine;
        }
        blocchiCliente.push_back({r, fine, numcliente});
        r = fine;
    }
    out.reserve(blocchi);
    // Customers lying close together are read in one run; a run that cannot be read is read
    // customer by customer, each failing as its read fails.
    constexpr auto lunghezza = static_cast<size_t>(amb::records::RecCliente::length);
    std::string clienti;
    const bool inRun = blocchi > 0 &&
                       static_cast<size_t>(ultimo - primo) < 4 * blocchi + 64 &&
                       cli.file().tryReadRun(primo, ultimo - primo + 1, clienti);
    // Of a customer the rows take only the replacement VAT code, decoded into one record.
    amb::records::RecCliente sostituzione;
    for (const Blocco& b : blocchiCliente) {
        const long numcliente = b.numcliente;
        FatturaEmx& f = out.emplace_back();
        f.numcliente = numcliente;
        if (inRun && numcliente >= primo && numcliente <= ultimo) {
            // As a read of the record gives it: past the end of the file no bytes (an empty
            // record), cut short by it the bytes there are.
            const size_t at = static_cast<size_t>(numcliente - primo) * lunghezza;
            if (at < clienti.size())
                f.recordCliente.assign(clienti, at, lunghezza);
        } else {
            const vb::ReadStatus letto = cli.file().read(numcliente, f.recordCliente);
            if (letto == vb::ReadStatus::Failed)
                return std::nullopt;
            if (letto == vb::ReadStatus::PastEnd)
                f.recordCliente.clear();
        }
        // Bytes missing at the end read as zero, as in the whole record.
        vb::decodeMembers<amb::records::RecCliente, &amb::records::RecCliente::sostituzioneiva>(
            f.recordCliente, sostituzione);
        const int16_t ivaCliente = sostituzione.sostituzioneiva;
        // Each row of the block gives a row of the invoice and at most one heading of its DDT.
        size_t r = b.inizio;
        const size_t fine = b.fine;
        f.ddt.reserve(fine - r);
        f.righe.reserve(std::min(2 * (fine - r), static_cast<size_t>(righeFattura)));
        std::string ultimoDdt;
        for (; r < fine; ++r) {
            const RigaElenco& l = righe[r];
            const std::string_view ddtText = vb::trimView(l[colonnaDdt]);
            const long record = static_cast<long>(vb::val(l[colonnaRecordDdt]));
            if (record > 0 && std::find(f.ddt.begin(), f.ddt.end(), record) == f.ddt.end())
                f.ddt.push_back(record);
            if (ddtText != ultimoDdt) {
                if (amb::docedit::RigaDoc* ref = nuovaRiga(f)) {
                    if (ddtText == chiusuraDeposito) {
                        ref->descrizione = "Estinzione c/deposito - prodotti non resi";
                    } else {
                        std::string& d = ref->descrizione;
                        d.reserve(27 + ddtText.size() + l[colonnaData].size());
                        d.append("Documento trasporto n.").append(ddtText).append(" del ");
                        d.append(l[colonnaData]);
                    }
                }
                if (ddtText != chiusuraDeposito) {
                    if (!f.elencoddt.empty())
                        f.elencoddt += ' ';
                    f.elencoddt += ddtText;
                }
                ultimoDdt = ddtText;
            }
            amb::docedit::RigaDoc* riga = nuovaRiga(f);
            if (!riga)
                continue;
            riga->numart = intero(l[colonnaNumart]);
            riga->codice = vb::trim(l[colonnaArticolo]);
            riga->codice2.reserve(2 + l[colonnaDdt].size());
            riga->codice2.append("**").append(l[colonnaDdt]);
            riga->descrizione = vb::trim(l[colonnaDescrizione]);
            riga->um = vb::trim(l[colonnaUm]);
            riga->sconto1 = intero(l[colonnaSconto1]);
            riga->sconto2 = intero(l[colonnaSconto2]);
            riga->iva = intero(l[colonnaIva]);
            riga->quantita = amb::printing::valnum(l[colonnaQuantita]);
            riga->prezzo = amb::printing::valnum(l[colonnaPrezzo]);
            if (riga->prezzo != 0 && riga->iva == 0)
                riga->iva = 1;
            if (ivaCliente >= 1 && ivaCliente <= 24)
                riga->iva = ivaCliente;
        }
        f.totali = amb::docedit::totalirighe(f.righe, aliquote, false, settings);
        for (int k = 1; k <= 12; ++k) {
            const amb::docedit::LineaIva& v = f.totali.riepilogoiva[static_cast<size_t>(k)];
            f.totale += v.imponibile + v.imposta + v.esente;
        }
    }
    return out;
}

} // namespace ambemx
