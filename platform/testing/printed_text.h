#pragma once
// What a print job put on paper as text: the texts drawn on its pages, in order, joined; or one
// string a page, each text trimmed and followed by "|", to find a whole text on a given sheet.

#include "platform/forms/printer.h"
#include "platform/vb/strings.h"

#include <string>
#include <variant>
#include <vector>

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

inline std::vector<std::string> printedPages(const forms::PrintJob& job)
{
    std::vector<std::string> pages;
    for (const forms::PrintPage& page : job.pages) {
        pages.emplace_back();
        for (const forms::PrintOp& op : page.ops)
            if (const auto* t = std::get_if<forms::TextOp>(&op))
                pages.back() += vb::trim(t->text) + "|";
    }
    return pages;
}

} // namespace ambtest
