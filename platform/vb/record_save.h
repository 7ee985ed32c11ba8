#pragma once
// Writing back a record a form loaded earlier, while other programs may have changed it since:
//
//     RecCliente loaded = cli.get(n);     // when the form opens
//     RecCliente edited = loaded;         // the form's boxes change `edited`
//     switch (vb::saveRecord(cli, n, loaded, edited)) {
//     case vb::SaveStatus::Written:  ...  // loaded and edited now hold what was written
//     case vb::SaveStatus::Conflict: ...  // nothing written: tell the person, keep the form
//     case vb::SaveStatus::Failed:   ...  // the error is in the archive's Err
//     }
//
// The record is locked (lockRecord) and read again under the lock. A field counts as changed
// by the form when its encoded bytes differ between the loaded and the edited record (the
// fields are those of the record's field table; an array is one field). Those fields are
// put over the record as the file now holds it; every other field keeps the file's bytes, so
// what another program wrote meanwhile stays. A field the form changed that the file holds
// with a third value (neither the loaded nor the edited one) was changed by another program
// as well: that is a conflict and nothing is written. A record lying past the end of the file
// reads as an empty record, as Archive::get gives it; a read that fails is a failure, never
// an empty record.

#include "platform/vb/archive.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace vb {

enum class SaveStatus {
    Written,  // the form's fields were put over the file's record
    Conflict, // another program changed a field the form changed too; nothing written
    Failed,   // no lock, a failed read or a failed write; the error is in the archive's Err
};

// Where one field of the field table lies in the record's bytes.
struct FieldSpan
{
    int offset = 0;
    int size = 0;
};

// The spans of R's field table, in table order.
template <class R> std::vector<FieldSpan> fieldSpans()
{
    std::vector<FieldSpan> spans;
    int offset = 0;
    std::apply(
        [&](const auto&... f) {
            ((spans.push_back({offset, f.size()}), offset += f.size()), ...);
        },
        R::fields);
    return spans;
}

// The spans of R's values: each field of the table, an array split into its elements, so that
// two programs writing two instalments of one array write two values.
template <class R> std::vector<FieldSpan> elementSpans()
{
    std::vector<FieldSpan> spans;
    int offset = 0;
    std::apply(
        [&](const auto&... f) {
            const auto add = [&](const auto& field) {
                const int each = field.size() / field.elements();
                for (int k = 0; k < field.elements(); ++k, offset += each)
                    spans.push_back({offset, each});
            };
            (add(f), ...);
        },
        R::fields);
    return spans;
}

// The field-by-field merge of three images of one record, all of one length: `loaded` as the
// form read it, `edited` as the form would write it, `current` as the file holds it now
// (`currentRaw` its bytes as read, `current` those decoded and encoded again, so that a byte
// the codec does not carry through counts as unchanged). The result is `currentRaw` with the
// fields the form changed taken from `edited`. `conflicts` gets the table positions of the
// fields the form changed that the file holds with a third value; the result is then empty.
// `shown` (when not empty) is the record as the form would write it with nothing typed (its
// own rewriting of the loaded values: a blank period written as zeros, say): a field whose
// edited bytes equal those is no change of the person's, so it is written only while the file
// still holds the loaded value and never makes a conflict.
std::string mergeChangedFields(std::string_view loaded, std::string_view edited,
                               std::string_view current, std::string_view currentRaw,
                               const std::vector<FieldSpan>& spans, std::vector<int>& conflicts,
                               std::string_view shown = {});

// `base` with each field of R's field table whose encoded bytes differ between `before` and
// `after` taken from `after`: what a form changed since it showed `before`, put over the record
// it read, so that a field it shows in its own way (a blank mark, a number with a leading
// blank) keeps its stored bytes when the person left it alone.
template <class R> R changedFieldsOver(const R& base, const R& before, const R& after)
{
    const std::string a = encodeRecord(before);
    const std::string b = encodeRecord(after);
    std::string out = encodeRecord(base);
    for (const FieldSpan& f : fieldSpans<R>()) {
        const auto at = static_cast<std::size_t>(f.offset);
        const auto n = static_cast<std::size_t>(f.size);
        if (a.compare(at, n, b, at, n) != 0)
            out.replace(at, n, b, at, n);
    }
    return decodeRecord<R>(out);
}

