#pragma once
// The gate between the saves and the copies of a company's folder, over every desk of a shared
// folder: the second byte of the company's lock file (the first is the company's hold,
// archives::useCompany), which no copy takes.
//
// A save holds the gate shared from its first change or lock into the company's folder to the
// end of the span it runs in, so that no copy takes the folder while a save is half made, and so
// that a save waits for a copy before it holds any lock a save at another desk may wait for. No
// save is named for it: once a program holds a company its folder is enlisted, and from then on
// the file layer takes the gate before any change it makes under that folder, and before any lock
// it takes on a file there, while a SaveSpan is open (every event handler runs in one:
// forms::Application::dispatch). The gate goes when the outermost span ends, and before the
// program waits for a person (a box, a modal window) or for a program it started: what a save
// left there is what a kill leaves, which the next save and the checks recognise, and a copy
// does not wait for a person's answer. A change made outside any span holds no gate.
//
// A copy holds the gate alone from before its first file to its last (CopyGate): it waits
// until the saves under way end, and saves that start meanwhile wait for it. A copy made by a
// program that holds the gate shared lets its own hold go first: in its one thread no save of
// its own is under way, and it never waits for itself; a second copy of the same folder asked
// while this program's first one holds the gate is refused at once, for the first one, below it
// in the one thread, could never go on. A save or a copy that waits more than a moment says so
// through the note set with setGateNote, naming the copy or the saves it waits for and the desk
// (user and computer) of each, and the person may give the wait up (setGateGiveUp): the save's
// change is then refused (nothing of it was made in the folder), the copy is not made.
//
// The lock file's bytes: the gate (gateByte), which a copy locks alone and a save without a slot
// of its own shared; the byte a waiting copy holds (gateByte + 1); and the saves' slots, one a
// program: a byte it keeps for as long as it has the lock file open, with its desk written in the
// slot's room, and a byte it locks while it holds the gate, which a copy locks with the gate, so
// that a waiting copy tells which desks hold it.
//
//     vb::enlistGate(folder, lockPath, "Attendere: è in corso una copia degli archivi della ditta 000");
//     {
//         vb::SaveSpan span;
//         ...writes into the folder...   // the first one takes the gate
//     }                                  // the gate goes
//
//     vb::CopyGate gate(err, folder, lockPath, "copia di backup", waitText, savesText);
//     if (!gate.held()) ...              // err says why: the copy is not made

#include "platform/vb/error.h"

#include <functional>
#include <string>

namespace vb {

// Shows `text` while a save or a copy waits for the gate, again when what it says changes; an
// empty text takes it away.
using GateNote = std::function<void(const std::string& text)>;
// Asked at each try while a note is shown: true once the person gave the wait up.
using GateGiveUp = std::function<bool()>;

// The byte of a company's lock file that the gate is.
inline constexpr long long gateByte = 1;
// The lock file's bytes and room the gate takes below gateRoomEnd: the gate, the byte a copy
// waiting for it holds (gateByte + 1), and the names of the copy that holds the gate and of the
// one that waits for it in the room before gateRoomEnd. Other marks of the lock file lie after
// the bytes, their rooms after gateRoomEnd; the saves' slots lie after all of them
// (save_gate.cpp).
inline constexpr long long gateBytesEnd = gateByte + 2;
inline constexpr long long gateRoomEnd = 464;

// From now on, in this process, a change under `folder` in a span holds the gate of the lock
// file `lockPath` shared, and a save that waits for a copy says `waitText` followed by the
// copy's name in brackets. Enlisting a folder again changes nothing.
void enlistGate(const std::string& folder, const std::string& lockPath,
                const std::string& waitText);

// Takes the gate of the enlisted folder holding the file about to change or be locked (the open
// file `descriptor`, or, when it is -1, the entry `name` of the open folder `folder`, or the path
// `name` when `folder` is -1), waiting for a copy that holds it, when a span is open: the file
// layer's call before each change and each lock. False, errno ECANCELED, when the person gave
// the wait up, in this span or at this call: the caller makes no change, takes no lock, and
// says the failure (givenUpDescription() says why).
[[nodiscard]] bool beforeGatedChange(int descriptor, int folder, const std::string& name);

// Lets go every gate this process holds shared: before the program waits for a person.
void letGatesGo();

// Sets the note shown while a save or a copy waits, after `afterMs` of waiting; gives the note
// set before (nothing: none is shown).
GateNote setGateNote(GateNote note, int afterMs = 1500);
// Sets what tells that the person gave a wait up; gives the one set before (nothing: a wait is
// never given up).
GateGiveUp setGateGiveUp(GateGiveUp giveUp);

// This desk as the waits name it to the other desks: "utente <user>, computer <computer>".
std::string deskName();
// What a change refused by a wait given up says (the description of ECANCELED): the copy it
// waited for, and that nothing was saved.
std::string givenUpDescription();

// The span of an event's handling: the gates its changes take go when the outermost span ends.
class SaveSpan
{
public:
    SaveSpan();
    ~SaveSpan();
    SaveSpan(const SaveSpan&) = delete;
    SaveSpan& operator=(const SaveSpan&) = delete;
};

// While it lives, in this thread, changes and locks take no gate: for the files a copy writes
// where it goes once it let its gate go (the internal copy's folder inside the company's, a
// restore's files), which are no save and which no copy takes.
class CopyWrites
{
public:
    CopyWrites();
    ~CopyWrites();
    CopyWrites(const CopyWrites&) = delete;
    CopyWrites& operator=(const CopyWrites&) = delete;
};

// A copy's hold of the gate of `folder` (its lock file `lockPath`), alone, waiting as long as
// saves hold it, `savesText` shown meanwhile with the desks that hold it; `name` names the copy,
// with this desk, to the saves that wait for it. Not held, with the error in `err`: naming the
// lock file when that file cannot be opened for writing or locked; naming `folder` when a copy
// of this program holds its gate already (OwnCopy), or the person gave the wait up (GivenUp),
// nothing copied. While it is held, changes of this process under `folder` take no gate.
class CopyGate
{
public:
    enum class Refusal { None, Failed, OwnCopy, GivenUp };

    CopyGate(Err& err, const std::string& folder, const std::string& lockPath,
             const std::string& name, const std::string& waitText, const std::string& savesText);
    ~CopyGate();
    CopyGate(const CopyGate&) = delete;
    CopyGate& operator=(const CopyGate&) = delete;

    bool held() const { return fd_ >= 0; }
    Refusal refusal() const { return refusal_; }

private:
    int fd_ = -1;
    int entry_ = -1;
    Refusal refusal_ = Refusal::None;
};

} // namespace vb
