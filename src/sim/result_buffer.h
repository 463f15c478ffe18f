// Result buffer of one simulated run (TVysledky): per-step arrays for steps
// 1..NumVyst (distance of the group's head in m as table position, speed m/s,
// time s, accelerations m/s^2, wind and relative air speed m/s), the event
// code of each step, the retarder records of the run, its exit speeds, a few
// values of the wagon group, the target, flags and the text of its checks.
//
// Lookups interpolate linearly between steps and may extrapolate one step;
// they read entry NumVyst+1, which holds whatever the run left there.
//
// A buffer is about 2.3 MiB; its arrays live on the heap. Buffers are copied
// with Assign (a deep copy). Only the entries a run can have written are
// copied: steps 0..NumVyst+1 and records 0..IvBKINA; entries beyond them read
// 0, in every buffer and in the global per-step arrays, so copies compare
// equal entry by entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sim/model_arrays.h"

namespace vel::sim {

struct VelData;
class TWagenGruppeN;

// Severity of the collected messages of a run's checks.
enum class TResMeldung : std::uint8_t { rmOK, rmBemerk, rmWarn, rmError };

// One retarder record of a run: the state of the four code-6 retarders
// BKINABasis+1..BKINABasis+4 at a trace row.
struct TBKINA {
  std::int32_t Kv = 0;                    // trace row last written
  double X = 0.0;                         // head position (m, from the summit)
  CheckedArray<double, 1, 4> Bki{};       // deceleration needed per axle (m/s^2), 99.0 = none
  CheckedArray<std::int32_t, 1, 4> Nb{};  // axles on the retarder
  double Bki0 = 0.0;                      // mean acceleration without code-6 retarders
  double Sbkb = 0.0;                      // sum of the code-6 decelerations
  double Sbkm = 0.0;                      // mean acceleration with them
  double VSoll = 0.0;                     // target speed of the code-6 control (m/s)
  bool operator==(const TBKINA&) const = default;
};

constexpr int kMaxBKINA = 4288;
using TBKINARes = CheckedArray<TBKINA, 0, kMaxBKINA>;

// The per-step arrays of a run, in the order of the result rows.
struct StepArrays {
  TPole3000 Dist, Besch, Gesch, Zeit, Bluft, Bbrems, Vluft, Vrelat;
  PChr3000 TeilSchr;
};

// Copies entries 0..n-1 of every per-step array from src to dst and zeroes
// dst's entries n..dstFilled-1; dstFilled becomes n. n is at most 30002.
void CopyStepPrefix(StepArrays& dst, int& dstFilled, const StepArrays& src, int n);
// The same for retarder records.
void CopyRecordPrefix(TBKINARes& dst, int& dstFilled, const TBKINARes& src, int n);

class TVysledky {
 public:
  TVysledky();
  ~TVysledky();
  TVysledky(const TVysledky&) = delete;
  TVysledky& operator=(const TVysledky&) = delete;

  // Makes this buffer equal to source in every field, text and entry.
  void Assign(const TVysledky& source);
  // NumVyst := 0, Berechnet := Bereit := False, WarnungMessage := "".
  void Clear();
  // Stores the current run of the global simulation data, with the group's
  // first and last axle abscissae and its length; Bereit := True.
  void DataSpeichern(const VelData& data, const TWagenGruppeN& group);
  // Makes this buffer the current run of the global simulation data; when
  // Berechnet is False it only sets NVyst and IvBKINA to 0.
  void DataLesen(VelData& data) const;

  // Element readers, I = 0..30001 (ReadVaus: 0..50).
  double ReadDist(int i) const { return steps_->Dist[i]; }
  double ReadGesch(int i) const { return steps_->Gesch[i]; }
  double ReadBesch(int i) const { return steps_->Besch[i]; }
  double ReadZeit(int i) const { return steps_->Zeit[i]; }
  double ReadBluft(int i) const { return steps_->Bluft[i]; }
  double ReadBbrems(int i) const { return steps_->Bbrems[i]; }
  double ReadVluft(int i) const { return steps_->Vluft[i]; }
  double ReadVrelat(int i) const { return steps_->Vrelat[i]; }
  std::uint8_t ReadTeilSchr(int i) const { return steps_->TeilSchr[i]; }
  double ReadVaus(int i) const { return _Vaus[i]; }
  const TBKINA& ReadBKINA(int i) const { return (*records_)[i]; }
  const StepArrays& Steps() const { return *steps_; }

  std::int32_t NumVyst() const { return _NVyst; }
  void SetNumVyst(std::int32_t n);
  std::int32_t NAus() const { return _NAus; }
  std::int32_t IvBKINA() const { return _IvBKINA; }
  double Ok1() const { return _Ok1; }
  double Ok9() const { return _Ok9; }
  double Sx() const { return _SxF; }
  bool VausOhneLimit() const { return _VausOhneLimit; }

  double Dist1() const { return steps_->Dist[1]; }
  double DistEnd() const { return steps_->Dist[_NVyst]; }
  double ZeitEnd() const { return steps_->Zeit[_NVyst]; }

  // Positions of a distance, speed or time in the per-step arrays.
  TIndexR GetIndAtDist(double x) const;
  TIndexR GetIndAtGesch(double x) const;
  TIndexR GetIndAtZeit(double x) const;
  // Time lookups of the animation: they start from IkAkt (backward first,
  // resp. forward first) and store the step found into IkAkt.
  TIndexR GetIndAtZeitAnim(double x);
  TIndexR GetIndAtZeitAnimZpet(double x);
  double GetDistAtZeit(double x) const;
  double GetZeitAtDist(double x) const { return GetZeitAtInd(GetIndAtDist(x)); }
  double GetDistAtInd(const TIndexR& at) const { return ValueAt(steps_->Dist, at); }
  double GetGeschAtInd(const TIndexR& at) const { return ValueAt(steps_->Gesch, at); }
  double GetBeschlAtInd(const TIndexR& at) const { return ValueAt(steps_->Besch, at); }
  double GetZeitAtInd(const TIndexR& at) const { return ValueAt(steps_->Zeit, at); }

  // Writable access for code that fills a buffer directly (tests, imports).
  StepArrays& MutableSteps();
  Pole50& MutableVaus() { return _Vaus; }

  double SimZeitEnd = 0.0;  // time of the last stored step (s)
  double ResXZiel = 0.0;    // end or target position of the run (m, table position)
  double ResVZiel = 0.0;    // target speed (m/s); -1 when the run had none
  bool ZielEingegeben = false;
  bool Berechnet = false;  // holds a computed run
  bool Bereit = false;     // stored by DataSpeichern
  std::int32_t IkAkt = 0;  // current step of the animation
  std::string WarnungMessage;
  TResMeldung ResultsMeldung = TResMeldung::rmOK;

 private:
  TIndexR WithFraction(const TPole3000& a, int k, double x) const;

  std::int32_t _NVyst = 0;
  ZeroedPtr<StepArrays> steps_;
  int stepsFilled_ = 0;  // entries 0..stepsFilled_-1 may be non-zero
  Pole50 _Vaus{};
  std::int32_t _NAus = 0;
  std::int32_t _IvBKINA = 0;
  ZeroedPtr<TBKINARes> records_;
  int recordsFilled_ = 0;
  double _Ok1 = 0.0;
  double _Ok9 = 0.0;
  double _SxF = 0.0;
  bool _VausOhneLimit = false;
};

}  // namespace vel::sim
