#pragma once
// The days the demo dates what it stores on: the day it is made, or some days before it but
// never before 1 January of that day's year. Whatever the day the demo is made on, its
// documents, payments and entries then lie in its year and none after that day, and a day
// counted further back never falls after one counted less far back.
//
//     o.data = demoDay(today, 20).ymd(); // ordered 20 days ago, or on 1 January

#include "platform/vb/date.h"

namespace ambdemo {

inline vb::Date demoDay(const vb::Date& today, long daysBefore)
{
    const vb::Date day = today.addDays(-daysBefore);
    const vb::Date first = vb::Date::fromDmy(1, 1, today.year());
    return day.serial() < first.serial() ? first : day;
}

// The earlier of `today` and `day`: a payment due later than the day the demo is made on is
// made on that day, ahead of its due date.
inline vb::Date notAfter(const vb::Date& today, const vb::Date& day)
{
    return day.serial() > today.serial() ? today : day;
}

} // namespace ambdemo
