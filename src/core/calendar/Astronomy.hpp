#pragma once

namespace xf::astronomy {

// The instants the Chinese calendar is built from: new moons and the 24 solar terms, after the
// methods of Meeus, "Astronomical Algorithms" (2nd ed., 1998):
//   - the Sun's apparent longitude: the Earth's position from ERFA (eraEpv00, a fit to VSOP2000
//     good to a few kilometres), precession to the ecliptic of date (IAU 2006), nutation in
//     longitude (IAU 2000B) and annual aberration (as chapter 25, "higher accuracy");
//   - mean new moons with the periodic and planetary corrections of chapter 49 (within about
//     20 seconds of the full ELP2000-82 theory over 1700 … 2300);
//   - ΔT (TT − UT) from the polynomials of Espenak and Meeus (Five Millennium Canon of Solar
//     Eclipses, 2006).
// Times are Julian Ephemeris Days (JDE, Terrestrial Time) unless a name says otherwise.

// TT − UT in seconds at a decimal year (2000.5 = mid 2000).
double deltaTSeconds(double decimalYear);

// The Sun's apparent geocentric longitude in degrees (0 … 360), referred to the true equinox of date.
double apparentSolarLongitude(double jde);

// The instant the Sun's apparent longitude reaches a solar term of a Gregorian year:
// term 0 = 小寒 (285°) … term 23 = 冬至 (270°), 15° apart.
double solarTermJde(int year, int term);

// The instant of new moon number k (k = 0 is the new moon of 2000-01-06; one more each lunation).
double newMoonJde(long k);

// The number of the last new moon at or before an instant.
long newMoonNumberAtOrBefore(double jde);

// China's civil day of an instant, as a Gregorian day number (0 = 1970-01-01): UTC+8 from 1929
// on, Beijing local mean time (UTC+7:45:40) before.
long beijingDayNumber(double jde);

}  // namespace xf::astronomy
