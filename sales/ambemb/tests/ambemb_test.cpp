// The bank receipts program's window: the notice that this version does not carry the function.

#include "common/program/tests/notice_program_check.h"
#include "sales/ambemb/program.h"

namespace {

class NoticeWindow : public ambtest::ArchivesTest
{
};

TEST_F(NoticeWindow, SaysTheFunctionIsNotInThisVersionAndEndsOnFineLavoro)
{
    ambtest::checkNoticeProgram<ambemb::Program>(
        install(), "Emissione ricevute bancarie",
        "L'emissione delle ricevute bancarie non è disponibile in questa versione di Ambrelo");
}

} // namespace
