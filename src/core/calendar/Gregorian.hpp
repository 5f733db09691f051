#pragma once

namespace xf {

// The proleptic Gregorian calendar, as the calendar window and the lunar tables count days.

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

// The date of a day number (the inverse of gregorianDayNumber).
GregorianDate gregorianDateOf(long dayNumber);

// The weekday of a date: 1 = Sunday … 7 = Saturday.
int gregorianWeekday(int year, int month, int day);

}  // namespace xf
