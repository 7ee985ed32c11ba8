#include "common/docedit/stored_articles.h"

#include "common/docedit/window_behaviour.h"
#include "common/records/counters.h"
#include "platform/forms/application.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// A text field as stored, its blanks kept, appended to `out`: plain ASCII, as most texts are,
// is its own UTF-8 and is copied as it is; any other text is decoded through `decoded`.
template <auto member> void appendTextAt(const char* rec, std::string& out, std::string& decoded)
{
    const std::string_view stored(rec + offsetOf<member>(), widthOf<member>());
    if (vb::record_detail::plainAscii(stored.data(), stored.size())) {
        out.append(stored);
        return;
    }
    vb::fromCp1252(stored, decoded);
    out.append(decoded);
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
                                              EntryOrder order, std::vector<std::string> room)
{
    // The entries are made in the strings of `room` while it has them, then in new ones.
    std::vector<std::string> out = std::move(room);
    size_t listed = 0;
    const long n = counters.read(records::CounterSlot::Articoli).count;
    const long blockCount = n / articleBlockRecords + 1;
    out.reserve(static_cast<size_t>(std::max(n, 0L)));
    // The bytes of the two texts, which an entry of plain ASCII holds as they are.
    constexpr size_t textsLength =
        widthOf<&RecArticolo::codice>() + widthOf<&RecArticolo::descrizione>();
    std::string decoded;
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
            const long m = (b - 1) * articleBlockRecords + static_cast<long>(j) + 1;
            char number[24];
            const char* const numberEnd = std::to_chars(number, number + sizeof number, m).ptr;
            // "first - second", the blanks, a blank and the record number, made in one string
            // where it is kept, each text put straight into it.
            if (listed == out.size())
                out.emplace_back();
            std::string& entry = out[listed++];
            entry.clear();
            entry.reserve(textsLength + 3 + static_cast<size_t>(std::max(blanks, 0)) + 1 +
                          static_cast<size_t>(numberEnd - number));
            if (order == EntryOrder::ByDescription)
                appendTextAt<&RecArticolo::descrizione>(rec, entry, decoded);
            else
                appendTextAt<&RecArticolo::codice>(rec, entry, decoded);
            entry.append(" - ");
            if (order == EntryOrder::ByDescription)
                appendTextAt<&RecArticolo::codice>(rec, entry, decoded);
            else
                appendTextAt<&RecArticolo::descrizione>(rec, entry, decoded);
            entry.append(static_cast<size_t>(std::max(blanks, 0)), ' ');
            entry.push_back(' ');
            entry.append(number, static_cast<size_t>(numberEnd - number));
        }
    };
    // The blocks are read in runs, each run in one read into one kept buffer; the bytes past the
    // end of the file are zeros, as a block read gives them. A run that cannot be read is read
    // block by block, so that each block that fails adds nothing and records its error as before.
    // The whole runs go into memory kept from one list to the next, which keeps their length
    // (each read gives every byte of it, or zeros after the file's end), so that a list costs
    // no fill of fresh memory; a last run shorter than the others has a kept buffer of its
    // own, which the same file's next list finds at its length.
    constexpr long blocksPerRun = 50;
    const auto length = static_cast<size_t>(articleBlockLength);
    static thread_local std::string wholeRuns;
    static thread_local std::string shortRun;
    std::string block;
    for (long first = 1; first <= blockCount; first += blocksPerRun) {
        const long count = std::min(blocksPerRun, blockCount - first + 1);
        std::string& run = count == blocksPerRun ? wholeRuns : shortRun;
        if (blocks.tryReadRun(first, count, run)) {
            run.resize(static_cast<size_t>(count) * length, '\0');
            for (long b = first; b < first + count; ++b)
                listBlock(
                    std::string_view(run).substr(static_cast<size_t>(b - first) * length, length),
                    b);
            continue;
        }
        for (long b = first; b < first + count; ++b) {
            blocks.read(b, block);
            listBlock(block, b);
        }
    }
    out.resize(listed);
    return out;
}

void caricaarticoli(forms::ListControl& list, vb::RandomFile& blocks,
                    archives::CountersFile& counters, int blanks, EntryOrder order)
{
    forms::Application& app = list.form().app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    list.setItems(storedArticleEntries(blocks, counters, blanks, order, list.takeSpareItems()));
    app.setMousePointer(forms::MousePointer::Default);
}

long entryRecord(std::string_view entry)
{
    const std::string_view last = entry.size() > 5 ? entry.substr(entry.size() - 5) : entry;
    return static_cast<long>(vb::val(last));
}

} // namespace amb::docedit
