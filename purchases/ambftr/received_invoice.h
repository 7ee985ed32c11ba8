#pragma once
// The open received invoice: the one place where the invoice or credit note being entered or
// changed lives while the editor, the supplier header, the rows form, the save and the ledger
// windows hand it to each other. The editor shows it and writes what the person changes back
// into it; the save writes it and keeps here what was written.
//
//     FatturaAperta& doc = program.fatturaAperta();
//     doc.nuova(numfornitore, fornitore, notacredito); // a new document: everything empty
//     doc.fattura.link;                                // the rows file "<link>.ftr"
//     doc.fattura.marcatempo;                          // the key of its movements and entry

#include "common/records/invoice.h"
#include "common/records/supplier.h"

namespace ambftr {

struct FatturaAperta
{
    // Record number in `ambrelo.ftr` and `ambrelo.f2r`; 0 while a new document is entered.
    long numreg = 0;
    // The two records as the editor edits them.
    amb::records::RecFattura fattura;
    amb::records::RecFattura2 fattura2;
    // As read at opening (a stored document) or last written: what a save compares with the
    // file, so that a field another program changed meanwhile is not put back.
    amb::records::RecFattura caricata;
    amb::records::RecFattura2 caricata2;
    // As the editor, just filled with the stored document, would write it with nothing typed.
    amb::records::RecFattura mostrata;
    amb::records::RecFattura2 mostrata2;
    // The supplier at `fattura.numcli`, read when the editor set itself up.
    amb::records::RecFornitore fornitore;

    bool nuovaFattura() const { return numreg == 0; }
    bool notaCredito() const
    {
        return fattura.notacredito == static_cast<int16_t>(amb::records::TipoFattura::NotaCredito);
    }

    // A new document of supplier `numfornitore`: both records empty, the second one in the
    // current layout.
    void nuova(int numfornitore, const amb::records::RecFornitore& f, int notacredito)
    {
        *this = {};
        amb::records::azzeraest(fattura2);
        fattura.numcli = static_cast<int16_t>(numfornitore);
        fattura.notacredito = static_cast<int16_t>(notacredito);
        fornitore = f;
    }
    // Stored document `n` as read; a second record older than the layout is initialised.
    void memorizzata(long n, const amb::records::RecFattura& f, const amb::records::RecFattura2& f2,
                     const amb::records::RecFornitore& s)
    {
        *this = {};
        numreg = n;
        fattura = f;
        fattura2 = f2;
        amb::records::inizializzaest(fattura2);
        caricata = f;
        caricata2 = f2;
        fornitore = s;
    }
};

} // namespace ambftr
