// The settings files of the program folder and the printing templates are read whole within a
// settings file's bound (1 MiB): whoever can write the shared folder can make one of them huge,
// and each program reads them at its start or at every printout.

#include "shell/ambrelo/tests/shell_fixture.h"

#include "common/archives/global_settings.h"
#include "common/layouts/document_kinds.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/label_file.h"
#include "common/layouts/layout_file.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"
#include "shell/ambrelo/background.h"
#include "shell/company/backup_reminders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using shelltest::ShellTest;

// Each file as its own writer writes it, then blanks after its last line up to a length: a file
// of the bound is read as it stands, one byte longer is refused before anything is read and the
// reader gives what it gives without the file.
TEST_F(ShellTest, EachSettingsFileAndPrintingTemplateIsReadWithinASettingsFilesBound)
{
    namespace layouts = amb::layouts;
    const vb::Date day = vb::Date::fromDmy(5, 3, 2024);
    struct Case
    {
        const char* what;
        std::string file;
        std::function<bool(vb::Err&)> write;
        std::function<bool()> read; // whether the reader took the file's values
    };
    const std::string grid = companyFile(layouts::gridFileName(1));
    const std::string layout = companyFile(layouts::layoutFileName(1));
    const std::string label = programFile(layouts::labelFileName(1));
    const std::string eur = programFile("ambrelo.eur");
    const Case cases[] = {
        {"currency settings", eur,
         [&](vb::Err&) {
             amb::archives::GlobalSettings g;
             g.valutaEuro = "EUX";
             return g.write(eur);
         },
         [&] {
             amb::archives::GlobalSettings g;
             vb::Err err;
             const bool complete = g.read(eur, err);
             err.dismiss("the defaults tell");
             return complete && g.valutaEuro == "EUX";
         }},
        {"backup reminders", programFile("ambrelo.pry"),
         [&](vb::Err& err) {
             return amb::company::writeBackupReminders(err, install(),
                                                       {"0", "1", "30", "7", "", ""});
         },
         [&] { return amb::company::readBackupReminders(install()).linesRead == 6; }},
        {"own background", programFile("ambrelo.bgr"),
         [&](vb::Err&) { return ambrelo::writeBackground(install(), "0", "", 255); },
         [&] {
             const ambrelo::BackgroundChoice b = ambrelo::readBackground(install());
             return b.read && b.colorRead && b.color == 255;
         }},
        {"working date", vb::workingDateFile(install()),
         [&](vb::Err& err) { return vb::setWorkingDate(err, install(), day); },
         [&] { return vb::today(install()) == day; }},
        {"document layout", layout,
         [&](vb::Err& err) { return layouts::writeLayout(err, layout, layouts::Layout{}); },
         [&] { return layouts::readLayout(layout).complete; }},
        {"form grid", grid,
         [&](vb::Err& err) {
             return layouts::writeGrid(err, grid, layouts::Grid{}, layouts::NumberForm::Window);
         },
         [&] { return layouts::readGrid(grid).complete; }},
        {"label layout", label,
         [&](vb::Err& err) { return layouts::writeLabelFile(err, label, layouts::LabelLayout{}); },
         [&] { return layouts::readLabelFile(label, 1).complete; }},
    };
    for (const Case& c : cases) {
        for (const long long length : {vb::settingsFileLimit, vb::settingsFileLimit + 1}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(length));
            vb::Err err;
            ASSERT_TRUE(c.write(err)) << err.description();
            const std::string bytes = readBytes(c.file);
            ASSERT_LT(bytes.size(), static_cast<std::size_t>(length));
            writeBytes(c.file,
                       bytes + std::string(static_cast<std::size_t>(length) - bytes.size(), ' '));
            EXPECT_EQ(c.read(), length <= vb::settingsFileLimit);
        }
    }
}

} // namespace
