/*
 * Lets a test write archives to disk, run the program over them and read the results back. Orders
 * go in before startProgram, because the register fills its list as it loads. The fixture is a
 * template on the host, so the same helpers serve other hosts.
 */
#pragma once
// A test installation with the supplier-order program started on company 000 over the
// headless host, and helpers that put orders straight into `ambrelo.orf`.

#include "common/archives/order_archive.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class SupplierOrderProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    amborf::Amborc& list() { return program->amborc(); }
    // Trimmed, so a blank cell compares equal to "".
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }

    // Records 1 and 200 of each block, numbered "F<n>", of supplier 1; slot 15 counts them.
    void putOrders(long count,
                   const std::function<void(long, amb::records::RecRigaOrd&)>& change = {})
    {
        // Order 2 fills records 201 and 400. `change` runs after the defaults and before both
        // writes, so record 200 of the block carries its edits too, apart from the description,
        // which is set afterwards.
        for (long n = 1; n <= count; ++n) {
            amb::records::RecRigaOrd r;
            r.numero = "F" + std::to_string(n);
            r.data = "20240315";
            r.dataevasione = "20240415";
            r.cliente = 1;
            r.testo1 = "ORDINE " + std::to_string(n);
            if (change)
                change(n, r);
            writeRecord("ambrelo.orf", amb::archives::primorecordordine(n), r);
            r.descrizione = "ULTIMA RIGA " + std::to_string(n);
            writeRecord("ambrelo.orf", amb::archives::primorecordordine(n) + 199, r);
        }
        setCount(Slot::OrdiniFornitori, count);
    }

    // Reads through its own handle and error object, so the result comes from the file and not
    // from the program's state.
    amb::archives::Ordine readOrder(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orf(err);
        EXPECT_TRUE(orf.open(companyFile("ambrelo.orf")));
        return amb::archives::leggiordine(orf, block);
    }
    double ordinato(long article)
    {
        return readRecord<amb::records::RecArticolo>("ambrelo.art", article).ordinatofornitori;
    }

    // Declared before `program`, so it is destroyed after it: the program keeps using the host
    // until its own end.
    Host host;
    std::unique_ptr<amborf::Program> program;
};

using SupplierOrderProgram = SupplierOrderProgramOn<ambtest::HeadlessHost>;
