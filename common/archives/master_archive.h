#pragma once
// The protocols shared by the indexed master archives: customers, suppliers, agents,
// goods-granted subjects and the articles with their code index. Each is an archive of
// records with a name, a deletion mark and a name index whose entries carry a key and the
// record number; one counters slot holds the count of both and the flag that the index must
// be sorted.
//
//     vb::Err err;
//     vb::Archive<RecCliente> cli(err);  cli.open(install.companyFile(code, "ambrelo.cli"));
//     vb::Archive<RecIndice> src(err);   src.open(install.companyFile(code, "ambrelo.src"));
//     CountersFile tot(err);             tot.open(install.companyFile(code, "ambrelo.tot"));
//     MasterArchive<CustomerMaster> customers(cli, src, tot);
//     auto at = customers.add(record);           // reuses the first deleted slot, else count + 1
//     if (!customers.ordinaindice() && err) ...  // sorts when the changed flag is set
//
// A deleted record keeps its place: the deletion flag is 1 and the deletion mark (character
// 255) stands in front of its name and index key; recovering takes the mark away. Records
// never move: the index alone gives the name order. The counters slot is changed under its
// lock (CountersFile::update), so two programs adding at once never take the same slot.
// The programs' own checks (documents that refer to a customer, questions to the user) are
// theirs: these protocols only write.

#include "common/archives/counters_file.h"
#include "common/archives/index_sort.h"
#include "common/records/agent.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/records/subject.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/record_save.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace amb::archives {

// The deletion mark, first character of a deleted record's name and key.
inline const std::string deletionMark = vb::chr(255);

// How each master names its fields.
struct CustomerMaster
{
    using Record = records::RecCliente;
    using Entry = records::RecIndice;
    static constexpr records::CounterSlot slot = records::CounterSlot::Clienti;
    static constexpr int nameWidth = 40;
    // The reorder writes a deleted record's key as stored, a live one's in upper case.
    static constexpr bool reorderUpperCasesDeleted = false;
    static std::string& name(Record& r) { return r.ragsoc1; }
    static int16_t& deleted(Record& r) { return r.eliminato; }
    static constexpr auto keyMember = &Entry::chiave;
    static std::string& key(Entry& e) { return e.*keyMember; }
    static constexpr auto numberMember = &Entry::numrec;
    static int16_t& number(Entry& e) { return e.*numberMember; }
};

struct SupplierMaster
{
    using Record = records::RecFornitore;
    using Entry = records::RecIndice;
    static constexpr records::CounterSlot slot = records::CounterSlot::Fornitori;
    static constexpr int nameWidth = 40;
    static constexpr bool reorderUpperCasesDeleted = false;
    static std::string& name(Record& r) { return r.nome; }
    static int16_t& deleted(Record& r) { return r.eliminato; }
    static constexpr auto keyMember = &Entry::chiave;
    static std::string& key(Entry& e) { return e.*keyMember; }
    static constexpr auto numberMember = &Entry::numrec;
    static int16_t& number(Entry& e) { return e.*numberMember; }
};

struct AgentMaster
{
    using Record = records::RecAgente;
    using Entry = records::RecIndice;
    static constexpr records::CounterSlot slot = records::CounterSlot::Agenti;
    static constexpr int nameWidth = 40;
    // The agents' reorder upper-cases every key, the deleted ones included.
    static constexpr bool reorderUpperCasesDeleted = true;
    static std::string& name(Record& r) { return r.nome; }
    static int16_t& deleted(Record& r) { return r.eliminato; }
    static constexpr auto keyMember = &Entry::chiave;
    static std::string& key(Entry& e) { return e.*keyMember; }
    static constexpr auto numberMember = &Entry::numrec;
    static int16_t& number(Entry& e) { return e.*numberMember; }
};

// The article archive with its code index: the code is the name (a deleted code keeps the
// mark and its first 14 characters). The caller writes the article's extended description at
// the same record number; the barcode index is rebuilt apart (article_indexes.h).
struct ArticleMaster
{
    using Record = records::RecArticolo;
    using Entry = records::RecIndiceCod;
    static constexpr records::CounterSlot slot = records::CounterSlot::Articoli;
    static constexpr int nameWidth = 15;
    static constexpr bool reorderUpperCasesDeleted = false;
    static std::string& name(Record& r) { return r.codice; }
    static int16_t& deleted(Record& r) { return r.eliminato; }
    static constexpr auto keyMember = &Entry::codice;
    static std::string& key(Entry& e) { return e.*keyMember; }
    static constexpr auto numberMember = &Entry::record;
    static int16_t& number(Entry& e) { return e.*numberMember; }
};

