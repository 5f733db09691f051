#pragma once

#include <optional>

#include "core/base/Text.hpp"

namespace xf {

// The proleptic Gregorian calendar: the one home of leap years, day numbers, weekdays and the
// reading of a date written as text, for every part of the program that counts days.

bool isGregorianLeapYear(int year);

// Days in the month (28 … 31); month 1 … 12.
int gregorianMonthLength(int year, int month);

bool isValidGregorianDate(int year, int month, int day);

// A running day count: 0 on 1970-01-01, one more each day, negative before it. Differences of
// two day numbers are the number of days between the dates.
long gregorianDayNumber(int year, int month, int day);

struct GregorianDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

long gregorianDayNumber(const GregorianDate& date);

// The date of a day number (the inverse of gregorianDayNumber).
GregorianDate gregorianDateOf(long dayNumber);

// The weekday of a date: 1 = Sunday … 7 = Saturday.
int gregorianWeekday(int year, int month, int day);

// "星期日" (weekday 1) … "星期六" (weekday 7), as gregorianWeekday counts.
TextView weekdayName(int weekday);

// The three numbers of a date written year, month, day: one to four digits each, separated by
// "-", "/" or ".", blanks allowed around each part ("2004-03-21", "2004/3/21", " 2011 - 01 - 1").
// Nothing for text of another shape; the numbers need not make a real day (2011-2-30 reads).
std::optional<GregorianDate> readDateParts(TextView text);

// The same, for a day that exists only.
std::optional<GregorianDate> readDate(TextView text);

// "2011-2-30": the numbers of a date as written in messages, without leading zeros.
Text dateNumbersText(const GregorianDate& date);

}  // namespace xf
