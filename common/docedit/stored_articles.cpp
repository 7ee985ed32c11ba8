#include "common/docedit/stored_articles.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/counters.h"
#include "platform/forms/application.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace amb::docedit {

namespace {

using records::RecArticolo;

constexpr auto articleLength = static_cast<size_t>(RecArticolo::length);

// Where a field of the article record lies in its bytes, and its width.
template <auto member> constexpr auto offsetOf()
{
    return static_cast<size_t>(vb::fieldOffset<RecArticolo, vb::fieldIndex<member>()>());
}
template <auto member> constexpr auto widthOf()
{
    return static_cast<size_t>(std::get<vb::fieldIndex<member>()>(RecArticolo::fields).size());
}

// A text field as stored, its blanks kept, into `out`.
template <auto member> void textAt(const char* rec, std::string& out)
{
    vb::fromCp1252(std::string_view(rec + offsetOf<member>(), widthOf<member>()), out);
}

} // namespace

std::vector<std::string> storedArticleEntries(vb::RandomFile& blocks,
                                              archives::CountersFile& counters, int blanks,
                                              EntryOrder order)
{
    std::vector<std::string> out;
    const long n = counters.read(records::CounterSlot::Articoli).count;
    const long blockCount = n / articleBlockRecords + 1;
    out.reserve(static_cast<size_t>(std::max(n, 0L)));
    std::string code, description;
    for (long b = 1; b <= blockCount; ++b) {
        const std::string block = blocks.read(b);
        for (size_t j = 0; j < articleBlockRecords; ++j) {
            const char* rec = block.data() + j * articleLength;
            int16_t deleted = 0;
            static_assert(std::is_same_v<vb::MemberType<&RecArticolo::eliminato>, int16_t>);
            std::memcpy(&deleted, rec + offsetOf<&RecArticolo::eliminato>(), sizeof deleted);
            if (deleted != 0)
                continue;
            textAt<&RecArticolo::codice>(rec, code);
            if (filtratesto(code).empty())
                continue;
            const long m = (b - 1) * articleBlockRecords + static_cast<long>(j) + 1;
            textAt<&RecArticolo::descrizione>(rec, description);
            const std::string& first = order == EntryOrder::ByDescription ? description : code;
            const std::string& second = order == EntryOrder::ByDescription ? code : description;
            // "first - second", the blanks, a blank and the record number, made in one string.
            std::string entry;
            entry.reserve(first.size() + second.size() + static_cast<size_t>(blanks) + 10);
            entry.append(first).append(" - ").append(second);
            entry.append(static_cast<size_t>(std::max(blanks, 0)), ' ');
            entry.push_back(' ');
            entry.append(std::to_string(m));
            out.push_back(std::move(entry));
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
