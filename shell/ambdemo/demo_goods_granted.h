#pragma once
// The demo company's material for the communication of goods granted to members and family:
// the grantor company, a member and a family member with their goods (a car with its chassis,
// a property with its land-register parcel, financed), a subject deleted, the name index in
// order, the front page of the communication and the notes of the member.

#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The message naming the file on a failure.
std::optional<std::string> addDemoGoodsGranted(const vb::Installation& install, int company);

} // namespace ambdemo
