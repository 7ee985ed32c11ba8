/*
 * Merges a form's edits field by field into a record that may have changed in the file meanwhile,
 * and reads records so that an absent one can be told from a failed read.
 */
#include "platform/vb/record_save.h"

namespace vb {

std::string mergeChangedFields(std::string_view loaded, std::string_view edited,
                               std::string_view current, std::string_view currentRaw,
                               const std::vector<FieldSpan>& spans, std::vector<int>& conflicts,
                               std::string_view shown)
{
    conflicts.clear();
    std::string merged(currentRaw);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const auto at = static_cast<std::size_t>(spans[i].offset);
        const auto size = static_cast<std::size_t>(spans[i].size);
        const std::string_view mine = edited.substr(at, size);
        const std::string_view before = loaded.substr(at, size);
        if (mine == before)
            continue; // not the form's change: the file's bytes stay
        const std::string_view now = current.substr(at, size);
        if (!shown.empty() && shown.substr(at, size) == mine) {
            // The form's own rewriting of a value nobody typed: it yields to another program.
            if (now == before)
                merged.replace(at, size, mine);
            continue;
        }
        // Loaded A, edited B and current C conflict; with B already in the file both sides agree
        // and the field passes.
        if (now != before && now != mine) {
            conflicts.push_back(static_cast<int>(i));
            continue;
        }
        merged.replace(at, size, mine);
    }
    // One conflict empties the whole result, so no half-merged record is returned.
    if (!conflicts.empty())
        merged.clear();
    return merged;
}

bool readRecordChecked(RandomFile& file, long n, std::string& bytes, bool& exists)
{
    const ReadStatus status = file.read(n, bytes);
    // exists is false after a failed read too, so the return value must be checked first.
    exists = status == ReadStatus::Found;
    return status != ReadStatus::Failed;
}

} // namespace vb
