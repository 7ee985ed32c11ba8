#pragma once
// The close box of a new document's header, which the register opens: it goes back to the
// register, asking first while the document's boxes were typed; it asks nothing when they were
// not, and the next new document starts afresh.
//
//     EXPECT_EQ(ambtest::newHeaderCloseFaults(header(), list(), [&] { list().bottone[2].click(); },
//                                             host),
//               std::vector<std::string>{});

#include "common/docheader/doc_header.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/headless_host.h"

#include <functional>
#include <string>
#include <vector>

namespace ambtest {

inline std::vector<std::string> newHeaderCloseFaults(amb::docheader::DocHeader& header,
                                                     forms::Form& opener,
                                                     const std::function<void()>& open,
                                                     HeadlessHost& host)
{
    open();
    if (!header.visible())
        return {header.name() + " does not open"};
    // A reference typed beside what the sweep types, which the next new document must not keep.
    header.Text3[3].setText("RIFERIMENTO");
    const size_t asked = host.messages().size();
    std::vector<std::string> faults = closeBoxFaults(header, opener, host);
    if (host.messages().size() == asked)
        faults.push_back(header.name() + " asks nothing when its boxes were typed");

    open();
    if (header.Text3[3].text() != "")
        faults.push_back(header.name() + " keeps the references typed for the document before");
    const size_t before = host.messages().size();
    header.userClose();
    if (host.messages().size() != before)
        faults.push_back(header.name() + " asks when nothing was typed");
    if (header.visible() || !opener.visible())
        faults.push_back(header.name() + " does not go back to " + opener.name());
    return faults;
}

} // namespace ambtest