// A subject stored over a deleted one takes its record number and so its goods block: the
// caller writes the 200 goods slots of the new subject blank. A deleted name keeps all its
// characters: the mark goes in front of a name shorter than the field only, and the key of
// a deleted subject always begins with the mark (cut to the key's width).
struct SubjectMaster
{
    static constexpr bool markKeepsWholeName = true;
    using Record = records::RecSoggetto;
    using Entry = records::RecIndiceSog;
    static constexpr records::CounterSlot slot = records::CounterSlot::Soggetti;
    static constexpr int nameWidth = 60;
    static constexpr bool reorderUpperCasesDeleted = false;
    static std::string& name(Record& r) { return r.denominazione; }
    static int16_t& deleted(Record& r) { return r.eliminato; }
    static constexpr auto keyMember = &Entry::chiave;
    static std::string& key(Entry& e) { return e.*keyMember; }
    static constexpr auto numberMember = &Entry::numero;
    static int16_t& number(Entry& e) { return e.*numberMember; }
};

// Where a record stands: its index position and its record number.
struct MasterPlace
{
    long position = 0;
    long recordNumber = 0;
};

template <class M> class MasterArchive
{
public:
    using Record = typename M::Record;
    using Entry = typename M::Entry;

    MasterArchive(vb::Archive<Record>& records, vb::Archive<Entry>& index, CountersFile& counters)
        : records_(records), index_(index), counters_(counters)
    {
    }

    long count() { return counters_.read(M::slot).count; }
    bool needsSort() { return counters_.read(M::slot).changed != 0; }

    // The entry at an index position, a record by its number and the record an entry points
    // to.
    Entry entry(long position) { return index_.get(position); }
    Record get(long recordNumber) { return records_.get(recordNumber); }
    // The records' archive itself, for a writer of another archive that changes its figures.
    vb::Archive<Record>& records() { return records_; }
    Record recordAt(long position)
    {
        Entry e = index_.get(position);
        return records_.get(M::number(e));
    }
    // The members named of recordAt(position) into `record`, its other members left as they
    // are: the same two reads, only the entry's record number and those members decoded, for
    // a pass over the positions that looks at a member or two of each record.
    template <auto... members> void recordAt(long position, Record& record)
    {
        Entry e{};
        (void)index_.template readMembers<M::numberMember>(position, e, entryBytes_);
        (void)records_.template readMembers<members...>(M::number(e), record, recordBytes_);
    }
    // The same telling a read that failed (the error in the archives' Err) from a record past
    // the end (an empty one).
    [[nodiscard]] vb::ReadStatus readEntry(long position, Entry& e)
    {
        return index_.read(position, e);
    }
    [[nodiscard]] vb::ReadStatus read(long recordNumber, Record& r)
    {
        return records_.read(recordNumber, r);
    }

    // The first index position, walking from 1 to the count, whose key begins with the
    // deletion mark; 0 when there is none.
    long cercanome() { return findFirstDeletedUpTo(count()); }

    // Stores a new record, live: over the record of the first deleted entry in index order
    // when there is one (the count stays), else at count + 1 of archive and index (the count
    // grows). The key is the name in upper case; the changed flag is set. Nothing is stored
    // when the counters slot cannot be locked or the archive is full (32,767 records).
    [[nodiscard]] std::optional<MasterPlace> add(Record record)
    {
        return store(std::move(record), true);
    }

    // Stores a new record, live, at count + 1 of archive and index whatever deleted records
    // the archive holds (a copy into another master, an import). The count is read, raised
    // and written under the slot's lock, so a record another program added meanwhile is
    // never overwritten. The key is the name in upper case; the changed flag is set.
    [[nodiscard]] std::optional<MasterPlace> append(Record record)
    {
        return store(std::move(record), false);
    }

private:
    std::optional<MasterPlace> store(Record record, bool reuseDeleted)
    {
        M::deleted(record) = 0;
        std::optional<MasterPlace> place;
        const bool stored = counters_.update(M::slot, [&](records::RecContatore& slot) {
            long reuse = reuseDeleted ? findFirstDeletedUpTo(slot.count) : 0;
            MasterPlace at;
            if (reuse > 0) {
                Entry e = index_.get(reuse);
                at = {reuse, M::number(e)};
            } else {
                if (slot.count >= maxCount)
                    return false;
                at = {slot.count + 1L, slot.count + 1L};
            }
            if (!records_.put(at.recordNumber, record))
                return false;
            Entry e{};
            M::key(e) = vb::ucase(M::name(record));
            M::number(e) = static_cast<int16_t>(at.recordNumber);
            if (!index_.put(at.position, e))
                return false;
            if (reuse == 0)
                slot.count = static_cast<int16_t>(at.recordNumber);
            slot.changed = 1;
            place = at;
            return true;
        });
        // A slot that could not be written back leaves the record unaccounted for.
        return stored ? place : std::nullopt;
    }

public:
    // Writes back a record the form loaded as `loaded` and changed into `record`: under the
    // record's lock only the fields it changed are put over the record as the file now holds
    // it (vb::saveRecord). When the form changed the trimmed name (exact comparison: a change
    // of case counts) the index entry at the position gets the new upper-case key and the
    // changed flag is set. Written: `loaded` and `record` hold what was written. Conflict:
    // another program changed a field the form changed too, nothing is written. Failed: the
    // error is in the archives' Err.
    [[nodiscard]] vb::SaveStatus change(const MasterPlace& at, Record& loaded, Record& record)
    {
        const bool renamed = vb::trim(M::name(record)) != vb::trim(M::name(loaded));
        const vb::SaveStatus saved = vb::saveRecord(records_, at.recordNumber, loaded, record);
        if (saved != vb::SaveStatus::Written || !renamed)
            return saved;
        return rewriteEntry(at, vb::ucase(M::name(record))) ? saved : vb::SaveStatus::Failed;
    }

    // Marks the record deleted: deletion flag 1 and the mark in front of the name, which is
    // cut back to its width (its last character is lost). `record` is the record as loaded,
    // or, with `loaded` given, the loaded record with the caller's own changes; the changed
    // fields are put over the record as the file now holds it, as change() does. The entry's
    // key is the marked name exactly as stored; the changed flag is set and the count stays.
    // Written: `record` (and `loaded`) hold what was written.
    [[nodiscard]] vb::SaveStatus markDeleted(const MasterPlace& at, Record& record)
    {
        Record loaded = record;
        return markDeleted(at, loaded, record);
    }
    [[nodiscard]] vb::SaveStatus markDeleted(const MasterPlace& at, Record& loaded, Record& record)
    {
        M::deleted(record) = 1;
        if (!keepsWholeName() || vb::len(vb::rtrim(M::name(record))) < M::nameWidth)
            M::name(record) = vb::left(deletionMark + M::name(record), M::nameWidth);
        const vb::SaveStatus saved = vb::saveRecord(records_, at.recordNumber, loaded, record);
        if (saved != vb::SaveStatus::Written)
            return saved;
        return rewriteEntry(at, deletedKey(record)) ? saved : vb::SaveStatus::Failed;
    }

    // Recovers a deleted record: deletion flag 0 and the first character (the mark) removed
    // from the name, put as markDeleted() does. The entry's key is the name in upper case; the
    // changed flag is set.
    [[nodiscard]] vb::SaveStatus recover(const MasterPlace& at, Record& record)
    {
        Record loaded = record;
        return recover(at, loaded, record);
    }
    [[nodiscard]] vb::SaveStatus recover(const MasterPlace& at, Record& loaded, Record& record)
    {
        M::deleted(record) = 0;
        if (!keepsWholeName() || vb::left(M::name(record), 1) == deletionMark)
            M::name(record) = vb::padRight(vb::mid(M::name(record), 2), M::nameWidth);
        const vb::SaveStatus saved = vb::saveRecord(records_, at.recordNumber, loaded, record);
        if (saved != vb::SaveStatus::Written)
            return saved;
        return rewriteEntry(at, vb::ucase(M::name(record))) ? saved : vb::SaveStatus::Failed;
    }

    // Sorts the index in place when the changed flag is set and the count is 2 or more;
    // returns whether it sorted: false when there was nothing to sort or a write failed (the
    // error is then in the archives' Err, and the flag is not cleared). Shell sort with halving
    // gaps: gap starts at the count and is halved (whole part) before each of Int(log2 count)
    // passes; within a pass, entries gap apart are exchanged while the first key is greater
    // (ordinal comparison of the stored bytes), stepping back by gap. Equal keys are never
    // exchanged.
    [[nodiscard]] bool ordinaindice(const Progress& progress = {})
    {
        // Under the slot's lock, the lock of every insert and entry rewrite: an index read
        // before another program's insert and sort and written back after it would put the
        // entries of the old order over the new one, losing some and doubling others.
        bool sorted = false;
        const bool written = counters_.update(M::slot, [&](records::RecContatore& slot) {
            if (slot.changed == 0 || slot.count < 2 || !sortEntries(slot.count, progress))
                return false;
            slot.changed = 0;
            sorted = true;
            return true;
        });
        return sorted && written;
    }

    // Rebuilds the index from the records (entry i for record i: the live name in upper case,
    // a deleted name as stored, or upper case for masters that say so), sorts it whatever the
    // flag says and clears the flag. Does nothing with fewer than 2 records. False when an
    // index entry or the counters slot could not be written: the error is in the archives'
    // Err and the flag is not cleared.
    [[nodiscard]] bool riordinaarchivio(const Progress& progress = {})
    {
        // Under the slot's lock, as ordinaindice.
        bool rebuilt = true;
        const bool written = counters_.update(M::slot, [&](records::RecContatore& slot) {
            rebuilt = rebuildEntries(slot.count, progress);
            if (!rebuilt || slot.count < 2)
                return false;
            slot.changed = 0;
            return true;
        });
        return rebuilt && (written || count() < 2);
    }

private:
    bool rebuildEntries(long n, const Progress& progress)
    {
        if (n < 2)
            return true;
        for (long i = 1; i <= n; ++i) {
            if (progress)
                progress(i, n);
            Record r = records_.get(i);
            Entry e{};
            bool isDeleted = M::deleted(r) != 0;
            M::key(e) =
                isDeleted && !M::reorderUpperCasesDeleted ? deletedKey(r) : vb::ucase(M::name(r));
            M::number(e) = static_cast<int16_t>(i);
            if (!index_.put(i, e))
                return false;
        }
        return sortEntries(n, progress);
    }

public:
    // The name search of every window that looks for a record by the start of its name: the
    // index position of a key that, in capitals, begins with `text` trimmed and in capitals; 0
    // when none does. A sorted index is bisected over positions 1 .. count + 1 (the first probe
    // that matches, not necessarily the first such key; a probe met twice ends it). An index
    // marked changed, where a record stored, renamed, deleted or recovered since the last sort
    // stands out of its place (a new one at the end), is read in order instead, so that such a
    // record is found too: the first position that matches (an empty text bisects all the
    // same, landing in the middle). With `picked`, the record number
    // of a row chosen in the selection list, its position is given whatever its name (an empty
    // name, or one that begins another's), as long as the index names it.
    long search(const std::string& text, long picked = 0)
    {
        // Under the slot's lock, so that no sort moves the entries between two reads.
        long found = 0;
        (void)counters_.update(M::slot, [&](records::RecContatore& slot) {
            if (picked > 0)
                found = positionWithin(picked, slot.count);
            if (found == 0)
                found = slot.changed != 0 && !vb::trim(text).empty()
                            ? searchInOrder(text, slot.count)
                            : searchWithin(text, slot.count);
            return false;
        });
        return found;
    }

private:
    // Whether an index key begins with `wanted` (trimmed and in capitals) once in capitals.
    static bool beginsWith(const std::string& key, const std::string& wanted)
    {
        return vb::ucase(vb::left(key, vb::len(wanted))) == wanted;
    }

    long searchWithin(const std::string& text, long n)
    {
        std::string wanted = vb::ucase(vb::trim(text));
        long low = 1, high = n + 1, last = 0;
        if (n < 1)
            return 0;
        while (true) {
            long middle = low + (high - low) / 2;
            bool final = middle == last;
            last = middle;
            Entry e = index_.get(middle);
            std::string head = vb::ucase(vb::left(M::key(e), vb::len(wanted)));
            if (head == wanted)
                return middle;
            if (vb::toCp1252(head) > vb::toCp1252(wanted))
                high = middle;
            else
                low = middle;
            if (final)
                return 0;
        }
    }

    // The first of positions 1 .. n whose key begins with `text`.
    long searchInOrder(const std::string& text, long n)
    {
        const std::string wanted = vb::ucase(vb::trim(text));
        return firstEntryWithin(n, [&](const vb::RecordBytes<Entry>& e) {
            return beginsWith(e.template get<M::keyMember>(), wanted);
        });
    }

public:
    // Exact search by bisection over the sorted index positions 1 .. `within` (the count
    // when below 0): the position whose key, trimmed and in capitals, equals `text` trimmed
    // and in capitals (by character codes); 0 when none does. A deleted record's key begins
    // with the mark and never equals an ordinary text. A run that appends entries unsorted
    // searches within the count it started from.
    long find(const std::string& text, long within = -1)
    {
        const std::string wanted = vb::toCp1252(vb::ucase(vb::trim(text)));
        const long n = within < 0 ? count() : within;
        long low = 1, high = n + 1, last = 0;
        if (n < 1 || wanted.empty())
            return 0;
        while (true) {
            const long middle = low + (high - low) / 2;
            const bool final = middle == last;
            last = middle;
            Entry e = index_.get(middle);
            const std::string key = vb::toCp1252(vb::ucase(vb::trim(M::key(e))));
            if (key == wanted)
                return middle;
            if (key > wanted)
                high = middle;
            else
                low = middle;
            if (final)
                return 0;
        }
    }

    // The index position whose entry names record `recordNumber`, 0 when none does.
    long positionOf(long recordNumber)
    {
        // Under the slot's lock, so that no sort moves the entries while they are read.
        long position = 0;
        (void)counters_.update(M::slot, [&](records::RecContatore& slot) {
            position = positionWithin(recordNumber, slot.count);
            return false;
        });
        return position;
    }

    // Whether a deleted record's name keeps all its characters (the mark only in front of a
    // shorter name).
    static constexpr bool keepsWholeName()
    {
        if constexpr (requires { M::markKeepsWholeName; })
            return M::markKeepsWholeName;
        else
            return false;
    }

    // The name of a deleted record without its mark, as a window shows it.
    static std::string unmarkedName(Record& record)
    {
        const std::string& name = M::name(record);
        if (!keepsWholeName() || vb::left(name, 1) == deletionMark)
            return vb::mid(name, 2);
        return name;
    }

private:
    // The index key of a deleted record: its stored name, which begins with the mark; a whole
    // name kept without the mark gets it in front of the key.
    static std::string deletedKey(Record& record)
    {
        const std::string& name = M::name(record);
        if (!keepsWholeName() || vb::left(name, 1) == deletionMark)
            return name;
        return vb::left(deletionMark + name, M::nameWidth);
    }

    long findFirstDeletedUpTo(long n)
    {
        for (long p = 1; p <= n; ++p) {
            Entry e = index_.get(p);
            if (vb::left(M::key(e), 1) == deletionMark)
                return p;
        }
        return 0;
    }

    bool rewriteEntry(const MasterPlace& at, const std::string& key)
    {
        Entry e{};
        M::key(e) = key;
        M::number(e) = static_cast<int16_t>(at.recordNumber);
        // Under the slot's lock, so that no sort moves the entries meanwhile; the entry is
        // looked for again when a sort since the place was found moved it.
        return counters_.update(M::slot, [&](records::RecContatore& slot) {
            long position = at.position;
            Entry there = position >= 1 && position <= slot.count ? index_.get(position) : Entry{};
            if (position < 1 || position > slot.count || M::number(there) != at.recordNumber)
                position = positionWithin(at.recordNumber, slot.count);
            if (position < 1 || !index_.put(position, e))
                return false;
            slot.changed = 1;
            return true;
        });
    }

    // The position among 1 .. n of the entry naming the record; 0 when none does.
    long positionWithin(long recordNumber, long n)
    {
        return firstEntryWithin(n, [&](const vb::RecordBytes<Entry>& e) {
            return e.template get<M::numberMember>() == recordNumber;
        });
    }

    // The first of positions 1 .. n whose entry `passes`, given its bytes, of which it decodes
    // only what it looks at; 0 when none does. The entries are read in runs (an entry past the
    // end of the index is an empty one, as get() gives it); a run that cannot be read is read
    // entry by entry, each failing as get() fails.
    template <class Test> long firstEntryWithin(long n, const Test& passes)
    {
        constexpr long perRun = 1024;
        constexpr auto length = static_cast<std::size_t>(Entry::length);
        std::string run, one;
        for (long first = 1; first <= n; first += perRun) {
            const long count = std::min(perRun, n - first + 1);
            const bool read = index_.file().tryReadRun(first, count, run);
            for (long p = first; p < first + count; ++p) {
                std::string_view bytes;
                if (read) {
                    const auto at = static_cast<std::size_t>(p - first) * length;
                    bytes = at < run.size() ? std::string_view(run).substr(at, length)
                                            : std::string_view();
                } else {
                    one = vb::encodeRecord(index_.get(p));
                    bytes = one;
                }
                if (passes(vb::RecordBytes<Entry>(bytes)))
                    return p;
            }
        }
        return 0;
    }

    bool sortEntries(long n, const Progress& progress)
    {
        return shellSortIndexOn<M::keyMember>(index_, n, M::nameWidth, progress);
    }

    vb::Archive<Record>& records_;
    vb::Archive<Entry>& index_;
    CountersFile& counters_;
    // The bytes of the entry and of the record recordAt() of some members read last, kept so
    // that a pass over the positions reads into the same memory.
    std::string entryBytes_;
    std::string recordBytes_;
};

} // namespace amb::archives
