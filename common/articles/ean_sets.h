#pragma once
// The number sets of the EAN symbols: the seven modules of each digit ("1" dark, "0" light) in
// set A (odd parity) and set B (even parity) of the left half and set C of the right half, and
// the sets of the six left digits of an EAN-13 symbol chosen by its first digit, which has no
// bars of its own. EAN-8 takes set A for its four left digits.

#include <array>

namespace amb::articles {

inline constexpr std::array<const char*, 10> eanSetA{"0001101", "0011001", "0010011", "0111101",
                                                     "0100011", "0110001", "0101111", "0111011",
                                                     "0110111", "0001011"};
inline constexpr std::array<const char*, 10> eanSetB{"0100111", "0110011", "0011011", "0100001",
                                                     "0011101", "0111001", "0000101", "0010001",
                                                     "0001001", "0010111"};
inline constexpr std::array<const char*, 10> eanSetC{"1110010", "1100110", "1101100", "1000010",
                                                     "1011100", "1001110", "1010000", "1000100",
                                                     "1001000", "1110100"};
// The set, "A" or "B", of each of the six left digits by the first digit.
inline constexpr std::array<const char*, 10> eanParity{"AAAAAA", "AABABB", "AABBAB", "AABBBA",
                                                       "ABAABB", "ABBAAB", "ABBBAA", "ABABAB",
                                                       "ABABBA", "ABBABA"};

} // namespace amb::articles
