#pragma once
// A test installation for the goods-granted program: subjects and goods put straight into the
// archives of company 000, and the program started over the headless host (or the desktop
// host for the tests of the real widgets).

#include "common/records/subject.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "tax/ambdben/ambcli.h"
#include "tax/ambdben/ambdben.h"
#include "tax/ambdben/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ambtest {

// Valid codes: a tax code with its check letter, VAT numbers with their check digit.
inline constexpr const char* cfPersona = "RSSMRA80A01H501U";
inline constexpr const char* pivaA = "01234567897";
inline constexpr const char* pivaB = "12345678903";

// A natural person, marked for the communication.
inline amb::records::RecSoggetto persona(const std::string& cognome, const std::string& nome)
{
    amb::records::RecSoggetto s;
    s.denominazione = cognome;
    s.nomepersona = nome;
    s.sesso = "0";
    s.comunedomicilio = "MILANO";
    s.provdomicilio = "MI";
    s.datanascita = "01/01/1980";
    s.luogonascita = "ROMA";
    s.provnascita = "RM";
    s.statoestero = "";
    s.qualifica = "0";
    s.personafisica = "1";
    s.codicefiscale = cfPersona;
    s.cfsocio = "";
    s.elencasoggetto = "1";
    return s;
}

// A company, marked for the communication.
inline amb::records::RecSoggetto societa(const std::string& nome)
{
    amb::records::RecSoggetto s;
    s.denominazione = nome;
    s.sesso = "1";
    s.comunedomicilio = "TORINO";
    s.provdomicilio = "TO";
    s.qualifica = "6";
    s.personafisica = "0";
    s.codicefiscale = pivaA;
    s.elencasoggetto = "1";
    return s;
}

// A car with its chassis, in exclusive use on free loan, marked for the communication.
inline amb::records::RecBene auto_(const std::string& descrizione = "AUTOVETTURA")
{
    amb::records::RecBene b;
    b.descrizione = descrizione;
    b.corrispettivo = "1000";
    b.valoremercato = "2000";
    b.datainizio = "01/01/2013";
    b.datafine = "31/12/2013";
    b.telaio = "ZFA12345678901234";
    b.elencabene = "1";
    b.tipobene = "0";
    b.utilizzo = "1";
    b.contratto = "0";
    return b;
}

template <class Host> class GoodsProgramOn : public ArchivesTest
{
public:
    // Subject n with its index entry at position n (the name in capitals, or as stored with
    // the mark for a deleted one); the count becomes n.
    void putSubject(long n, amb::records::RecSoggetto s, bool deleted = false, int changed = 0)
    {
        if (deleted) {
            s.denominazione = vb::chr(255) + s.denominazione;
            s.eliminato = 1;
        }
        writeRecord("ambrelo.soc", n, s);
        amb::records::RecIndiceSog e;
        e.chiave = deleted ? s.denominazione : vb::ucase(s.denominazione);
        e.numero = static_cast<int16_t>(n);
        writeRecord("ambrelo.srs", n, e);
        setCount(Slot::Soggetti, n, changed);
    }
    // Good in slot s of subject n.
    void putGood(long n, int slot, const amb::records::RecBene& b)
    {
        writeRecord("ambrelo.ben", (n - 1) * 200 + slot, b);
    }
    amb::records::RecSoggetto subject(long n)
    {
        return readRecord<amb::records::RecSoggetto>("ambrelo.soc", n);
    }
    amb::records::RecIndiceSog entry(long n)
    {
        return readRecord<amb::records::RecIndiceSog>("ambrelo.srs", n);
    }
    amb::records::RecBene good(long n, int slot)
    {
        return readRecord<amb::records::RecBene>("ambrelo.ben", (n - 1) * 200 + slot);
    }

    void startProgram()
    {
        startModule(program, host, install(), {}, Messages::Acknowledged,
                    [this](ambdben::Program& p) {
                        p.runProgram = [this](const std::string& line) {
                            pdfLines.push_back(line);
                            return vb::ProcessStatus{};
                        };
                    });
    }
    ambdben::Ambdben& form() { return program->ambdben(); }
    // The register, opened from the main window.
    ambdben::Ambcli& registro()
    {
        form().bottone[ambdben::bottoneSoci].click();
        return program->ambcli();
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }

    Host host;
    std::unique_ptr<ambdben::Program> program;
    std::vector<std::string> pdfLines;
};

using GoodsProgram = GoodsProgramOn<HeadlessHost>;

} // namespace ambtest
