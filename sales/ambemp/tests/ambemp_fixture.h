#pragma once
// A test installation with the fee-note program started on company 000 over the headless
// host; customers and tables are put straight into the files.

#include "common/archives/code_tables.h"
#include "common/records/customer.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "sales/ambemp/ambemp.h"
#include "sales/ambemp/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class Host> class FeeProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    // From now on the print is declined whenever it is offered (no copy, so no PDF either).
    void declinePrints()
    {
        host.answerWhenShown("Iniziare la stampa?", forms::MsgResult::No);
        host.answerWhenShown("Stampa altra copia", forms::MsgResult::No);
        host.answerWhenShown("Memorizzare la parcella proforma?", forms::MsgResult::No);
    }
    ambemp::Ambemp& customers() { return program->ambemp(); }
    ambemp::Condivisi& shared() { return program->condivisi; }

    Host host;
    std::unique_ptr<ambemp::Program> program;
};

using FeeProgram = FeeProgramOn<ambtest::HeadlessHost>;