namespace record_detail {

// Whether texts `a` and `b` are stored alike in a text field of `width` (padded with `pad`,
// converted when `convert`), told without storing them: false when they are not, or when a
// byte of either beyond plain ASCII would have to be converted to tell.
inline bool textStoredAlike(std::string_view a, std::string_view b, std::size_t width, char pad,
                            bool convert)
{
    if (a == b)
        return true;
    const std::size_t na = std::min(a.size(), width), nb = std::min(b.size(), width);
    if (convert && !(plainAscii(a.data(), na) && plainAscii(b.data(), nb)))
        return false;
    const std::string_view shorter = na <= nb ? a.substr(0, na) : b.substr(0, nb);
    const std::string_view longer = na <= nb ? b.substr(0, nb) : a.substr(0, na);
    if (longer.substr(0, shorter.size()) != shorter)
        return false;
    return longer.find_first_not_of(pad, shorter.size()) == std::string_view::npos;
}

} // namespace record_detail

// Whether two records encode to the same bytes, told without encoding them, field by field:
// numbers equal bit for bit, texts alike up to their width and padding. False when they do not,
// or when that cannot be told so (a text beyond plain ASCII): a cheap test before encoding both.
template <class R> bool storedAlike(const R& a, const R& b)
{
    return std::apply(
        [&](const auto&... f) {
            const auto alike = [&](const auto& field) {
                const auto& x = a.*(field.member);
                const auto& y = b.*(field.member);
                using M = std::remove_cvref_t<decltype(x)>;
                if constexpr (std::is_trivially_copyable_v<M>) {
                    return std::memcmp(&x, &y, sizeof(M)) == 0;
                } else {
                    const auto width = static_cast<std::size_t>(field.width);
                    const char pad = field.convert ? ' ' : '\0';
                    if constexpr (std::is_same_v<M, std::string>) {
                        return record_detail::textStoredAlike(x, y, width, pad, field.convert);
                    } else {
                        for (std::size_t i = 0; i < x.size(); ++i)
                            if (!record_detail::textStoredAlike(x[i], y[i], width, pad,
                                                                field.convert))
                                return false;
                        return true;
                    }
                }
            };
            return (true && ... && alike(f));
        },
        R::fields);
}

// Reads record n of `file` and tells a failed read (false, error recorded in the file's Err)
// from a record past the end of the file (`exists` false, true returned). An error pending in
// the Err before the call is kept when the read succeeds.
bool readRecordChecked(RandomFile& file, long n, std::string& bytes, bool& exists);

template <class R> struct RecordSave
{
    SaveStatus status = SaveStatus::Failed;
    R written{};                // what is (to be) written: Written only
    std::string bytes;          // its bytes, the file's own where the form changed nothing
    std::vector<int> conflicts; // field table positions in conflict (Conflict only)
};

// The merge of mergeRead() below on the encodings of `loaded`, `edited` and `shown` (empty:
// none) the caller made already: `bytes`, the record as read under the lock (`exists` false:
// past the end of the file), become the bytes to write (empty on a conflict, `conflicts` then
// the fields in conflict). Written or Conflict; what is written is not decoded here.
template <class R>
SaveStatus mergeEncoded(std::string& bytes, bool exists, std::string_view loaded,
                        std::string_view edited, std::string_view shown,
                        std::vector<int>& conflicts)
{
    static const std::vector<FieldSpan> spans = fieldSpans<R>();
    const std::string current = encodeRecord(exists ? decodeRecord<R>(bytes) : R{});
    if (!exists)
        bytes = current;
    bytes = mergeChangedFields(loaded, edited, current, bytes, spans, conflicts, shown);
    return conflicts.empty() ? SaveStatus::Written : SaveStatus::Conflict;
}

// mergeChanges() below on the record's bytes as the caller read them under its lock (`exists`
// false: the record lies past the end of the file).
template <class R>
RecordSave<R> mergeRead(std::string bytes, bool exists, const R& loaded, const R& edited,
                        const R* shown = nullptr)
{
    RecordSave<R> result;
    result.bytes = std::move(bytes);
    result.status =
        mergeEncoded<R>(result.bytes, exists, encodeRecord(loaded), encodeRecord(edited),
                        shown ? encodeRecord(*shown) : std::string(), result.conflicts);
    if (result.status == SaveStatus::Written)
        result.written = decodeRecord<R>(result.bytes);
    return result;
}

