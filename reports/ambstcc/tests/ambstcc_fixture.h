#pragma once
// The customer list started on company 000 over the headless host, with customers written
// straight into the archive and its name index.

#include "reports/ambstcc/ambstcc.h"
#include "reports/ambstcc/program.h"
#include "reports/testing/program_fixture.h"

class CustomerListTest : public reportstest::ProgramTest<ambstcc::Program, ambstcc::Ambstcc,
                                                         &ambstcc::Program::ambstcc>
{
protected:
    // Column 0 of the listed rows, trimmed.
    std::vector<std::string> names() { return column(0); }
};
