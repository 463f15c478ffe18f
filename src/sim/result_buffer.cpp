/*
 * Implements the result buffer of one run. It makes deep prefix copies of the per-step arrays and
 * retarder records, stores a run from the global simulation data and restores it there, and
 * interpolates lookups by distance, speed and time. Each heap array has a filled count. A copy
 * writes the source's filled prefix and zeroes whatever the destination held beyond it, so entries
 * past any filled count stay zero. DataLesen writes back only when Berechnet is set. The animation
 * lookups keep their position in IkAkt between calls.
 */
#include "sim/result_buffer.h"

#include <algorithm>
#include <cstring>

#include "sim/sim_data.h"
#include "sim/wagons.h"

namespace vel::sim {

namespace {

// Callers clamp n first so copy_n stays inside the array. Example: n = 5, dstFilled = 9 copies
// entries 0..4 and zeroes 5..8.
template <class Array>
void CopyArrayPrefix(Array& dst, const Array& src, int n, int dstFilled) {
  using T = typename Array::value_type;
  std::copy_n(src.data(), n, dst.data());
  if (dstFilled > n) std::fill(dst.data() + n, dst.data() + dstFilled, T{});
}

// A negative count becomes 0, so nothing is copied.
int ClampCount(int n, std::size_t size) { return std::clamp(n, 0, static_cast<int>(size)); }

}  // namespace

void CopyStepPrefix(StepArrays& dst, int& dstFilled, const StepArrays& src, int n) {
  n = ClampCount(n, TPole3000::size());
  // The eight double arrays share one pointer-to-member type. TeilSchr has a different element
  // type, so it cannot join this braced list and is copied on its own.
  for (auto member : {&StepArrays::Dist, &StepArrays::Besch, &StepArrays::Gesch, &StepArrays::Zeit,
                      &StepArrays::Bluft, &StepArrays::Bbrems, &StepArrays::Vluft, &StepArrays::Vrelat}) {
    CopyArrayPrefix(dst.*member, src.*member, n, dstFilled);
  }
  CopyArrayPrefix(dst.TeilSchr, src.TeilSchr, n, dstFilled);
  // The count is updated only after every array is copied, because each copy uses the old count to
  // know how far to zero.
  dstFilled = n;
}

void CopyRecordPrefix(TBKINARes& dst, int& dstFilled, const TBKINARes& src, int n) {
  n = ClampCount(n, TBKINARes::size());
  CopyArrayPrefix(dst, src, n, dstFilled);
  dstFilled = n;
}

TVysledky::TVysledky() : steps_(MakeZeroed<StepArrays>()), records_(MakeZeroed<TBKINARes>()) {}

TVysledky::~TVysledky() = default;

void TVysledky::Assign(const TVysledky& source) {
  if (&source == this) return;
  _NVyst = source._NVyst;
  // Passing the source's filled count copies exactly its possibly non-zero entries and clears this
  // buffer's longer tail.
  CopyStepPrefix(*steps_, stepsFilled_, *source.steps_, source.stepsFilled_);
  _Vaus = source._Vaus;
  _NAus = source._NAus;
  _IvBKINA = source._IvBKINA;
  CopyRecordPrefix(*records_, recordsFilled_, *source.records_, source.recordsFilled_);
  _Ok1 = source._Ok1;
  _Ok9 = source._Ok9;
  _SxF = source._SxF;
  SimZeitEnd = source.SimZeitEnd;
  _VausOhneLimit = source._VausOhneLimit;
  ResXZiel = source.ResXZiel;
  ResVZiel = source.ResVZiel;
  ZielEingegeben = source.ZielEingegeben;
  Berechnet = source.Berechnet;
  Bereit = source.Bereit;
  IkAkt = source.IkAkt;
  WarnungMessage = source.WarnungMessage;
  ResultsMeldung = source.ResultsMeldung;
}

// Arrays, filled counts, IkAkt and ResultsMeldung are left as they are.
void TVysledky::Clear() {
  _NVyst = 0;
  Berechnet = false;
  Bereit = false;
  WarnungMessage.clear();
}

void TVysledky::SetNumVyst(std::int32_t n) {
  if (n < 0 || n > kMaxSteps) ThrowIndexError(n, 0, kMaxSteps);
  _NVyst = n;
}

StepArrays& TVysledky::MutableSteps() {
  // The caller may write anywhere, so the whole array counts as filled and the next copy into this
  // buffer zeroes all of it.
  stepsFilled_ = static_cast<int>(TPole3000::size());
  return *steps_;
}

void TVysledky::DataSpeichern(const VelData& data, const TWagenGruppeN& group) {
  _NVyst = data.NVyst;
  // Entries beyond TraceFilled are 0 in the global arrays, so this copies
  // exactly what a copy of all entries would.
  CopyStepPrefix(*steps_, stepsFilled_, *data.Trace, std::max(data.TraceFilled, _NVyst + 2));
  // Exit speeds 0..50 are copied element by element.
  for (int i = 0; i <= 50; ++i) _Vaus[i] = data.Vaus[i];
  _VausOhneLimit = data.VausOhneLimit;
  // A group without axle abscissae (never read) stores 0 for both.
  const long axles = static_cast<long>(group.Abszisse.size());
  // For example, Abszisse of size 4 with NAchs = 2 gives Ok1 = Abszisse[1] and Ok9 = Abszisse[2].
  _Ok1 = axles > 1 ? group.Abszisse[1] : 0.0;
  _Ok9 = group.NAchs >= 0 && group.NAchs < axles ? group.Abszisse[group.NAchs] : 0.0;
  _SxF = group.Sx;
  _NAus = data.NAus;
  _IvBKINA = data.IvBKINA;
  // The records run 0..IvBKINA, hence the +1.
  CopyRecordPrefix(*records_, recordsFilled_, *data.BKINARes, std::max(data.BKINAFilled, _IvBKINA + 1));
  // Read from this buffer after the copy, at the last step.
  SimZeitEnd = steps_->Zeit[_NVyst];
  Bereit = true;
}

void TVysledky::DataLesen(VelData& data) const {
  // The global arrays keep their contents; only the counts are reset.
  if (!Berechnet) {
    data.NVyst = 0;
    data.IvBKINA = 0;
    return;
  }
  data.NVyst = _NVyst;
  CopyStepPrefix(*data.Trace, data.TraceFilled, *steps_, stepsFilled_);
  for (int i = 0; i <= 50; ++i) data.Vaus[i] = _Vaus[i];
  data.NAus = _NAus;
  data.IvBKINA = _IvBKINA;
  CopyRecordPrefix(*data.BKINARes, data.BKINAFilled, *records_, recordsFilled_);
  data.VausOhneLimit = _VausOhneLimit;
}

// Gives the fraction of x between a[k] and a[k+1]; it can be negative or above 1 outside that
// interval. Equal neighbours give 0 instead of dividing by zero. Example: a[2] = 2, a[3] = 4, x =
// 3 gives 0.5.
TIndexR TVysledky::WithFraction(const TPole3000& a, int k, double x) const {
  const double lo = a[k];
  const double hi = a[k + 1];
  return {k, hi == lo ? 0.0 : (x - lo) / (hi - lo)};
}

// The "or undecided" clauses of the searches (a NaN compares false) are
// written as negated comparisons: the search goes on while it cannot tell.
TIndexR TVysledky::GetIndAtDist(double x) const {
  const TPole3000& d = steps_->Dist;
  // The search stops at k = NumVyst, so a distance beyond the last step is extrapolated from entry
  // NumVyst+1. Strict < moves onto a step whose distance equals x, while the speed and time
  // searches use <= and stop one step before it.
  int k = 1;
  while (!(x < d[k + 1]) && k < _NVyst) ++k;
  return WithFraction(d, k, x);
}

TIndexR TVysledky::GetIndAtGesch(double x) const {
  const TPole3000& g = steps_->Gesch;
  int k = 1;
  while (!(x <= g[k + 1]) && k < _NVyst) ++k;
  return WithFraction(g, k, x);
}

TIndexR TVysledky::GetIndAtZeit(double x) const {
  // Time 0 maps straight to step 1.
  if (x == 0.0) return {1, 0.0};
  const TPole3000& z = steps_->Zeit;
  int k = 1;
  while (!(x <= z[k + 1]) && k < _NVyst) ++k;
  return WithFraction(z, k, x);
}

TIndexR TVysledky::GetIndAtZeitAnim(double x) {
  // A time of 0 resets only near the start; otherwise the backward walk from IkAkt reaches step 1.
  if (x == 0.0 && IkAkt < 2) {
    IkAkt = 1;
    return {1, 0.0};
  }
  const TPole3000& z = steps_->Zeit;
  // The clamp keeps a stale IkAkt, such as one from a longer run, inside 1..NumVyst.
  int k = std::clamp(IkAkt, 1, std::max(1, _NVyst));
  while (!(x >= z[k]) && k > 1) --k;
  while (!(x <= z[k + 1]) && k < _NVyst) ++k;
  IkAkt = k;
  return WithFraction(z, k, x);
}

TIndexR TVysledky::GetIndAtZeitAnimZpet(double x) {
  // Time 0 always resets, whatever IkAkt holds.
  if (x == 0.0) {
    IkAkt = 1;
    return {1, 0.0};
  }
  const TPole3000& z = steps_->Zeit;
  int k = std::clamp(IkAkt, 1, std::max(1, _NVyst));
  while (!(x <= z[k + 1]) && k < _NVyst) ++k;
  while (!(x >= z[k]) && k > 1) --k;
  IkAkt = k;
  return WithFraction(z, k, x);
}

double TVysledky::GetDistAtZeit(double x) const {
  // Time 0 gives the first step's distance without a search.
  if (x == 0.0) return steps_->Dist[1];
  return GetDistAtInd(GetIndAtZeit(x));
}

}  // namespace vel::sim
