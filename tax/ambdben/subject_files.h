#pragma once
// The archives the goods-granted program holds open from its start to its end, opened shared
// on the company folder: the counters (slot 22 counts the subjects), the subjects, their name
// index and their goods, 200 slots a subject. The register and the outputs read and write the
// goods through the block routines below; nothing else writes `ambrelo.ben`.

#include "common/archives/counters_file.h"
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

inline constexpr int slotBeni = RecBene::slotsPerSubject;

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

// The goods block of a subject: slot 1 .. 200 in [0 .. 199].
using BloccoBeni = std::array<RecBene, slotBeni>;

// Record of slot s (1 .. 200) of the subject with record number n.
inline long recordBene(long n, int s)
{
    return (n - 1) * slotBeni + s;
}

// A slot holds a good when the numeric value of `utilizzo` is above 0.
bool inUso(const RecBene& b);
// Whether a good goes into the communication, the print and the export: marked and in use.
bool elencato(const RecBene& b);

// The blank good: spaces in the texts, "0" in the four codes.
RecBene beneVuoto();

// Reads the 200 slots of subject n in one run; false when they cannot be read (the error in
// the archive's Err names the file); slots past the end of the file are blank.
bool leggiblocco(SubjectFiles& f, long n, BloccoBeni& out);
// The first slot, walking from 1, that holds no good; 0 when all 200 hold one.
int slotLibero(const BloccoBeni& b);

// Writes the 200 slots of subject n blank, in one write (a subject stored over a deleted one
// gets none of its goods). False with the error in the archive's Err.
[[nodiscard]] bool svuotablocco(SubjectFiles& f, long n);

// Stores a new good into slot `slot` of subject n: under the lock of the block the slot is read
// again and must still be free (another program may have taken it meanwhile). Written, or
// Conflict when the slot is taken, or Failed.
[[nodiscard]] vb::SaveStatus salvabenenuovo(SubjectFiles& f, long n, int slot, const RecBene& b);

// Writes back a stored good changed on the form: under the lock of the block, only the fields
// changed from `loaded` are put over the record as the file now holds it.
[[nodiscard]] vb::SaveStatus salvabene(SubjectFiles& f, long n, int slot, RecBene& loaded,
                                       RecBene& edited);

// Deletes the good of `slot` of subject n and closes the block up: under the lock of the
// block the slots after it move down by one, in order, and the last slot is written blank.
// The slots in use stay 1 .. k without a gap. False with the error in the archive's Err.
[[nodiscard]] bool eliminabene(SubjectFiles& f, long n, int slot);

} // namespace ambdben
