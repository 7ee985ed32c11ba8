// The demo's product sheet read back through the products program.
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/program.h"
#include "platform/testing/headless_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_installation.h"
#include "shell/ambdemo/testing/demo_test.h"

#include <gtest/gtest.h>

namespace {

using DemoProducts = ambdemo::testing::DemoTest;

// Finds the demo's product by name, opens its composition sheet and compares the lines with the
// demo's data, then has the price worked out from the sheet and reads it back in the product's own
// box. The demo has to be made first, because the program works on the installation's files.
TEST_F(DemoProducts, TheProductProgramShowsTheDemoSheetAndRollsItsPriceUp)
{
    makeDemo();
    {
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        ambpro::Program program(host, install, args());
        program.start();
        ambpro::Ambpro& form = program.ambpro();
        form.nome.setText(ambdemo::demoProductSheet.product);
        form.b_cerca.click();
        EXPECT_TRUE(form.Label4.visible()) << "the product mark";
        form.bottone[1].click();
        ambpro::Ambproc& editor = program.ambproc();
        EXPECT_EQ(editor.sheet(), 1);
        EXPECT_EQ(editor.artic[0].text(), "BUL-M8X40");
        EXPECT_EQ(editor.quantita[1].text(), "10");
        EXPECT_EQ(editor.ds[2].text(), "Confezione in valigetta con minuteria");
        EXPECT_TRUE(editor.ric[1].value());
        editor.comando[0].click();

        // 10 x 0.12 + 10 x 0.03 = 1.50, labour 10 %: 1.65.
        host.answerNext(forms::MsgResult::Yes);
        // The answer queued just above is used up by the question about the scope.
        form.bottone[2].click();
        form.selpre.rica[1].setValue(1);
        form.selpre.command3d6[2].click();
        EXPECT_EQ(form.Text2[13].text(), "1.65");
        // Fatal, so that the first message is not read from an empty list. The ten characters
        // compared next are exactly the length of "Clic su SI".
        ASSERT_EQ(host.messages().size(), 1u) << "only the scope question";
        EXPECT_EQ(host.messages()[0].text.substr(0, 10), "Clic su SI");
    }
}

} // namespace
