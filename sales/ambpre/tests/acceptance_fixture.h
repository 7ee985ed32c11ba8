#pragma once
// A quote ready to be accepted: two customers, articles with unit weights and barcodes, the
// transport tables, and quote 1 of customer 2 with an article row, a text row and a priceless
// article row; helpers that walk the acceptance as the person would.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "sales/ambpre/ambprea.h"
#include "sales/ambpre/ambprec.h"

class AcceptanceTest : public QuoteProgram
{
protected:
    using MsgResult = forms::MsgResult;

    void SetUp() override
    {
        QuoteProgram::SetUp();
        putCustomer(1, "BIANCHI SRL");
        putCustomer(2, "ROSSI MARIO", [](amb::records::RecCliente& c) {
            c.ragsoc2 = "  DI ROSSI  ";
            c.nomesec1 = "SEDE DEL CLIENTE";
            c.vettore1 = "VETTORE DEL CLIENTE";
            c.email = "rossi@example.it";
            c.postael = "1";
        });
        putArticle(1, "A001", "VITI A TESTA PIANA", 10, 2,
                   [](amb::records::RecArticolo& a) { a.peso = 1.25; });
        putArticle(2, "B002", "BULLONI", 100, 1, [](amb::records::RecArticolo& a) {
            a.codicebarre = "AB123";
            a.peso = 3;
        });
        putBarcode(1, "AB123", 2);
        setVatRates([](amb::archives::CodeTables& t) {
            t.setWarehouseReason(1, "VENDITA");
            t.setWarehouseReason(2, "RESO");
            t.setGoodsAppearance(1, "SCATOLE");
            t.setCarrier(1, "CORRIERE RAPIDO", "VIA DEI CORRIERI 1", "MILANO");
        });
    }

    // Quote 1 of customer `cliente`: an article row, a text row with a price of 0, an article
    // row without price.
    amb::archives::Preventivo quote(int16_t cliente = 2)
    {
        amb::archives::Preventivo p;
        p.numero = "7";
        p.datapreventivo = "20240305";
        p.datascadenza = "20240430";
        p.cliente = cliente;
        p.testi[1] = {"SEDE AMM 1", "SEDE AMM 2", "VIA AMM 3"};
        p.testi[2] = {"20100", "MILANO", ""};
        p.testi[3] = {"VETTORE 1", "VETTORE 2", "VETTORE 3"};
        auto& r = p.righe;
        r[1] = {1, "VITI A TESTA PIANA", "PZ", 2.5, 10, 5, 0, 2};
        r[2] = {0, std::string(40, 'D') + "0123456789", "", 0, 0, 0, 0, 1};
        r[3] = {2, "BULLONI OMAGGIO", "KG", 1, 0, 0, 0, 1};
        return p;
    }

    ambpre::Ambprec& transport() { return program->ambprec(); }
    ambpre::Ambprea& rows() { return program->ambprea(); }
    amb::docedit::RigaDoc& line(int r) { return rows().righe.righe[static_cast<size_t>(r)]; }

    // Clicks the "Accetta" cell of list row `r`, answering the two questions.
    void clickAccept(int r, MsgResult confirm, MsgResult ddt)
    {
        host.answerNext(confirm, "Confermi l'accettazione del preventivo");
        if (confirm == MsgResult::Yes)
            host.answerNext(ddt, "Desideri emettere il documento di trasporto");
        list().elenco.userClickCell(r, ambpre::colonnaAccetta);
    }
    // From the list to the acceptance rows form of list row `r`.
    void openRows(int r = 1)
    {
        clickAccept(r, MsgResult::Yes, MsgResult::Yes);
        ASSERT_TRUE(transport().visible());
        transport().bottone[1].click();
        ASSERT_TRUE(rows().visible());
    }
};
