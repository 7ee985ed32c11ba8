#pragma once
// A test installation with the received-invoice program on company 000: suppliers on their
// name index, articles with a barcode, received invoices in `ambrelo.ftr`/`f2r` counted by
// slot 10, supplier orders in `ambrelo.orf` counted by slot 15.

#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/ambftro.h"
#include "purchases/ambftr/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class Host> class ReceivedProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(ambtest::Messages messages = ambtest::Messages::Acknowledged)
    {
        ambtest::startModule(program, host, install(), {}, messages);
    }
    ambftr::Ambftr& reg() { return program->ambftr(); }

    // Supplier n with its index entry at position n; slot 2 counts n.
    void putSupplier(long n, const std::string& name)
    {
        amb::records::RecFornitore f;
        f.nome = name;
        f.pagamento = "1";
        writeRecord("ambrelo.for", n, f);
        putNameIndex("ambrelo.srf", n, vb::ucase(name), n);
        if (counter(Slot::Fornitori).count < n)
            setCount(Slot::Fornitori, n);
    }
    // Invoice n of supplier `fornitore`: registration date, protocol, one taxable amount with
    // its VAT; its second record in the current layout with `pdf`; slot 10 counts n.
    void putInvoice(long n, const std::string& data, double protocollo, long fornitore,
                    double imponibile = 100, int notacredito = 0, int eliminata = 0,
                    const std::string& pdf = "")
    {
        amb::records::RecFattura r;
        r.numcli = static_cast<int16_t>(fornitore);
        r.numero = "F" + std::to_string(n);
        r.dataregistrazione = data;
        r.dataemissione = data;
        r.protocollo = protocollo;
        r.imponibile[0] = imponibile;
        r.imposta[0] = imponibile * 0.22;
        r.notacredito = static_cast<int16_t>(notacredito);
        r.eliminata = static_cast<int16_t>(eliminata);
        r.link = static_cast<float>(n);
        writeRecord("ambrelo.ftr", n, r);
        amb::records::RecFattura2 b;
        amb::records::azzeraest(b);
        b.percorsopdf = pdf;
        writeRecord("ambrelo.f2r", n, b);
        if (counter(Slot::FattureRicevute).count < n)
            setCount(Slot::FattureRicevute, n);
    }
    // Article n: code, barcode, purchase price and VAT code; its barcode at entry n of
    // `ambrelo.srb`; slot 3 counts n.
    void putArticle(long n, const std::string& codice, const std::string& barcode, double prezzo,
                    int iva = 1, int eliminato = 0)
    {
        amb::records::RecArticolo a;
        a.codice = codice;
        a.descrizione = "Articolo " + codice;
        a.codicebarre = barcode;
        a.um = "pz";
        a.prezzoacquisto = prezzo;
        a.codiceiva = static_cast<int16_t>(iva);
        a.eliminato = static_cast<int16_t>(eliminato);
        writeRecord("ambrelo.art", n, a);
        amb::records::RecIndiceBar b;
        b.codicebarre = barcode;
        b.record = static_cast<int16_t>(n);
        writeRecord("ambrelo.srb", n, b);
        if (counter(Slot::Articoli).count < n)
            setCount(Slot::Articoli, n);
    }
    // Supplier order k of `fornitore` with `rows` rows of price 10; slot 15 counts k.
    void putOrder(long k, long fornitore, int rows, int eliminato = 0)
    {
        for (int i = 1; i <= 200; ++i) {
            amb::records::RecRigaOrd r;
            if (i == 1) {
                r.numero = "ORD" + std::to_string(k);
                r.data = "20240301";
                r.cliente = static_cast<int16_t>(fornitore);
                r.testo1 = "Ordine di prova";
                r.eliminato = static_cast<int16_t>(eliminato);
            }
            if (i <= rows) {
                r.descrizione = "Riga " + std::to_string(i);
                r.quantita = 1;
                r.prezzo = 10;
                r.iva = 1;
            }
            writeRecord("ambrelo.orf", (k - 1) * 200 + i, r);
        }
        if (counter(Slot::OrdiniFornitori).count < k)
            setCount(Slot::OrdiniFornitori, k);
    }
    // VAT code 1 at 22%, 2 at 20%, exemption 1 "Esente art. 10".
    void putTables()
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeReceived(1, {"22", "100", {}});
            t.setVatCodeReceived(2, {"20", "100", {}});
            amb::archives::ExemptionCode e;
            e.descrizione = "Esente art. 10";
            e.articolo = "Esente art. 10";
            t.setExemptionReceived(1, e);
        });
    }
    amb::records::RecFattura invoice(long n)
    {
        return readRecord<amb::records::RecFattura>("ambrelo.ftr", n);
    }
    std::string bytes(const std::string& name) const { return readBytes(companyFile(name)); }
    void putBytes(const std::string& name, const std::string& b) const
    {
        writeBytes(companyFile(name), b);
    }
    std::string cell(int row, int col) { return reg().elenco.textMatrix(row, col); }

    // Starts a new invoice of supplier 1 up to the editor.
    ambftr::Ambftea& newInvoice()
    {
        reg().bottone[3].click();
        program->ambftem().bottone[1].click();
        return program->ambftea();
    }

    Host host;
    std::unique_ptr<ambftr::Program> program;
};

using ReceivedProgram = ReceivedProgramOn<ambtest::HeadlessHost>;
