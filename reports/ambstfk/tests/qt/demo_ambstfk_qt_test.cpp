// The suppliers' account codes check on a new user's demo installation, on the Qt host: the
// demo's suppliers with their accounts, a name range typed, and the list made a PDF.
#include "reports/testing/codes_check_demo_qt.h"

#include "reports/ambstfk/program.h"

using DemoSupplierCodesQt = reportstest::DemoCodesCheckQt<ambstfk::Program>;

TEST_F(DemoSupplierCodesQt, ANewUserChecksTheSuppliersAccountsAndMakesThePdf)
{
    checkAndPrint(&ambstfk::Program::ambstfk, "codicicontabilifornitori.pdf",
                  "Controllo codici contabili fornitori");
}
