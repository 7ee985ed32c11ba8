// The counter sales program's window: the notice that this version does not carry the function.

#include "common/program/tests/notice_program_check.h"
#include "sales/ambrca/program.h"

namespace {

class NoticeWindow : public ambtest::ArchivesTest
{
};

TEST_F(NoticeWindow, SaysTheFunctionIsNotInThisVersionAndEndsOnFineLavoro)
{
    ambtest::checkNoticeProgram<ambrca::Program>(
        install(), "Vendita al banco",
        "La vendita al banco non è disponibile in questa versione di Ambrelo");
}

} // namespace
