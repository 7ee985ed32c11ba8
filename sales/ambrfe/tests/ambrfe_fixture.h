#pragma once
// A test installation with the issued-receipt program on company 000: customers on the name
// index and receipts in `ambrelo.ric` counted by slot 8.

#include "common/records/invoice.h"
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
    std::string cell(int row, int col) { return reg().elenco.textMatrix(row, col); }

    Host host;
    std::unique_ptr<ambrfe::Program> program;
};

using ReceiptProgram = ReceiptProgramOn<ambtest::HeadlessHost>;
