// The creation stamp and the due dates of the invoices a definitive run stores, checked against
// the calendar and the date-time arithmetic of python3 as well as against dates worked out by
// hand.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/records/invoice.h"
#include "common/testing/python_due_dates.h"
#include "common/testing/python_stamps.h"
#include "platform/testing/outside_tools.h"

#include <vector>

namespace {

using amb::records::RecFattura;

TEST_F(EmxProgram, StampsAndDueDatesOfTheStoredInvoicesFollowTheCalendar)
{
    struct Case
    {
        const char* what;
        int d, m, y;
        std::array<int, 6> mesi;
        bool fineMese;
        int giorni;
        std::vector<std::string> scadenze; // as stored, ddmmyyyy
    };
    const Case cases[] = {
        {"end of month, the 10th of the next", 15, 11, 2015, {1}, true, 10, {"10012016"}},
        {"31 January plus a month", 31, 1, 2015, {1}, false, 0, {"28022015"}},
        {"leap year, two instalments", 31, 1, 2016, {1, 2}, false, 0, {"29022016", "31032016"}},
        {"days past the month's end take its last", 30, 12, 2015, {1}, true, 30, {"29022016"}},
        {"end of this month", 5, 3, 2015, {0}, true, 0, {"31032015"}},
    };
    std::vector<ambtest::PythonDueDate> python;
    std::vector<ambtest::PythonStamp> stamps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        const vb::Date oggi = vb::Date::fromDmy(c.d, c.m, c.y);
        ASSERT_TRUE(vb::setWorkingDate(err, install(), oggi));
        writeTables([&](amb::archives::CodeTables& t) {
            amb::archives::PaymentRule rule;
            rule.mesi = c.mesi;
            rule.fineMese = c.fineMese;
            rule.giorni = c.giorni;
            t.setPaymentTerm(3, {"TERMINE", amb::archives::CodeTables::formatRule(rule)});
        });
        putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& r) { r.pagamento = 3; });
        putDdt(1, 12, 1, {row("VITE", "1", "100", "13")}, oggi.ymd());
        startProgram();
        const vb::TimeOfDay before = vb::TimeOfDay::systemNow();
        runDefinitive();
        const vb::TimeOfDay after = vb::TimeOfDay::systemNow();
        ASSERT_EQ(counter(Slot::FattureEmesse).count, 1);

        const RecFattura h = readRecord<RecFattura>("ambrelo.fte", 1);
        for (size_t i = 0; i < h.scadenza.size(); ++i)
            EXPECT_EQ(h.scadenza[i], i < c.scadenze.size() ? c.scadenze[i] : "        ") << i;
        // The stamp: the issue day's serial and the time of the save.
        EXPECT_GE(h.marcatempo, vb::dateTimeSerial(oggi, before));
        EXPECT_LE(h.marcatempo, vb::dateTimeSerial(oggi, after) + 1.0 / 86400);

        for (size_t i = 0; i < c.scadenze.size(); ++i) {
            const std::string& e = c.scadenze[i];
            python.push_back({c.d, c.m, c.y, c.mesi[i], c.fineMese, c.giorni,
                              e.substr(0, 2) + "/" + e.substr(2, 2) + "/" + e.substr(4)});
        }
        stamps.push_back({h.marcatempo, oggi.ymd(), before, after});

        program.reset();
        writeBytes(companyFile("ambrelo.fte"), "");
        writeBytes(companyFile("ambrelo.f2e"), "");
        setCount(Slot::FattureEmesse, 0);
    }
    if (!ambtest::useTool(ambtest::systemPython))
        return;
    const auto bad = ambtest::pythonDueDates(python, false);
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
    // A stamp: days from 30/12/1899 with the time of day as their fraction, on the issue day,
    // within the run (to the second).
    EXPECT_EQ(ambtest::pythonStampFaults(stamps), "ok");
}

} // namespace
