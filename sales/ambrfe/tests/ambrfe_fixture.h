#pragma once
// A test installation with the issued-receipt program on company 000: customers on the name
// index and receipts in `ambrelo.ric` counted by slot 8.

#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class Host> class ReceiptProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(ambtest::Messages messages = ambtest::Messages::Acknowledged)
    {
        ambtest::startModule(program, host, install(), {}, messages);
    }
    ambrfe::Ambfte& reg() { return program->ambfte(); }

    // Receipt n: its number, registration date, customer and one taxable amount with its VAT;
    // slot 8 counts n.
    void putReceipt(long n, const std::string& numero, const std::string& data, long cliente,
                    double imponibile = 100, int eliminata = 0)
    {
        amb::records::RecFattura r;
        r.numcli = static_cast<int16_t>(cliente);
        r.numero = numero;
        r.dataregistrazione = data;
        r.dataemissione = data;
        r.imponibile[0] = imponibile;
        r.imposta[0] = imponibile * 0.22;
        r.eliminata = static_cast<int16_t>(eliminata);
        writeRecord("ambrelo.ric", n, r);
        if (counter(Slot::RicevuteFiscali).count < n)
            setCount(Slot::RicevuteFiscali, n);
    }
    amb::records::RecFattura receipt(long n)
    {
        return readRecord<amb::records::RecFattura>("ambrelo.ric", n);
    }
    // Receipt 1 "15" of customer 1 (customers 1 and 2 on file), one instalment of its whole
    // total on its issue date, with stock key 45306.5, rows
    // file 7, fields this program does not show, payment mode 45 (in the code tables) and the
    // to-be-invoiced mark; article 1 with 7 in stock; movement 1 (3 of article 1) carries the
    // receipt's key, movement 2 (2 of article 1) another document's.
    void putStockedReceipt()
    {
        putCustomer(1, "ROSSI SRL");
        putCustomer(2, "BIANCHI SPA");
        amb::records::RecFattura r;
        r.numcli = 1;
        r.numero = "15";
        r.dataregistrazione = "20240115";
        r.dataemissione = "20240114";
        r.imponibile[0] = 100;
        r.imposta[0] = 22;
        r.esente[1] = 5;
        r.scadenza[0] = "14012024";
        r.rata[0] = 127;
        r.pagamento = "45";
        r.notacredito = 1;
        r.marcatempo = 45306.5;
        r.link = 7;
        r.spesometro = "1";
        r.leasing = "3";
        r.voce = 9;
        writeRecord("ambrelo.ric", 1, r);
        setCount(Slot::RicevuteFiscali, 1);
        writeBytes(companyFile("r7"), "righe\r\n");
        amb::records::RecArticolo a;
        a.codice = "VITE";
        a.disponibile = 7;
        writeRecord("ambrelo.art", 1, a);
        setCount(Slot::Articoli, 1);
        putMovement(1, 45306.5, 3);
        putMovement(2, 99.5, 2);
        setCount(Slot::MovimentiMagazzino, 2);
        writeTables([](amb::archives::CodeTables& t) {
            t.setPaymentTerm(45, {"RIMESSA DIRETTA 90 GG", "000000000000000000000"});
        });
    }
    void putMovement(long n, double key, double q)
    {
        amb::records::RecMovMag m;
        m.data = "20240115";
        m.descrizione = "Scarico per vendita";
        m.marcatempo = key;
        m.articolo = 1;
        m.quantita = q;
        m.prezzo = 10;
        m.tipo = 1;
        writeRecord("ambrelo.mag", n, m);
    }
    // Rows file 7: article 1, 2 at 10 (the comma), and a row with a reference, left out.
    void writeReceiptRows()
    {
        amb::archives::GoodsRows doc;
        doc.testata.assign(amb::archives::receiptHeaderLines, "");
        doc.testata[0] = "1";
        doc.testata[1] = "0";
        doc.righe[0] = {"1", "", "VITE", "Viti", "pz", "", "", "01", "2", "10,00"};
        doc.righe[1] = {"1", "5", "VITE", "Viti", "pz", "", "", "01", "4", "10,00"};
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeGoodsRows(err, companyFile("r7"),
                                                  amb::archives::GoodsKind::Receipt, doc))
            << err.description();
    }
    amb::records::RecMovMag mag(long n)
    {
        return readRecord<amb::records::RecMovMag>("ambrelo.mag", n);
    }
    double stock() { return readRecord<amb::records::RecArticolo>("ambrelo.art", 1).disponibile; }
    std::string cell(int row, int col) { return reg().elenco.textMatrix(row, col); }

    Host host;
    std::unique_ptr<ambrfe::Program> program;
};

using ReceiptProgram = ReceiptProgramOn<ambtest::HeadlessHost>;