// The merge of saveChanges() without the lock and the write, for a save of several records
// that takes their locks first and writes only when none of them is in conflict: record n
// read again (the caller holds its lock) with the fields the form changed put over it.
// Status Written means ready to be written by writeMerged().
template <class R>
RecordSave<R> mergeChanges(Archive<R>& archive, long n, const R& loaded, const R& edited,
                           const R* shown = nullptr)
{
    RecordSave<R> result;
    bool exists = false;
    if (!readRecordChecked(archive.file(), n, result.bytes, exists))
        return result;
    return mergeRead<R>(std::move(result.bytes), exists, loaded, edited, shown);
}

// Writes what mergeChanges() made ready; a failed write turns its status to Failed.
template <class R> bool writeMerged(Archive<R>& archive, long n, RecordSave<R>& merged)
{
    if (merged.status != SaveStatus::Written)
        return false;
    if (archive.file().write(n, merged.bytes))
        return true;
    merged.status = SaveStatus::Failed;
    return false;
}

// Writes the fields the form changed from `loaded` to `edited` over record n as read again
// under its lock, as described above. Nothing is written on a conflict or a failure.
template <class R>
RecordSave<R> saveChanges(Archive<R>& archive, long n, const R& loaded, const R& edited,
                          LockWait wait = {})
{
    const FileLock lock = lockRecord(archive, n, wait);
    if (!lock.locked())
        return {};
    RecordSave<R> result = mergeChanges(archive, n, loaded, edited);
    writeMerged(archive, n, result);
    return result;
}

// saveRecord() for two records a form loaded and saves together (an invoice's two records):
// both are locked and merged first, and written only when neither is in conflict. Written:
// all four hold what was written. A failed write of the second record leaves the first
// written; the error (naming the file) is in the archives' Err either way. `shownFirst` and
// `shownSecond` (when given) are the records as the form would write them with nothing typed,
// as mergeChangedFields() takes them.
template <class A, class B>
SaveStatus saveRecordPair(Archive<A>& first, long firstNumber, A& loadedFirst, A& editedFirst,
                          Archive<B>& second, long secondNumber, B& loadedSecond, B& editedSecond,
                          const A* shownFirst = nullptr, const B* shownSecond = nullptr)
{
    const FileLock firstLock = lockRecord(first, firstNumber);
    if (!firstLock.locked())
        return SaveStatus::Failed;
    const FileLock secondLock = lockRecord(second, secondNumber);
    if (!secondLock.locked())
        return SaveStatus::Failed;
    RecordSave<A> a = mergeChanges(first, firstNumber, loadedFirst, editedFirst, shownFirst);
    if (a.status != SaveStatus::Written)
        return a.status;
    RecordSave<B> b = mergeChanges(second, secondNumber, loadedSecond, editedSecond, shownSecond);
    if (b.status != SaveStatus::Written)
        return b.status;
    if (!writeMerged(first, firstNumber, a))
        return SaveStatus::Failed;
    editedFirst = a.written;
    loadedFirst = std::move(a.written);
    if (!writeMerged(second, secondNumber, b))
        return SaveStatus::Failed;
    editedSecond = b.written;
    loadedSecond = std::move(b.written);
    return SaveStatus::Written;
}

// Changes record n where nothing was loaded before: under the record's lock the record is read
// (an empty record past the end of the file), `change` is applied to it and it is written
// back, so that a program changing the same record at once is never overwritten. False, with
// the error in the archive's Err, when the lock, the read or the write failed, or when
// `change` returned false (nothing is written then).
template <class R, class F>
bool updateRecord(Archive<R>& archive, long n, F&& change, LockWait wait = {})
{
    const FileLock lock = lockRecord(archive, n, wait);
    if (!lock.locked())
        return false;
    std::string bytes;
    bool exists = false;
    if (!readRecordChecked(archive.file(), n, bytes, exists))
        return false;
    R record = exists ? decodeRecord<R>(bytes) : R{};
    if (!change(record))
        return false;
    return archive.put(n, record);
}

// saveChanges() for a form that keeps the record as loaded beside the one it edits: when the
// record is written, both become what was written, so that a second save starts from it.
// On a conflict or a failure both are left as they were.
template <class R>
SaveStatus saveRecord(Archive<R>& archive, long n, R& loaded, R& edited, LockWait wait = {})
{
    RecordSave<R> saved = saveChanges(archive, n, loaded, edited, wait);
    if (saved.status == SaveStatus::Written) {
        edited = saved.written;
        loaded = std::move(saved.written);
    }
    return saved.status;
}

} // namespace vb
