/*
 * Fills one company's subject, goods and notes archives with demonstration data, together with the
 * front page that goes with them. Subjects are added first, because the record number each one
 * receives decides which block of goods and which notes file belong to it. The archives share one
 * error object, from which the failure messages take the file name. The first failure ends the run
 * and returns its message, leaving in place what was already written.
 */
#include "shell/ambdemo/demo_goods_granted.h"

#include "common/ambnote/ambnote.h"
#include "common/ambnote/rtf_file.h"
#include "common/archives/counters_file.h"
#include "common/archives/goods_blocks.h"
#include "common/archives/goods_front_page.h"
#include "common/archives/master_archive.h"
#include "common/records/subject.h"
#include "platform/forms/rich_text.h"
#include "platform/vb/archive.h"
#include "shell/ambdemo/demo_failures.h"

#include <vector>

namespace ambdemo {

using amb::records::RecBene;
using amb::records::RecSoggetto;

namespace {

// The file recorded in the error wins over the path given by the caller, which serves only when
// the error names none. This matters for calls that work over several archives: adding a subject
// involves soc, srs and tot, yet the caller can only pass soc.
std::string failed(const vb::Err& err, const std::string& path)
{
    return "Non è stato possibile scrivere " + (err.file().empty() ? path : err.file());
}

// An empty birth date makes the subject a company: DEMO SRL gets personafisica "0" and a blank
// birthplace, while LUCA with "12/03/1975" gets "1", MILANO and MI. All the parameters are
// strings, so the compiler does not catch two swapped arguments.
RecSoggetto soggetto(const std::string& cognome, const std::string& nome, const std::string& cf,
                     const std::string& qualifica, const std::string& sesso,
                     const std::string& nascita)
{
    RecSoggetto s;
    s.denominazione = cognome;
    s.nomepersona = nome;
    s.sesso = sesso;
    s.comunedomicilio = "MILANO";
    s.provdomicilio = "MI";
    s.qualifica = qualifica;
    s.personafisica = nascita.empty() ? "0" : "1";
    s.datanascita = nascita;
    s.luogonascita = nascita.empty() ? "" : "MILANO";
    s.provnascita = nascita.empty() ? "" : "MI";
    s.codicefiscale = cf;
    s.elencasoggetto = "1";
    return s;
}

// Starts from the empty record and fills in what the goods have in common; the caller then adds
// the details of each kind, or replaces a default as it does with the boat's utilizzo.
RecBene bene(const std::string& descrizione, const std::string& tipo)
{
    RecBene b = amb::archives::beneVuoto();
    b.descrizione = descrizione;
    b.tipobene = tipo;
    b.utilizzo = "1";
    b.elencabene = "1";
    b.datainizio = "01/01/2013";
    b.datafine = "31/12/2013";
    b.corrispettivo = "1.200";
    b.valoremercato = "3.600";
    return b;
}

} // namespace

std::optional<std::string> addDemoGoodsGranted(const vb::Installation& install, int company)
{
    vb::Err err;
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    amb::archives::CountersFile tot(err);
    vb::Archive<RecSoggetto> soc(err);
    vb::Archive<amb::records::RecIndiceSog> srs(err);
    vb::Archive<RecBene> ben(err);
    if (!tot.open(path("tot")))
        return failed(err, path("tot"));
    if (!soc.open(path("soc")))
        return failed(err, path("soc"));
    if (!srs.open(path("srs")))
        return failed(err, path("srs"));
    if (!ben.open(path("ben")))
        return failed(err, path("ben"));
    amb::archives::MasterArchive<amb::archives::SubjectMaster> soggetti(soc, srs, tot);

    struct Demo
    {
        RecSoggetto s;
        std::vector<RecBene> beni;
    };
    RecBene autovettura = bene("FIAT PUNTO 1.3 MULTIJET", "0");
    autovettura.telaio = "ZFA19900001234567";
    RecBene casa = bene("APPARTAMENTO VIA ROMA 10", "4");
    casa.comune = "BERGAMO";
    casa.provincia = "BG";
    casa.foglio = "12";
    casa.particella = "345";
    casa.contratto = "3";
    casa.importofinanziamento = "600.000";
    casa.datafinanziamento = "01/02/2013";
    RecBene barca = bene("GOZZO SORRENTINO", "2");
    barca.metri = "8";
    barca.utilizzo = "2";
    RecSoggetto familiare = soggetto("BIANCHI", "ANNA", "BNCNNA78D55F205U", "3", "1",
                                     "15/04/1978");
    // The same code as LUCA's codicefiscale below; the two must change together to keep her tied
    // to him.
    familiare.cfsocio = "BNCLCU75C12F205G";
    // The goods are copied into the list here, so a later change to autovettura, casa or barca
    // would not reach the archive.
    std::vector<Demo> demo = {
        {soggetto("DEMO SRL", "", "01234567897", "6", "1", ""), {}},
        {soggetto("BIANCHI", "LUCA", "BNCLCU75C12F205G", "0", "0", "12/03/1975"),
         {autovettura, barca}},
        {familiare, {casa}},
        {soggetto("VERDI", "GIUSEPPE", "VRDGPP50A01L219G", "0", "0", "01/01/1950"), {}},
    };
    // Runs parallel to demo, since a failed add returns at once: posti[1] is LUCA and posti[3] is
    // VERDI. Reordering the list means changing those indexes.
    std::vector<amb::archives::MasterPlace> posti;
    for (const Demo& d : demo) {
        const std::optional<amb::archives::MasterPlace> at = soggetti.add(d.s);
        if (!at)
            return failed(err, path("soc"));
        // Done for subjects without goods too, and before the goods are saved into the block.
        if (!amb::archives::svuotablocco(ben, at->recordNumber))
            return failed(err, path("ben"));
        // Slots count from 1 again for each subject: LUCA's car takes 1 and his boat 2, ANNA's
        // flat takes 1.
        int slot = 1;
        for (const RecBene& b : d.beni)
            if (amb::archives::salvabenenuovo(ben, at->recordNumber, slot++, b) !=
                vb::SaveStatus::Written)
                return failed(err, path("ben"));
        posti.push_back(*at);
    }
    // A former member, deleted: kept with its record, out of the lists.
    RecSoggetto verdi;
    if (auto failure = readDemoRecord(soc, posti[3].recordNumber, verdi))
        return failure;
    if (soggetti.markDeleted(posti[3], verdi) != vb::SaveStatus::Written)
        return failed(err, path("soc"));
    // A false result alone is not a failure; it counts as one only when the error is set.
    if (!soggetti.ordinaindice() && err)
        return failed(err, path("srs"));

    // The grantor's details repeat by hand those of the first subject, including its qualifica 6,
    // and must be kept equal to them.
    amb::archives::FrontespizioBeni f;
    f.Text2[0] = "01234567897";
    f.Text2[1] = "01234567897";
    f.Text2[8] = "DEMO SRL";
    f.Text2[9] = "MILANO";
    f.Text2[10] = "MI";
    f.tiposoggetto = 6;
    f.impegno[1] = true;
    const std::string tbk = install.companyFile(company, amb::archives::fileFrontespizioBeni);
    if (!amb::archives::scrivefrontespizio(err, tbk, f))
        return failed(err, tbk);

    forms::RichText note("Il socio utilizza l'autovettura aziendale anche per uso privato; "
                         "corrispettivo annuo concordato con delibera del 10/01/2013.");
    const std::string notes = amb::ambnote::filenote(install, company, posti[1].recordNumber,
                                                     amb::ambnote::Archivio::Soggetti);
    if (!amb::ambnote::scriviprospetto(err, notes, note))
        return failed(err, notes);
    return std::nullopt;
}

} // namespace ambdemo
