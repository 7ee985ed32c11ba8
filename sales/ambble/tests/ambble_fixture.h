#pragma once
// A test installation with the issued-DDT program on company 000: customers on the name index,
// articles, DDT records with their body files, and movements carrying a DDT's link.

#include "common/archives/rows_file.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/print_format.h"
#include "platform/vb/record_save.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ambblem.h"
#include "sales/ambble/ambbles.h"
#include "sales/ambble/ambblex.h"
#include "sales/ambble/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class Host> class DdtProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambble::Ambble& registro() { return program->ambble(); }
    ambble::Ambblex& testata() { return program->ambblex(); }
    ambble::Ambblem& righe() { return program->ambblem(); }

    // Article n with its code, stock, sales and unit weight; slot 3 counts n.
    void putArticle(long n, const std::string& codice, double disponibile, double venduta = 0,
                    double vendite = 0)
    {
        amb::records::RecArticolo a;
        a.codice = codice;
        a.descrizione = "Articolo " + codice;
        a.um = "PZ";
        a.codiceiva = 1;
        a.disponibile = disponibile;
        a.qtavenduta = venduta;
        a.importovendite = vendite;
        a.prezzo1 = 10;
        a.peso = 1.5;
        writeRecord("ambrelo.art", n, a);
        setCount(Slot::Articoli, n);
    }
    amb::records::RecArticolo article(long n)
    {
        return readRecord<amb::records::RecArticolo>("ambrelo.art", n);
    }

    // DDT record n: number, date, customer, serial, link; slot 12 counts `count`.
    amb::records::RecDdt putDdt(long n, int16_t numero, const std::string& data, int16_t cliente,
                                float serial, double link = 0, int16_t fatturare = 1,
                                long count = 0)
    {
        amb::records::RecDdt d;
        d.numero = numero;
        d.data = data;
        d.cliente = cliente;
        d.serial = serial;
        d.marcatempo = link;
        d.fatturare = fatturare;
        writeRecord("ambrelo.bol", n, d);
        amb::records::RecContatore s = counter(Slot::DocumentiTrasporto);
        s.count = static_cast<int16_t>(count > 0 ? count : std::max<long>(s.count, n));
        s.serial = std::max(s.serial, serial);
        writeCounter(Slot::DocumentiTrasporto, s);
        return d;
    }
    amb::records::RecDdt ddt(long n) { return readRecord<amb::records::RecDdt>("ambrelo.bol", n); }
    // Another desk's change of DDT record n through a register file of its own, under the
    // record's lock as the invoicing programs set their marks.
    void changeElsewhere(long n, const std::function<bool(amb::records::RecDdt&)>& how)
    {
        vb::Err err;
        vb::Archive<amb::records::RecDdt> bol(err);
        ASSERT_TRUE(bol.open(companyFile("ambrelo.bol")));
        ASSERT_TRUE(vb::updateRecord(bol, n, how));
    }

    // A body file `name` with the heading lines and one row of article `art`.
    void putBody(const std::string& name, const std::vector<std::string>& testata, int16_t art,
                 double quantita, double prezzo, bool coda = true)
    {
        amb::archives::GoodsRows b;
        b.testata = testata;
        const std::string z = vb::printNumber(0);
        for (auto& r : b.righe)
            r = {z, vb::space(15), vb::space(15), vb::space(60), vb::space(2), z, z, z, z, z};
        b.righe[0] = {vb::printNumber(art),
                      vb::space(15),
                      vb::padRight("VITE", 15),
                      vb::padRight("Vite a legno", 60),
                      "PZ",
                      z,
                      z,
                      vb::printNumber(1),
                      vb::printNumber(quantita),
                      vb::printNumber(prezzo)};
        b.coda = {"Destinazione", "", "Via Po 1", "10100",    "Torino",
                  "Vettore Uno",  "", "",         "Nota uno", "Nota due"};
        b.conCoda = coda;
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeGoodsRows(err, companyFile(name),
                                                  amb::archives::GoodsKind::Ddt, b));
    }

    // A movement of a DDT: an issue of `q` of article `art` at `p`, counted in the sales.
    void putMovement(long n, double link, int16_t art, double q, double p,
                     const std::string& data = "20240316", int16_t cliente = 1, int16_t tipo = 1,
                     int16_t annullato = 0)
    {
        amb::records::RecMovMag m;
        m.data = data;
        m.descrizione = "Vendita al banco";
        m.progressivi = 1;
        m.documento = "45";
        m.marcatempo = link;
        m.articolo = art;
        m.anagrafica = cliente;
        m.quantita = q;
        m.prezzo = p;
        m.tipo = tipo;
        m.annullato = annullato;
        writeRecord("ambrelo.mag", n, m);
        amb::records::RecContatore s = counter(Slot::MovimentiMagazzino);
        s.count = static_cast<int16_t>(std::max<long>(s.count, n));
        writeCounter(Slot::MovimentiMagazzino, s);
    }
    amb::records::RecMovMag movement(long n)
    {
        return readRecord<amb::records::RecMovMag>("ambrelo.mag", n);
    }

    // DDT 45 of 16/03/2024 of customer 1 ROSSI SRL at record 1 (serial 3, movement link `link`),
    // its body b3 with one row of 3 VITE at 10, and that row's issue at movement 1; article 1
    // VITE with 7 in stock, 3 sold for 30.
    void putIssuedDdt(double link)
    {
        putCustomer(1, "ROSSI SRL");
        putArticle(1, "VITE", 7, 3, 30);
        putDdt(1, 45, "20240316", 1, 3, link);
        putBody("b3", heading(), 1, 3, 10);
        putMovement(1, link, 1, 3, 10);
    }
    // The bytes of the files a change of a DDT writes, one after the other.
    std::string ddtFiles()
    {
        std::string all;
        for (const char* f : {"ambrelo.bol", "ambrelo.art", "ambrelo.mag", "ambrelo.tot", "b3"})
            all += readBytes(companyFile(f)) + '|';
        return all;
    }

    // The program started anew over the files `initial` kept and DDT record 1 opened for change,
    // its rows window shown.
    void openAgain(const KeptFiles& initial)
    {
        program.reset();
        putBack(initial);
        startProgram();
        clickRecord(1);
        testata().b_ins.click();
        ASSERT_TRUE(righe().visible());
    }

    // Clicks the register row holding record n.
    void clickRecord(long n)
    {
        forms::FlexGrid& g = registro().elenco;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, ambble::colonnaRecord) == std::to_string(n)) {
                g.setRow(r);
                g.Click();
                return;
            }
        ADD_FAILURE() << "no row for record " << n;
    }

    // DDT 45 of customer 1 (serial 6) linked by `link` to one movement of article 1, the program
    // started and the DDT's recovery panel opened; whether the panel shows.
    bool openLinkedDdtPanel(double link)
    {
        putCustomer(1, "ROSSI SRL");
        putArticle(1, "ART1", 10);
        putDdt(1, 45, "20240316", 1, 6, link);
        putMovement(1, link, 1, 2, 10);
        startProgram();
        clickRecord(1);
        return registro().bolel.visible();
    }

    // The heading of DDT 45 of 16/03/2024 for customer 1.
    static std::vector<std::string> heading(const std::string& line10 = "02",
                                            const std::string& causale = " 1 ")
    {
        return {" 1 ",        "45",    "16/03/2024", "2",   "12,5",
                "16/03/2024", "10:30", causale,      " 0 ", line10};
    }

    Host host;
    std::unique_ptr<ambble::Program> program;
};

using DdtProgram = DdtProgramOn<ambtest::HeadlessHost>;
