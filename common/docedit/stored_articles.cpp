#include "common/docedit/stored_articles.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/counters.h"
#include "platform/forms/application.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"

#include <cstdint>
#include <cstring>

namespace amb::docedit {

namespace {

constexpr size_t articleLength = 327;
constexpr size_t deletionOffset = 325;

} // namespace

std::vector<std::string> storedArticleEntries(vb::RandomFile& blocks,
                                              archives::CountersFile& counters, int blanks,
                                              EntryOrder order)
{
    std::vector<std::string> out;
    const long n = counters.read(records::CounterSlot::Articoli).count;
    const long blockCount = n / articleBlockRecords + 1;
    const std::string tail(static_cast<size_t>(blanks), ' ');
    for (long b = 1; b <= blockCount; ++b) {
        const std::string block = blocks.read(b);
        for (size_t j = 0; j < articleBlockRecords; ++j) {
            const char* rec = block.data() + j * articleLength;
            int16_t deleted = 0;
            std::memcpy(&deleted, rec + deletionOffset, 2);
            const std::string code = vb::fromCp1252(std::string_view(rec, 15));
            if (deleted != 0 || filtratesto(code).empty())
                continue;
            const long m = (b - 1) * articleBlockRecords + static_cast<long>(j) + 1;
            const std::string description = vb::fromCp1252(std::string_view(rec + 15, 40));
            const std::string head = order == EntryOrder::ByDescription
                                         ? description + " - " + code
                                         : code + " - " + description;
            out.push_back(head + tail + " " + std::to_string(m));
        }
    }
    return out;
}

void caricaarticoli(forms::ListControl& list, vb::RandomFile& blocks,
                    archives::CountersFile& counters, int blanks, EntryOrder order)
{
    forms::Application& app = list.form().app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    list.setItems(storedArticleEntries(blocks, counters, blanks, order));
    app.setMousePointer(forms::MousePointer::Default);
}

long entryRecord(std::string_view entry)
{
    const std::string_view last = entry.size() > 5 ? entry.substr(entry.size() - 5) : entry;
    return static_cast<long>(vb::val(last));
}

} // namespace amb::docedit
