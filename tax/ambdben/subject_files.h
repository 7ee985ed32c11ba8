#pragma once
// The archives the goods-granted program holds open from its start to its end, opened shared
// on the company folder: the counters (slot 22 counts the subjects), the subjects, their name
// index and their goods, 200 slots a subject. The register and the outputs read and write the
// goods through the block routines below; nothing else writes `ambrelo.ben`.

#include "common/archives/counters_file.h"
#include "common/archives/goods_blocks.h"
#include "common/archives/master_archive.h"
#include "common/records/subject.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"
#include "platform/vb/record_save.h"

#include <array>
#include <string>

namespace ambdben {

using amb::records::RecBene;
using amb::records::RecIndiceSog;
using amb::records::RecSoggetto;

using amb::archives::BloccoBeni;
using amb::archives::beneVuoto;
using amb::archives::elencato;
using amb::archives::inUso;
using amb::archives::leggiblocco;
using amb::archives::recordBene;
using amb::archives::salvabene;
using amb::archives::salvabenenuovo;
using amb::archives::slotBeni;
using amb::archives::slotLibero;
using amb::archives::svuotablocco;

// The kinds of subject (`qualifica` 0 .. 9), as the lists of both windows show them.
inline constexpr std::array<const char*, 10> qualificheSoggetto{
    "Utilizzatore: Soci di società/enti privati di tipo associativo che svolgono attività "
    "commerciale",
    "Utilizzatore: Familiari dell'imprenditore individuale",
    "Utilizzatore: Soggetto che utilizza nella sfera privata beni della sua impresa commerciale",
    "Utilizzatore: Familiari di soci di società/enti privati di tipo associativo che svolgono "
    "attività commerciale",
    "Concedente: Imprenditore individuale",
    "Concedente: Società di persone",
    "Concedente: Società di capitali",
    "Concedente: Società cooperative",
    "Concedente: Stabili organizzazioni di società non residenti",
    "Concedente: Enti privati di tipo associativo"};

struct SubjectFiles
{
    explicit SubjectFiles(vb::Err& e)
        : err(e), tot(e), soc(e), srs(e), ben(e), soggetti(soc, srs, tot)
    {
    }
    // Opens the four archives of the company (a missing file is created empty by the open;
    // errors are recorded and said at the first read or write that needs the file).
    void open(const vb::Installation& install, int company);
    void close();

    vb::Err& err;
    amb::archives::CountersFile tot;
    vb::Archive<RecSoggetto> soc;
    vb::Archive<RecIndiceSog> srs;
    vb::Archive<RecBene> ben;
    amb::archives::MasterArchive<amb::archives::SubjectMaster> soggetti;
};

} // namespace ambdben
