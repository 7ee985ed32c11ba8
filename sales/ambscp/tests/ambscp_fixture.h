#pragma once
// A test installation with the service sheets program started on company 000 over the headless
// host, and helpers that put customers and sheet records straight into the files.

#include "common/records/service_sheet.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "sales/ambscp/ambscp.h"
#include "sales/ambscp/ambscpt.h"
#include "sales/ambscp/ambscpx.h"
#include "sales/ambscp/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ambtest {

class ServiceSheetsTest : public ArchivesTest
{
public:
    void startProgram() { startModule(program, host, install(), {}, Messages::Acknowledged); }
    ambscp::Ambscp& main() { return program->ambscp(); }
    ambscp::Ambscpt& table() { return program->ambscpt(); }
    ambscp::Ambscpx& sheet() { return program->ambscpx(); }
    // The three customers ROSSI, BIANCHI, VERDI at records 1, 2, 3, indexed in name order.
    void threeCustomers()
    {
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "BIANCHI SRL");
        putCustomer(3, "VERDI SNC");
        putNameIndex("ambrelo.src", 1, "BIANCHI SRL", 2);
        putNameIndex("ambrelo.src", 2, "ROSSI MARIO", 1);
        putNameIndex("ambrelo.src", 3, "VERDI SNC", 3);
    }
    // Opens the sheet of the customer at name-index position `position`.
    void openSheet(int position)
    {
        main().HScroll1.setValue(position);
        main().bottone[ambscp::bottoneScheda].click();
        ASSERT_TRUE(sheet().visible());
    }

    HeadlessHost host;
    std::unique_ptr<ambscp::Program> program;
};

} // namespace ambtest
