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

std::optional<std::vector<FatturaEmx>> componifatture(const Elenco& elenco,
                                                      vb::Archive<amb::records::RecCliente>& cli,
                                                      const amb::docedit::AliquoteRighe& aliquote,
                                                      const amb::printing::Settings& settings)
{
    std::vector<FatturaEmx> out;
    const auto& righe = elenco.righe;
    size_t r = 0;
    while (r < righe.size()) {
        const long numcliente = static_cast<long>(vb::val(righe[r][colonnaRecordCliente]));
        if (numcliente <= 0) {
            ++r;
            continue;
        }
        FatturaEmx f;
        f.numcliente = numcliente;
        if (cli.read(numcliente, f.cliente) == vb::ReadStatus::Failed)
            return std::nullopt;
        // The customer's block: the rows up to the next customer's. Each gives a row of the
        // invoice and at most one heading of its DDT.
        size_t fine = r + 1;
        while (fine < righe.size() &&
               static_cast<long>(vb::val(righe[fine][colonnaRecordCliente])) == numcliente)
            ++fine;
        f.righe.reserve(std::min(2 * (fine - r), static_cast<size_t>(righeFattura)));
        std::string ultimoDdt;
        for (; r < fine; ++r) {
            const RigaElenco& l = righe[r];
            const std::string ddtText = vb::trim(l[colonnaDdt]);
            const long record = static_cast<long>(vb::val(l[colonnaRecordDdt]));
            if (record > 0 && std::find(f.ddt.begin(), f.ddt.end(), record) == f.ddt.end())
                f.ddt.push_back(record);
            if (ddtText != ultimoDdt) {
                if (amb::docedit::RigaDoc* ref = nuovaRiga(f)) {
                    if (ddtText == chiusuraDeposito) {
                        ref->descrizione = "Estinzione c/deposito - prodotti non resi";
                    } else {
                        ref->descrizione =
                            "Documento trasporto n." + ddtText + " del " + l[colonnaData];
                    }
                }
                if (ddtText != chiusuraDeposito)
                    f.elencoddt += (f.elencoddt.empty() ? "" : " ") + ddtText;
                ultimoDdt = ddtText;
            }
            amb::docedit::RigaDoc* riga = nuovaRiga(f);
            if (!riga)
                continue;
            riga->numart = intero(l[colonnaNumart]);
            riga->codice = vb::trim(l[colonnaArticolo]);
            riga->codice2 = "**" + l[colonnaDdt];
            riga->descrizione = vb::trim(l[colonnaDescrizione]);
            riga->um = vb::trim(l[colonnaUm]);
            riga->sconto1 = intero(l[colonnaSconto1]);
            riga->sconto2 = intero(l[colonnaSconto2]);
            riga->iva = intero(l[colonnaIva]);
            riga->quantita = amb::printing::valnum(l[colonnaQuantita]);
            riga->prezzo = amb::printing::valnum(l[colonnaPrezzo]);
            if (riga->prezzo != 0 && riga->iva == 0)
                riga->iva = 1;
            const int16_t ivaCliente = f.cliente.sostituzioneiva;
            if (ivaCliente >= 1 && ivaCliente <= 24)
                riga->iva = ivaCliente;
        }
        f.totali = amb::docedit::totalirighe(f.righe, aliquote, false, settings);
        for (int k = 1; k <= 12; ++k) {
            const amb::docedit::LineaIva& v = f.totali.riepilogoiva[static_cast<size_t>(k)];
            f.totale += v.imponibile + v.imposta + v.esente;
        }
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace ambemx
