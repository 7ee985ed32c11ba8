// The customers' account codes check on a new user's demo installation, on the Qt host: the
// demo's customers with their accounts, a name range typed, and the list made a PDF.
#include "reports/testing/codes_check_demo_qt.h"

#include "reports/ambstck/program.h"

using DemoCustomerCodesQt = reportstest::DemoCodesCheckQt<ambstck::Program>;

TEST_F(DemoCustomerCodesQt, ANewUserChecksTheCustomersAccountsAndMakesThePdf)
{
    checkAndPrint(&ambstck::Program::ambstck, "controllocodiciclienti.pdf",
                  "Controllo codici contabili clienti");
}
