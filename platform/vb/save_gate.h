#pragma once
// The gate between the saves and the copies of a company's folder, over every desk of a shared
// folder: the second byte of the company's lock file (the first is the company's hold,
// archives::useCompany), which no copy takes.
//
// A save holds the gate shared from its first change into the company's folder to the end of
// the span it runs in, so that no copy takes the folder while a save is half made. No save is
// named for it: once a program holds a company its folder is enlisted, and from then on the
// file layer takes the gate before any change it makes under that folder, while a SaveSpan is
// open (every event handler runs in one: forms::Application::dispatch). The gate goes when the
// outermost span ends, and before the program waits for a person (a box, a modal window):
// what a save left there is what a kill leaves, which the next save and the checks recognise,
// and a copy does not wait for a person's answer. A change made outside any span holds no
// gate.
//
// A copy holds the gate alone from before its first file to its last (CopyGate): it waits
// until the saves under way end, and saves that start meanwhile wait for it. A copy made by a
// program that holds the gate shared lets its own hold go first: in its one thread no save of
// its own is under way, and it never waits for itself. A save or a copy that waits more than a
// moment says so through the note set with setGateNote, and takes the note away when it goes
// on.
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

// Shows `text` while a save or a copy waits for the gate; an empty text takes it away.
using GateNote = std::function<void(const std::string& text)>;

// The byte of a company's lock file that the gate is.
inline constexpr long long gateByte = 1;
// The lock file's bytes and room the gate takes: the gate, the byte a copy waiting for it holds
// (gateByte + 1), and the copy's name in the room before gateRoomEnd. Other marks of the lock
// file lie after them.
inline constexpr long long gateBytesEnd = gateByte + 2;
inline constexpr long long gateRoomEnd = 264;

// From now on, in this process, a change under `folder` in a span holds the gate of the lock
// file `lockPath` shared, and a save that waits for a copy says `waitText` followed by the
// copy's name in brackets. Enlisting a folder again changes nothing.
void enlistGate(const std::string& folder, const std::string& lockPath,
                const std::string& waitText);

// Takes the gate of the enlisted folder holding the file about to change (the open file
// `descriptor`, or, when it is -1, the entry `name` of the open folder `folder`, or the path
// `name` when `folder` is -1), waiting for a copy that holds it, when a span is open: the file
// layer's call before each change.
void beforeGatedChange(int descriptor, int folder, const std::string& name);

// Lets go every gate this process holds shared: before the program waits for a person.
void letGatesGo();

// Sets the note shown while a save or a copy waits, after `afterMs` of waiting; gives the note
// set before (nothing: none is shown).
GateNote setGateNote(GateNote note, int afterMs = 1500);

// The span of an event's handling: the gates its changes take go when the outermost span ends.
class SaveSpan
{
public:
    SaveSpan();
    ~SaveSpan();
    SaveSpan(const SaveSpan&) = delete;
    SaveSpan& operator=(const SaveSpan&) = delete;
};

// A copy's hold of the gate of `folder` (its lock file `lockPath`), alone, waiting as long as
// saves hold it, `savesText` shown meanwhile; `name` names the copy to the saves that wait for
// it. Not held, with the error in `err` naming the lock file, when that file cannot be opened
// for writing or locked. While it is held, changes of this process under `folder` take no gate.
class CopyGate
{
public:
    CopyGate(Err& err, const std::string& folder, const std::string& lockPath,
             const std::string& name, const std::string& waitText, const std::string& savesText);
    ~CopyGate();
    CopyGate(const CopyGate&) = delete;
    CopyGate& operator=(const CopyGate&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    int entry_ = -1;
};

} // namespace vb
