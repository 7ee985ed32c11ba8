#pragma once
// What a print job put on paper as text: the texts drawn on its pages, in order, joined.

#include "platform/forms/printer.h"

#include <string>
#include <variant>

namespace ambtest {

inline std::string printedText(const forms::PrintJob& job)
{
    std::string out;
    for (const forms::PrintPage& page : job.pages)
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                out += t->text;
    return out;
}

} // namespace ambtest
