#pragma once
// The supplier list started on company 000 over the headless host, with suppliers written
// straight into the archive and its name index.

#include "reports/ambstfc/ambstfc.h"
#include "reports/ambstfc/program.h"
#include "reports/testing/program_fixture.h"

class SupplierListTest : public reportstest::ProgramTest<ambstfc::Program, ambstfc::Ambstfc,
                                                         &ambstfc::Program::ambstfc>
{
protected:
    // Column 0 of the listed rows, trimmed.
    std::vector<std::string> names() { return column(0); }
};
