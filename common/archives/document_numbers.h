#pragma once
// The number a window proposes when it opens (the last number of the document's counters slot
// plus one) is only a proposal: several programs may propose the same one. It is taken for
// good when the document is stored, under the lock of the slot that receives the document:
//
//     NumberClaim claim{documentNumber(box.text()), [&](long n) { return stored(n); }};
//     auto added = insertRecord(tot, slot, rules, write, &claim);
//     if (!added && claim.refused) ...numberInUseMessage(*claim.refused), box = proposed...
//
// Three rules hold for every document that takes a number (invoices, quotes, DDTs):
// - a number a stored document of the same register and year already carries is refused, and
//   the first free number above the slot's last number is proposed instead;
// - the slot's last number never goes down: a document numbered below it keeps the last number;
// - the slot holds 16-bit numbers: a document numbered past 32,767 is stored with its number
//   and the slot keeps the last number it had (the conversion fails and the old programs went
//   on without it).

#include "common/records/counters.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace amb::archives {

// The whole number a document's number box stands for: the numeric value of its text rounded
// with halves to the even neighbour ("15/B" is 15, "0017" is 17). 0 when the text holds no
// number of at least 1 (or one past 32-bit range): such a document takes no number.
long documentNumber(std::string_view text);

// The last number a slot keeps after a document numbered `number` was stored: the larger of
// the two, and `last` itself when `number` is 0 or does not fit the slot's 16 bits.
int16_t lastNumberAfter(int16_t last, long number);

// The first number above `last` that `inUse` does not claim.
long nextFreeNumber(int16_t last, const std::function<bool(long number)>& inUse);

// A number refused at saving and the one proposed in its place.
struct NumberInUse
{
    long number = 0;
    long proposed = 0;
};

// "Il numero 12 è già stato usato da un altro documento: si propone il numero 13".
std::string numberInUseMessage(const NumberInUse& refused);

// A document number to take with an insert.
struct NumberClaim
{
    long number = 0; // documentNumber() of the document; 0 takes none
    // Whether a stored document of the same register and year already carries a number; read
    // under the slot's lock. Not set: no stored document is looked at.
    std::function<bool(long number)> inUse;
    // Set by the insert when `number` was in use: nothing was stored then.
    std::optional<NumberInUse> refused;
};

// Decides under the lock of the slot whose last number is `last`: nothing when the claim's
// number can be taken (or it takes none), else the refusal with the number proposed instead.
std::optional<NumberInUse> checkNumber(const NumberClaim& claim, int16_t last);

} // namespace amb::archives
