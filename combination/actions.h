// The actions a girder's load cases stand for, as NTC 2018 Tab. 2.5.I and
// EN 1990 Annex A1 class them: the structural and non-structural permanent
// loads (G1, G2) and the variable actions with their combination factors
// psi0, psi1, psi2. No text here: the names are the reader's.
#pragma once

namespace combination {

enum class Category {
  kG1,           // structural permanent
  kG2,           // non-structural permanent
  kA, kB,        // residential, offices: 0.7 0.5 0.3
  kC, kD,        // crowds, shops: 0.7 0.7 0.6
  kE,            // storage: 1.0 0.9 0.8
  kF,            // light traffic: 0.7 0.7 0.6
  kG,            // heavy traffic: 0.7 0.5 0.3
  kH,            // roofs for maintenance only: 0.0 0.0 0.0
  kWind,         // 0.6 0.2 0.0
  kSnow,         // up to 1000 m: 0.5 0.2 0.0
  kSnowHigh,     // above 1000 m: 0.7 0.5 0.2
  kTemperature,  // 0.6 0.5 0.0
  kMobile,       // a load train moving over the girder: its psi are given
};

// The most load cases (files) one girder's combinations take.
inline constexpr int kMaxCases = 64;

struct Psi {
  long double psi0 = 0, psi1 = 0, psi2 = 0;
};

bool IsPermanent(Category category);

// The factors of NTC 2018 Tab. 2.5.I for a variable category (zeros for a
// permanent one).
Psi DefaultPsi(Category category);

}  // namespace combination
