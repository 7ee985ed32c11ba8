#pragma once
// A test installation with the customer-order program started on company 000 over the
// headless host, and helpers that store orders through the order archive's writer or put
// first records straight into the file.

#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/printing/settings.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class OrderProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    amborc::Amborc& list() { return program->amborc(); }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }

    // A new order stored through the archive's writer; its block number.
    long storeOrder(const amb::archives::Ordine& o)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        EXPECT_TRUE(orc.open(companyFile("ambrelo.orc")));
        const auto added = amb::archives::nuovoordine(tot, orc, o, 45000);
        EXPECT_EQ(added.messaggio, "");
        return added.block;
    }
    // The fulfilled quantity of the first row of order `block`, put as the fulfilment does.
    void putFulfilled(long block, double evaso)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
        amb::records::RecRigaOrd r = orc.get(amb::archives::primorecordordine(block));
        r.evaso = evaso;
        ASSERT_TRUE(orc.put(amb::archives::primorecordordine(block), r));
    }
    amb::archives::Ordine readOrder(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        EXPECT_TRUE(orc.open(companyFile("ambrelo.orc")));
        return amb::archives::leggiordine(orc, block);
    }
    // Only the first record of each block: all the register reads. Block n's number is
    // "O<n>", its customer 1.
    void putFirstRecords(long count,
                         const std::function<void(long, amb::records::RecRigaOrd&)>& change = {})
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
        for (long n = 1; n <= count; ++n) {
            amb::records::RecRigaOrd r;
            r.numero = "O" + std::to_string(n);
            r.data = "20240315";
            r.dataevasione = "20240415";
            r.cliente = 1;
            if (change)
                change(n, r);
            ASSERT_TRUE(orc.put(amb::archives::primorecordordine(n), r));
        }
        setCount(Slot::OrdiniClienti, count);
    }
    void storeViewCode(int16_t code, const std::string& duecolori = "0")
    {
        amb::printing::Settings s(install(), 0);
        s.caricaconfig();
        s.generale.vistaordini = code;
        s.generale.duecolori = duecolori;
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
    }
    // An order of customer `cliente` dated `data` with its description and one row.
    static amb::archives::Ordine order(const std::string& numero, int16_t cliente,
                                       const std::string& data, const std::string& descrizione)
    {
        amb::archives::Ordine o;
        o.numero = numero;
        o.cliente = cliente;
        o.data = data;
        o.dataevasione = "20241231";
        o.testi[0][0] = descrizione;
        o.righe[1].descrizione = "RIGA " + numero;
        o.righe[1].quantita = 2;
        o.righe[1].prezzo = 10;
        return o;
    }

    Host host;
    std::unique_ptr<amborc::Program> program;
};

using OrderProgram = OrderProgramOn<ambtest::HeadlessHost>;
