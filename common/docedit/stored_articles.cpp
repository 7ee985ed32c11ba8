#include "common/docedit/stored_articles.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/counters.h"
#include "platform/forms/application.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"

#include <algorithm>
#include <array>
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

// Whether filtratesto keeps anything of a stored text, told from its bytes: every byte decodes
// to one character on its own, so the text keeps something when one of its bytes would be kept
// alone. Each byte's answer is worked out once by filtratesto itself.
bool keepsPrintable(std::string_view stored)
{
    static const std::array<bool, 256> kept = [] {
        std::array<bool, 256> k{};
        for (size_t b = 0; b < k.size(); ++b)
            k[b] = !filtratesto(vb::fromCp1252(std::string(1, static_cast<char>(b)))).empty();
        return k;
    }();
    return std::any_of(stored.begin(), stored.end(),
                       [](char c) { return kept[static_cast<unsigned char>(c)]; });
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
    const auto listBlock = [&](std::string_view block, long b) {
        for (size_t j = 0; j < articleBlockRecords; ++j) {
            const char* rec = block.data() + j * articleLength;
            int16_t deleted = 0;
            static_assert(std::is_same_v<vb::MemberType<&RecArticolo::eliminato>, int16_t>);
            std::memcpy(&deleted, rec + offsetOf<&RecArticolo::eliminato>(), sizeof deleted);
            if (deleted != 0)
                continue;
            if (!keepsPrintable(std::string_view(rec + offsetOf<&RecArticolo::codice>(),
                                                 widthOf<&RecArticolo::codice>())))
                continue;
            textAt<&RecArticolo::codice>(rec, code);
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
    };
    // The blocks are read in runs, each run in one read into one kept buffer; the bytes past the
    // end of the file are zeros, as a block read gives them. A run that cannot be read is read
    // block by block, so that each block that fails adds nothing and records its error as before.
    constexpr long blocksPerRun = 50;
    const auto length = static_cast<size_t>(articleBlockLength);
    std::string run, block;
    for (long first = 1; first <= blockCount; first += blocksPerRun) {
        const long count = std::min(blocksPerRun, blockCount - first + 1);
        if (blocks.tryReadRun(first, count, run)) {
            run.resize(static_cast<size_t>(count) * length, '\0');
            for (long b = first; b < first + count; ++b)
                listBlock(std::string_view(run).substr(static_cast<size_t>(b - first) * length,
                                                       length),
                          b);
            continue;
        }
        for (long b = first; b < first + count; ++b) {
            blocks.read(b, block);
            listBlock(block, b);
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
