// The compaction of the processing archive from the register's link: the deleted entries go,
// the others move down, whatever a crash, a power cut or a failing disk stops it at.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/archives/order_archive.h"
#include "common/testing/blocks_in_force.h"
#include "platform/testing/kill_points.h"

#include <algorithm>

namespace {

using amb::records::RecRigaOrd;
using forms::MsgResult;

class ProcessingCompaction : public LavProgram
{
protected:
    void SetUp() override
    {
        LavProgram::SetUp();
        putCustomer(1, "ROSSI MARIO");
        // Only the first record of each block: entries L1 .. L5, the 2nd and the 4th deleted.
        for (long n = 1; n <= 5; ++n) {
            RecRigaOrd r;
            r.numero = "L" + std::to_string(n);
            r.data = "20240315";
            r.cliente = 1;
            r.eliminato = n == 2 || n == 4 ? 1 : 0;
            writeRecord("ambrelo.lav", amb::archives::primorecordordine(n), r);
        }
        setCount(Slot::ContiLavorazione, 5);
    }
    // The entries not deleted under the count, by number, sorted.
    std::vector<std::string> entries()
    {
        return ambtest::blocksInForce<RecRigaOrd>(companyFile("ambrelo.lav"),
                                                  counter(Slot::ContiLavorazione).count,
                                                  amb::archives::primorecordordine);
    }
};

// The compaction killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: each entry that stays is in the archive once under its count,
// and the compaction made again leaves them in order.
TEST_F(ProcessingCompaction, ACompactionKilledAnywhereLeavesEachEntryOnce)
{
    const std::vector<std::string> kept = {"L1", "L3", "L5"};
    const auto prepare = [&] {
        startProgram();
        host.answerNext(MsgResult::No, "Eliminare anche le lavorazioni evase?");
        host.answerNext(MsgResult::Yes, "Confermi?");
    };
    const auto work = [&] {
        list().srtt[1].click();
        return counter(Slot::ContiLavorazione).count == 3 && cell(3, 1) == "L5";
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        EXPECT_EQ(entries(), kept);
        prepare();
        EXPECT_TRUE(work()) << cell(3, 1);
        program.reset();
    });
    // The work copy, its rename, the count.
    EXPECT_GE(changes, 3);
}

} // namespace
