#include "core/calendar/Astronomy.hpp"

#include <erfa.h>

#include <array>
#include <cmath>
#include <numbers>

#include "core/base/Gregorian.hpp"

namespace xf::astronomy {

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianYear = 365.25;
constexpr double kTropicalYear = 365.242189;
constexpr double kSynodicMonth = 29.530588861;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01 00:00 UT

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// An angle brought into −180° … 180°.
double signedDegrees(double angle) {
    angle = std::fmod(angle, 360.0);
    if (angle > 180.0) angle -= 360.0;
    if (angle < -180.0) angle += 360.0;
    return angle;
}

double decimalYearOf(double jd) {
    return 2000.0 + (jd - kJ2000) / kDaysPerJulianYear;
}

double polynomial(double t, std::initializer_list<double> coefficients) {
    double sum = 0;
    double power = 1;
    for (const double c : coefficients) {
        sum += c * power;
        power *= t;
    }
    return sum;
}

// The instant an angle that grows by about `degreesPerDay` reaches zero, near a first guess:
// a secant search stopped when a step is below a millisecond.
template <typename Angle>
double rootOf(Angle&& angle, double guess, double degreesPerDay) {
    double t0 = guess;
    double f0 = angle(t0);
    double t1 = t0 - f0 / degreesPerDay;
    for (int step = 0; step < 12; ++step) {
        const double f1 = angle(t1);
        const double slope = (f1 - f0) / (t1 - t0);
        const double next = t1 - f1 / (std::abs(slope) > 1e-9 ? slope : degreesPerDay);
        t0 = t1;
        f0 = f1;
        t1 = next;
        if (std::abs(t1 - t0) < 1e-8) break;
    }
    return t1;
}

}  // namespace

// clang-format off
double deltaTSeconds(double y) {
    if (y < 1700) return polynomial(y - 1600, {120, -0.9808, -0.01532, 1.0 / 7129});
    if (y < 1800) return polynomial(y - 1700, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000});
    if (y < 1860) return polynomial(y - 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                               0.0000121272, -0.0000001699, 0.000000000875});
    if (y < 1900) return polynomial(y - 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624,
                                               1.0 / 233174});
    if (y < 1920) return polynomial(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941) return polynomial(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961) return polynomial(y - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
    if (y < 1986) return polynomial(y - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
    if (y < 2005) return polynomial(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814,
                                               0.00002373599});
    if (y < 2050) return polynomial(y - 2000, {62.92, 0.32217, 0.005589});
    const double u = (y - 1820) / 100;
    if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}
// clang-format on

double apparentSolarLongitude(double jde) {
    // The Earth's heliocentric position (VSOP2000-based series of ERFA), turned round to the Sun
    // seen from the Earth and referred to the mean ecliptic and equinox of date.
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(jde, 0.0, heliocentric, barycentric);
    double sun[3] = {-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
    double toEcliptic[3][3];
    eraEcm06(jde, 0.0, toEcliptic);
    double ecliptic[3];
    eraRxp(toEcliptic, sun, ecliptic);
    const double distance = eraPm(ecliptic);
    double nutationInLongitude = 0;
    double nutationInObliquity = 0;
    eraNut00b(jde, 0.0, &nutationInLongitude, &nutationInObliquity);
    constexpr double kAberration = 20.4898 / 3600.0;  // degrees × AU
    const double longitude = std::atan2(ecliptic[1], ecliptic[0]) * 180.0 / std::numbers::pi +
                             nutationInLongitude * 180.0 / std::numbers::pi - kAberration / distance;
    const double reduced = std::fmod(longitude, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

double solarTermJde(int year, int term) {
    const double target = 285.0 + 15.0 * term;
    // 小寒 falls near 6 January; the terms follow about every 15.22 days.
    const double guess =
        kUnixEpochJd + static_cast<double>(gregorianDayNumber(year, 1, 6)) + term * kTropicalYear / 24.0;
    return rootOf([&](double t) { return signedDegrees(apparentSolarLongitude(t) - target); }, guess,
                  360.0 / kTropicalYear);
}

double newMoonJde(long lunation) {
    const double k = static_cast<double>(lunation);
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double jde = 2451550.09766 + kSynodicMonth * k + 0.00015437 * T2 - 0.000000150 * T3 +
                       0.00000000073 * T4;
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double M = radians(2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3);
    const double Mp = radians(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 -
                              0.000000058 * T4);
    const double F = radians(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 +
                             0.000000011 * T4);
    const double Omega = radians(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3);

    // Periodic terms of the new moon (Meeus, table 49.A).
    // clang-format off
    const double periodic =
        -0.40720 * std::sin(Mp)              + 0.17241 * E * std::sin(M)          + 0.01608 * std::sin(2 * Mp)
        + 0.01039 * std::sin(2 * F)          + 0.00739 * E * std::sin(Mp - M)     - 0.00514 * E * std::sin(Mp + M)
        + 0.00208 * E * E * std::sin(2 * M)  - 0.00111 * std::sin(Mp - 2 * F)     - 0.00057 * std::sin(Mp + 2 * F)
        + 0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp)         + 0.00042 * E * std::sin(M + 2 * F)
        + 0.00038 * E * std::sin(M - 2 * F)  - 0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Omega)
        - 0.00007 * std::sin(Mp + 2 * M)     + 0.00004 * std::sin(2 * Mp - 2 * F) + 0.00004 * std::sin(3 * M)
        + 0.00003 * std::sin(Mp + M - 2 * F) + 0.00003 * std::sin(2 * Mp + 2 * F) - 0.00003 * std::sin(Mp + M + 2 * F)
        + 0.00003 * std::sin(Mp - M + 2 * F) - 0.00002 * std::sin(Mp - M - 2 * F) - 0.00002 * std::sin(3 * Mp + M)
        + 0.00002 * std::sin(4 * Mp);

    // Planetary arguments A1 … A14 and their coefficients (Meeus, chapter 49).
    const std::array<std::array<double, 3>, 14> planetary = {{
        {299.77, 0.107408, 0.000325}, {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060}, {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042}, {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
    }};
    // clang-format on
    double additional = 0;
    for (std::size_t i = 0; i < planetary.size(); ++i) {
        const auto& [base, rate, coefficient] = planetary[i];
        const double a1Square = i == 0 ? -0.009173 * T2 : 0.0;  // only A1 has a T² term
        additional += coefficient * std::sin(radians(base + rate * k + a1Square));
    }
    return jde + periodic + additional;
}

long newMoonNumberAtOrBefore(double jde) {
    long k = static_cast<long>(std::floor((jde - 2451550.09766) / kSynodicMonth));
    while (newMoonJde(k + 1) <= jde) ++k;
    while (newMoonJde(k) > jde) --k;
    return k;
}

long beijingDayNumber(double jde) {
    const double jdUt = jde - deltaTSeconds(decimalYearOf(jde)) / kSecondsPerDay;
    // 1929-01-01 00:00 at UTC+8 is 1928-12-31 16:00 UT.
    constexpr double kStandardTimeFrom = 2425612.5 - 8.0 / 24.0;
    constexpr double kStandardOffset = 8.0 / 24.0;
    constexpr double kLocalMeanOffset = (7 * 3600 + 45 * 60 + 40) / kSecondsPerDay;
    const double civil = jdUt + (jdUt >= kStandardTimeFrom ? kStandardOffset : kLocalMeanOffset);
    return static_cast<long>(std::floor(civil - kUnixEpochJd));
}

}  // namespace xf::astronomy
